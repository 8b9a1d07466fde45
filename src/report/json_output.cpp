/*
 * Writes a finished run as one JSON object, piece by piece, so that a long list need not stand in
 * memory as one text. write_json fixes the order of the members: the lists go item by item through
 * json_list into output_pieces, while the inputs and the result are built as strings first, or
 * become null when the run has none. Values handed to the small builder classes must already be
 * JSON, because they quote keys but copy values as they are.
 */
#include "report/json_output.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "report/flagged_inputs.h"
#include "report/input_fields.h"
#include "report/message_explanation.h"
#include "report/side_columns.h"
#include "report/text_escape.h"

namespace report {

namespace {

// Members of one object written one to a line.
class json_object {
public:
    // indent is the depth of the closing brace, and members stand two blanks deeper: with the two
    // blanks that inputs passes, they start after four.
    explicit json_object(const std::string& indent) : indent(indent) {}
    void add(const std::string& key, const std::string& json_value)
    {
        // The comma goes before each member but the first, so none is left hanging at the end.
        text += (text.empty() ? "" : ",\n") + indent + "  " + json_string(key) + ": " + json_value;
    }
    std::string close() const { return "{\n" + text + "\n" + indent + "}"; }

private:
    std::string indent;
    std::string text;
};

// Small objects (one element, one soil) on one line.
class json_line {
public:
    void add(const std::string& key, const std::string& json_value)
    {
        text += (text.empty() ? "" : ", ") + json_string(key) + ": " + json_value;
    }
    std::string close() const { return "{" + text + "}"; }

private:
    std::string text;
};

// The items of a list, one to a line, written as they come.
class json_list {
public:
    explicit json_list(output_pieces& out) : out(out) {}
    // The first item also opens the list, with no comma; count moves on only after that choice.
    void add(const std::string& item) { out << (count++ ? ",\n    " : "[\n    ") << item; }
    // For an empty list nothing has been written yet, so both brackets come from here; each list
    // needs this call once, after its last item.
    void close() { out << (count ? "\n  ]" : "[]"); }

private:
    output_pieces& out;
    std::size_t count = 0;
};

std::string number_of_text(std::string_view text)
{
    // A string_view need not end in a null byte, which atof requires, hence the copy.
    const std::string t(text);
    return json_number(t, std::atof(t.c_str()));
}

std::string inputs(const run_view& v)
{
    // null tells an unread input from one whose values are zero.
    if (!v.input_read)
        return "null";
    const misc_data& m = v.misc;
    const pile& p = v.input_pile;
    json_object o("  ");
    // Dereferences without a test, so n must stay within 1 to 17; the numbers must also match the
    // getters beside them, as nothing checks the pairing.
    auto field = [](int n) { return input_field_at(n)->name; };
    o.add(field(1), std::to_string(p.get_vid_svai()));
    o.add(field(2), json_string(m.getr_filename_geolchar1()));
    o.add(field(3), json_string(m.getr_filename_geolchar2()));
    o.add(field(4), json_string(m.getr_filename_geolvert()));
    o.add(field(5), json_string(m.getr_filename_report()));
    o.add(field(6), written_number(p.get_razmer1()));
    o.add(field(7), written_number(p.get_razmer2()));
    o.add(field(8), written_number(p.get_diameter()));
    o.add(field(9), written_number(m.get_dz()));
    o.add(field(10), written_number(p.get_otm_podoshvi_verh()));
    o.add(field(11), written_number(p.get_otm_podoshvi_niz()));
    o.add(field(12), written_number(p.get_otm_prirodnaya()));
    o.add(field(13), written_number(p.get_otm_y_golovi_svai()));
    o.add(field(14), written_number(m.get_gamma_c()));
    o.add(field(15), written_number(m.get_gamma_cr()));
    o.add(field(16), written_number(m.get_gamma_k()));
    o.add(field(17), std::to_string(m.get_printflag()));
    return o.close();
}

void flagged(const run_view& v, output_pieces& out)
{
    json_list items(out);
    for (const flagged_input& f : flagged_inputs(v)) {
        json_line o;
        o.add("value", std::to_string(f.n));
        o.add("name", json_string(input_field_at(f.n)->name));
        o.add("written", json_string(f.written));
        // Copied unquoted, so f.read must already be JSON.
        o.add("read", f.read);
        items.add(o.close());
    }
    items.close();
}

void soils(const run_view& v, output_pieces& out)
{
    json_list items(out);
    const soil_records& all = v.soils();
    for (const data_geolchar& s : all.getr_vec_geolchar()) {
        json_line o;
        o.add("ige", std::to_string(s.get_nazv()));
        o.add("gamma", written_number(s.get_plotnost1()));
        o.add("phi", written_number(s.get_fi1()));
        o.add("c", written_number(s.get_c1()));
        o.add("IL", written_number(s.get_IL()));
        o.add("xi", written_number(s.get_koef_bok_davl()));
        o.add("gamma_cf", written_number(s.get_gamma_cf()));
        o.add("dense_sand", std::to_string(s.get_plotn_peska()));
        o.add("soil_kind", std::to_string(s.get_vid_grynta()));
        // null keeps a missing f apart from a friction of 0.
        o.add("f", s.test_f() ? written_number(s.get_f()) : "null");
        items.add(o.close());
    }
    items.close();
}

void column(const run_view& v, output_pieces& out)
{
    json_list items(out);
    const soil_records& all = v.soils();
    for (const data_geolvert& l : all.getr_vec_geolvert()) {
        json_line o;
        o.add("ige", std::to_string(l.get_nazv_ige()));
        o.add("bottom", written_number(l.get_otm_podoshvi_ige()));
        items.add(o.close());
    }
    items.close();
}

void elements(const run_view& v, output_pieces& out)
{
    json_list items(out);
    // A failed output ends the walk early, since forming further rows would be wasted work.
    for (std::size_t i = 0; i < v.elements.size() && !out.failed(); ++i) {
        const side_row row = v.elements[i];
        json_line o;
        for (int c = 0; c < kSideTableCells; ++c)
            o.add(kSideColumns[c].name, json_number(row.text_string(c), row.value(c)));
        items.add(o.close());
    }
    items.close();
}

void tips(const run_view& v, output_pieces& out)
{
    json_list items(out);
    for (std::size_t i = 0; i < v.tips.size() && !out.failed(); ++i) {
        const tip_block b = v.tips[i];
        json_line o;
        // An empty level becomes null rather than the 0 that atof would give.
        o.add("level", b.get_level().empty() ? "null" : number_of_text(b.get_level()));
        // These four keys appear in each block, with null where it has no such value; the optional
        // ones further down are left out instead.
        for (const char* always : {"depth", "soil_kind", "R", "RA"}) {
            const std::optional<std::string_view> t = b.find(always);
            o.add(always, t ? number_of_text(*t) : "null");
        }
        for (const tip_key_words& k : tip_keys()) {
            std::string key = k.key;
            // Already written above; a second copy would give the object duplicate keys.
            if (key == "level" || key == "depth" || key == "soil_kind" || key == "R" ||
                key == "RA")
                continue;
            if (const std::optional<std::string_view> t = b.find(key))
                o.add(key, number_of_text(*t));
        }
        if (b.get_formula())
            o.add("formula", std::to_string(b.get_formula()));
        // Written only when true, so readers must take its absence as false.
        if (b.get_deep_note())
            o.add("deeper_than_35_m", "true");
        items.add(o.close());
    }
    items.close();
}

std::string result(const run_view& v)
{
    if (!v.has_result())
        return "null";
    const side_row r = v.last_row();
    json_line o;
    // The col_ constants count from 1 while cells and kSideColumns count from 0, hence c - 1.
    for (int c : {col_fd_snip, col_fd_coulomb, col_n_snip, col_n_coulomb})
        o.add(kSideColumns[c - 1].name, json_number(r.text_string(c - 1), r.value(c - 1)));
    return o.close();
}

void messages(const run_view& v, output_pieces& out)
{
    json_list items(out);
    std::vector<std::string> explained = explain_messages(v);
    for (std::size_t i = 0; i < v.messages.size(); ++i) {
        json_line o;
        o.add("text", json_string(v.messages[i]));
        // explain_messages returns one entry per message, so index i fits both lists; an empty
        // entry means that the line has no explanation of its own.
        o.add("explanation", explained[i].empty() ? "null" : json_string(explained[i]));
        items.add(o.close());
    }
    items.close();
}

}  // namespace

void write_json(const run_view& v, output_pieces& out)
{
    // The members one to a line, each list written item by item as it is formed.
    auto member = [&out](const char* key) { out << ",\n  " << json_string(key) << ": "; };
    // The first member is written without the member helper, whose leading comma would be wrong
    // after the brace.
    out << "{\n  " << json_string("inputs") << ": " << inputs(v);
    member("flagged_inputs");
    flagged(v, out);
    member("soils");
    soils(v, out);
    member("column");
    column(v, out);
    member("planning");
    out << json_string(v.planning_words());
    member("elements");
    elements(v, out);
    member("tip_blocks");
    tips(v, out);
    member("result");
    out << result(v);
    member("messages");
    messages(v, out);
    member("ok");
    out << (v.ok ? "true" : "false") << "\n}\n";
}

}  // namespace report
