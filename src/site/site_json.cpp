/*
 * Writes the site as a single JSON object by joining strings, with no JSON library behind it, so
 * every function here must place its own commas and braces. Small helpers turn absent values into
 * null, and the larger functions each return one piece that format_site_json puts in order. Cells
 * refer to their levels by index, and the matrix refers to boreholes and sections by position, so
 * the order of these arrays is part of the format.
 */
#include "site/site_json.h"

#include "app/version.h"
#include "report/text_escape.h"
#include "sweep/console_text.h"
#include "io/koi8r.h"

namespace site {

namespace {

using report::json_number;
using report::json_string;

std::string key(const char* k)
{
    return json_string(k) + ":";
}

// The flag alone decides, so x may hold a meaningless value when given is false.
std::string or_null(bool given, double x)
{
    return given ? json_number(x) : "null";
}

// Index 0 is a real answer, the first entry, so only negative values become null: -1 gives null
// and 0 gives "0".
std::string index_or_null(int i)
{
    return i < 0 ? "null" : std::to_string(i);
}

// x and y share one flag and are therefore both numbers or both null. ground_at_pile_head is read
// from the pile's input and is written even when the list did not give it; the flag after it tells
// the two cases apart. The readers' text is converted from KOI8-R before escaping, since the
// output is UTF-8.
std::string borehole_json(const borehole& b, const borehole_result& r)
{
    const borehole_entry& e = b.get_entry();
    const pile& p = b.get_input().get_pile();
    return "{" + key("name") + json_string(e.name) + "," + key("column") +
           json_string(e.column) + "," + key("mouth_level") +
           json_number(e.mouth_level) + "," + key("ground_at_pile_head") +
           json_number(p.get_otm_y_golovi_svai()) + "," + key("ground_at_pile_head_given") +
           (e.has_head ? "true" : "false") + "," + key("x") + or_null(e.has_plan, e.x) + "," +
           key("y") + or_null(e.has_plan, e.y) + "," + key("calculated") +
           (r.ok() ? "true" : "false") + "," + key("message") +
           (r.ok() ? "null" : json_string(r.message())) + "," + key("readers_console") +
           json_string(koi8r_to_utf8(b.get_input().get_console())) + "}";
}

// Both branches write the same keys. A failed level has null results and a message, a good one has
// numbers and a null message.
std::string point_json(const level_point& p)
{
    std::string out = "{" + key("upper_tip_level") + json_number(p.level) + "," + key("length") +
                      json_number(p.depth) + "," + key("concrete_m3") + json_number(p.volume) +
                      ",";
    if (!p.ok)
        return out + key("n_snip") + "null," + key("n_coulomb") + "null," + key("message") +
               json_string(p.message) + "}";
    return out + key("n_snip") + json_number(p.n_snip) + "," + key("n_coulomb") +
           json_number(p.n_kylon) + "," + key("message") + "null}";
}

std::string cell_json(const cell_result& c, bool load)
{
    std::string out = "{" + key("calculated") + (c.ok ? "true" : "false") + "," + key("message") +
                      (c.ok ? "null" : json_string(c.message));
    if (!load) {
        // A failed cell without a load ends here, so its result keys are missing rather than null.
        if (!c.ok)
            return out + "}";
        return out + "," + key("fd_snip") + json_number(c.design.get_fd_snip()) + "," +
               key("n_snip") + json_number(c.design.get_n_snip()) + "," + key("fd_coulomb") +
               json_number(c.design.get_fd_kylon()) + "," + key("n_coulomb") +
               json_number(c.design.get_n_kylon()) + "}";
    }
    // The reaches values are zero-based positions in the levels array that follows. Failed levels
    // are written too, because leaving them out would shift those positions. An empty points list
    // gives "[]".
    out += "," + key("reaches_snip") + index_or_null(c.reach[by_snip]) + "," +
           key("reaches_coulomb") + index_or_null(c.reach[by_coulomb]) + "," + key("levels") + "[";
    for (std::size_t i = 0; i < c.points.size(); ++i)
        out += (i ? "," : "") + point_json(c.points[i]);
    return out + "]}";
}

// The governing borehole is written by name, or as null when its index is negative. The concrete
// volumes are numbers only if the load is reached, so a reader cannot mistake an unset volume for
// a result.
std::string answer_json(const site_view& v, int s, variant var)
{
    const section_answer& a = v.summary.answers[s][var];
    std::string out = "{" + key("governing") +
                      (a.governing < 0 ? "null" : json_string(v.name(a.governing)));
    if (!v.plan.has_load())
        return out + "}";
    return out + "," + key("reaches") + (a.reaches ? "true" : "false") + "," + key("site_entry") +
           index_or_null(a.site_entry) + "," + key("site_concrete_m3") +
           (a.reaches ? json_number(a.site_volume) : "null") + "," + key("own_concrete_m3") +
           (a.reaches ? json_number(a.own_volume) : "null") + "}";
}

// best is indexed by variant and holds section indices, negative for none. The comma is left out
// only for by_snip, so that variant has to come first in kVariants.
std::string least_json(const site_view& v, const int (&best)[2])
{
    std::string out = "{";
    for (variant var : kVariants)
        out += std::string(var == by_snip ? "" : ",") + key(var == by_snip ? "snip" : "coulomb") +
               (best[var] < 0 ? "null" : json_string(v.label(best[var])));
    return out + "}";
}

std::string summary_json(const site_view& v)
{
    std::string out = "{" + key("calculated") + std::to_string(v.summary.calculated) + "," +
                      key("boreholes") + std::to_string(v.boreholes.size()) + "," +
                      key("sections") + "[";
    for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s)
        out += std::string(s ? "," : "") + "{" + key("section") + json_string(v.label(s)) + "," +
               key("snip") + answer_json(v, s, by_snip) + "," + key("coulomb") +
               answer_json(v, s, by_coulomb) + "}";
    out += "]";
    if (v.plan.has_load())
        out += "," + key("least_concrete_one_length") + least_json(v, v.summary.least_site) + "," +
               key("least_concrete_length_per_borehole") + least_json(v, v.summary.least_own);
    return out + "}";
}

// Returns bare members without enclosing braces, because the caller places them directly in the
// top-level object.
std::string plan_json(const site_view& v)
{
    std::string out = key("sections") + "[";
    for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s)
        out += std::string(s ? "," : "") + "{" + key("label") + json_string(v.label(s)) + "," +
               key("area_m2") + json_number(v.plan.get_sections()[s].area) + "}";
    out += "]," + key("load_kN") + or_null(v.plan.has_load(), v.plan.get_load()) + "," +
           key("range");
    if (!v.plan.has_load())
        return out + "null";
    return out + "{" + key("by") + json_string(v.plan.by_lengths() ? "length" : "level") + "," +
           key("from") + json_number(v.plan.get_from()) + "," + key("to") +
           json_number(v.plan.get_to()) + "," + key("step") + json_number(v.plan.get_step()) +
           "," + key("levels") + std::to_string(v.plan.count()) + "}";
}

}  // namespace

// Entry b of the matrix belongs to entry b of the boreholes, and its item s to section s. The
// first loop reads results by the borehole index, so both lists must have the same length and
// order.
std::string format_site_json(const site_view& v)
{
    std::string out = "{" + key("program") + json_string("kestrolan-site") + "," + key("version") +
                      json_string(kestrolan_version()) + "," + plan_json(v) + "," +
                      key("boreholes") + "[";
    for (std::size_t b = 0; b < v.boreholes.size(); ++b)
        out += (b ? ",\n" : "\n") + borehole_json(*v.boreholes[b], v.results[b]);
    out += "],\n" + key("matrix") + "[";
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        out += b ? ",\n[" : "\n[";
        for (std::size_t s = 0; s < v.results[b].cells.size(); ++s) {
            out += s ? "," : "";
            out += cell_json(v.results[b].cells[s], v.plan.has_load());
        }
        out += "]";
    }
    // Appended in place: the matrix of a large site is tens of megabytes.
    out += "],\n" + key("summary") + summary_json(v) + "}\n";
    return out;
}

}  // namespace site
