/*
 * Turns a finished sweep into one JSON text. format_json writes the settings, then builds an
 * object for each section, which builds one per level and, when a load is given, the answers to
 * it. Every builder returns finished JSON text that its caller places as a value, so nesting is
 * plain concatenation. The numbers and the sentences of an answer come from the same search
 * functions, which go by the levels' too-long marks, so those marks must be set before.
 */
#include "sweep/json_output.h"

#include "io/json_text.h"
#include "sweep/load_answer.h"
#include "sweep/sweep.h"
#include "sweep/sweep_text.h"
#include "sweep/table.h"

namespace sweep {

namespace {

// The decimals of the console's answers: N to 0.01 kN, concrete to 0.001 m³.
const int kForceDecimals = 2;
const int kVolumeDecimals = 3;

// Members of one object, written "key": value, one per line at an indent.
class json_object {
public:
    explicit json_object(const std::string& indent) : indent(indent) {}
    // The value goes in as it stands, so it must already be JSON: a number, null, true, a quoted
    // string or a nested object. Keys are quoted here and not checked for duplicates.
    json_object& add(const std::string& key, const std::string& value)
    {
        // The comma goes before every member but the first, so no trailing comma can arise, which
        // JSON forbids.
        text += (text.empty() ? "" : ",\n") + indent + "  " + json_string(key) + ": " + value;
        return *this;
    }
    std::string str() const { return "{\n" + text + "\n" + indent + "}"; }

private:
    std::string indent;
    std::string text;
};

// Only the first line of an item gets its indent here; the further lines of a nested object bring
// their own, from the indent it was built with.
std::string array_of(const std::vector<std::string>& items, const std::string& indent)
{
    if (items.empty())
        return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return out + indent + "]";
}

// The cell is written without quotes, so this suits numeric columns only; the digits stay those of
// the CSV.
std::string number_or_null(const std::string& cell)
{
    return cell.empty() ? "null" : cell;
}

// names: the CSV's column names, the keys of a level's numbers and outcome.
std::string level_object(const level_result& r, const section_sweep& s, const json_setting& set,
                         const std::vector<std::string>& names, const std::string& indent)
{
    json_object o(indent);
    const std::vector<std::string> cells = csv_cells(r, s.max_length);
    // The last column is text and is left to json_string below; the others are numbers. Names and
    // cells are paired by position, so both lists must keep the same order.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        o.add(names[i], number_or_null(cells[i]));
    o.add("length_m", level_text(pile_length(set.head_level, r)));
    o.add(names.back(), json_string(cells.back()));
    o.add("competes", r.competes() ? "true" : "false");
    return o.str();
}

// Where N of the section first reaches the load: that level, its N and its
// concrete, or null; and the console's line.
std::string answer_object(const section_sweep& s, bool series, bool snip, const json_setting& set,
                          const std::string& indent)
{
    json_object o(indent);
    // A negative index means that no level answers; the object then holds only "reached": false
    // and the text.
    const int at = shallowest_reaching(s.levels, set.load, snip);
    o.add("reached", at >= 0 ? "true" : "false");
    if (at >= 0) {
        const level_result& r = s.levels[at];
        o.add("upper_tip_level_m", level_text(r.get_level()));
        o.add("depth_m", level_text(r.get_depth()));
        o.add("n_kN", fixed_text(snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon(),
                                 kForceDecimals));
        o.add("concrete_m3",
              fixed_text(concrete_volume(s.area, set.head_level, r), kVolumeDecimals));
    }
    // A series names the section and adds its concrete to the line; a single section has no label
    // and gets the plain load line.
    const std::string text =
        series ? section_load_answer(s, set.load, snip, set.decimals, set.head_level)
               : load_answer(s.levels, set.load, snip, set.decimals, s.max_length);
    o.add("text", json_string(text));
    return o.str();
}

std::string section_object(const section_sweep& s, bool series, const json_setting& set,
                           const std::string& indent)
{
    json_object o(indent);
    o.add("section", series ? json_string(s.label) : "null");
    o.add("area_m2", level_text(s.area));
    // A longest pile of 0 means no limit, so it becomes null rather than a length of 0.
    o.add("max_length_m", s.max_length > 0 ? level_text(s.max_length) : "null");
    const std::vector<std::string> names = csv_names();
    std::vector<std::string> levels;
    for (const level_result& r : s.levels)
        levels.push_back(level_object(r, s, set, names, indent + "    "));
    o.add("levels", array_of(levels, indent + "  "));
    // Without a load the key "answers" is left out altogether, not set to null.
    if (set.load_given) {
        json_object answers(indent + "  ");
        answers.add("snip", answer_object(s, series, true, set, indent + "    "));
        answers.add("coulomb", answer_object(s, series, false, set, indent + "    "));
        o.add("answers", answers.str());
    }
    return o.str();
}

std::string least_concrete_object(const std::vector<section_sweep>& sections, bool snip,
                                  const json_setting& set, const std::string& indent)
{
    json_object o(indent);
    // least_concrete below repeats this search with the same arguments, so the numbers and the
    // text describe the same pile.
    const lightest_pile best = find_least_concrete(sections, set.load, snip, set.head_level);
    if (best.found()) {
        const section_sweep& s = sections[best.section];
        const level_result& r = s.levels[best.level];
        o.add("section", json_string(s.label));
        o.add("upper_tip_level_m", level_text(r.get_level()));
        o.add("depth_m", level_text(r.get_depth()));
        o.add("length_m", level_text(pile_length(set.head_level, r)));
        o.add("n_kN", fixed_text(snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon(),
                                 kForceDecimals));
        o.add("concrete_m3", fixed_text(best.volume, kVolumeDecimals));
    } else {
        // Only "section": null and the text are written here; a reader must not expect the other
        // keys.
        o.add("section", "null");
    }
    o.add("text", json_string(least_concrete(sections, set.load, snip, set.decimals,
                                             set.head_level)));
    return o.str();
}

}  // namespace

std::string format_json(const std::vector<section_sweep>& sections, const json_setting& setting)
{
    // The input's own section has an empty label, so the first label tells a series from a single
    // section.
    const bool series = !sections.empty() && !sections.front().label.empty();
    json_object o("");
    o.add("head_level_m", level_text(setting.head_level));
    o.add("point_length_m", level_text(setting.point_length));
    o.add("load_kN", setting.load_given ? level_text(setting.load) : "null");
    std::vector<std::string> items;
    for (const section_sweep& s : sections)
        items.push_back(section_object(s, series, setting, "  "));
    o.add("sections", array_of(items, "  "));
    // A series has at least one section, which least_concrete needs because it reads the first one
    // when none carries the load.
    if (series && setting.load_given) {
        json_object least("  ");
        least.add("snip", least_concrete_object(sections, true, setting, "    "));
        least.add("coulomb", least_concrete_object(sections, false, setting, "    "));
        o.add("least_concrete", least.str());
    }
    return o.str() + "\n";
}

}  // namespace sweep
