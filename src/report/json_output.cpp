#include "report/json_output.h"

#include <cstdlib>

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
    explicit json_object(const std::string& indent) : indent(indent) {}
    void add(const std::string& key, const std::string& json_value)
    {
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

std::string json_list(const std::vector<std::string>& items, const std::string& indent)
{
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += indent + "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent + "  ]";
}

std::string number_of_text(const std::string& text)
{
    return json_number(text, std::atof(text.c_str()));
}

std::string inputs(const run_view& v)
{
    if (!v.input_read)
        return "null";
    const misc_data& m = v.misc;
    const pile& p = v.input_pile;
    json_object o("  ");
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

std::string flagged(const run_view& v)
{
    std::vector<std::string> items;
    for (const flagged_input& f : flagged_inputs(v)) {
        json_line o;
        o.add("value", std::to_string(f.n));
        o.add("name", json_string(input_field_at(f.n)->name));
        o.add("written", json_string(f.written));
        o.add("read", f.read);
        items.push_back(o.close());
    }
    return json_list(items, "");
}

std::string soils(const run_view& v)
{
    std::vector<std::string> items;
    const soil_records& all = v.soils;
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
        o.add("f", s.test_f() ? written_number(s.get_f()) : "null");
        items.push_back(o.close());
    }
    return json_list(items, "");
}

std::string column(const run_view& v)
{
    std::vector<std::string> items;
    const soil_records& all = v.soils;
    for (const data_geolvert& l : all.getr_vec_geolvert()) {
        json_line o;
        o.add("ige", std::to_string(l.get_nazv_ige()));
        o.add("bottom", written_number(l.get_otm_podoshvi_ige()));
        items.push_back(o.close());
    }
    return json_list(items, "");
}

std::string elements(const run_view& v)
{
    std::vector<std::string> items;
    for (const side_table_row& row : v.elements) {
        json_line o;
        for (int c = 0; c < kSideTableCells; ++c)
            o.add(kSideColumns[c].name, json_number(row.text[c], row.value[c]));
        items.push_back(o.close());
    }
    return json_list(items, "");
}

std::string tip_blocks(const run_view& v)
{
    std::vector<std::string> items;
    for (const tip_block& b : v.tips) {
        json_line o;
        o.add("level", b.get_level().empty() ? "null" : number_of_text(b.get_level()));
        for (const char* always : {"depth", "soil_kind", "R", "RA"}) {
            const std::string* t = b.find(always);
            o.add(always, t ? number_of_text(*t) : "null");
        }
        for (const tip_key_words& k : tip_keys()) {
            std::string key = k.key;
            if (key == "level" || key == "depth" || key == "soil_kind" || key == "R" ||
                key == "RA")
                continue;
            if (const std::string* t = b.find(key))
                o.add(key, number_of_text(*t));
        }
        if (b.get_formula())
            o.add("formula", std::to_string(b.get_formula()));
        if (b.get_deep_note())
            o.add("deeper_than_35_m", "true");
        items.push_back(o.close());
    }
    return json_list(items, "");
}

std::string result(const run_view& v)
{
    if (!v.has_result())
        return "null";
    const side_table_row& r = v.last_row();
    json_line o;
    for (int c : {col_fd_snip, col_fd_coulomb, col_n_snip, col_n_coulomb})
        o.add(kSideColumns[c - 1].name, json_number(r.text[c - 1], r.value[c - 1]));
    return o.close();
}

std::string messages(const run_view& v)
{
    std::vector<std::string> items;
    std::vector<std::string> explained = explain_messages(v);
    for (std::size_t i = 0; i < v.messages.size(); ++i) {
        json_line o;
        o.add("text", json_string(v.messages[i]));
        o.add("explanation", explained[i].empty() ? "null" : json_string(explained[i]));
        items.push_back(o.close());
    }
    return json_list(items, "");
}

}  // namespace

std::string json_document(const run_view& v)
{
    json_object o("");
    o.add("inputs", inputs(v));
    o.add("flagged_inputs", flagged(v));
    o.add("soils", soils(v));
    o.add("column", column(v));
    o.add("planning", json_string(v.planning_words()));
    o.add("elements", elements(v));
    o.add("tip_blocks", tip_blocks(v));
    o.add("result", result(v));
    o.add("messages", messages(v));
    o.add("ok", v.ok ? "true" : "false");
    return o.close() + "\n";
}

}  // namespace report
