/*
 * Writes the site's results as CSV text, one row for each borehole and section pair. Whether the
 * plan has a load picks both the header and the function that fills the middle columns, so each
 * header and its field function must keep the same number of commas. The message goes into the
 * last cell, escaped together with the names and labels.
 */
#include "site/site_csv.h"

#include "sweep/sweep_text.h"

namespace site {

namespace {

using sweep::csv_field;
using sweep::fixed_text;

const char* const kDesignHeader =
    "borehole,section,calculated,fd_snip_kN,n_snip_kN,fd_coulomb_kN,n_coulomb_kN,message\n";
const char* const kLoadHeader =
    "borehole,section,calculated,tip_snip_m,length_snip_m,n_snip_kN,concrete_snip_m3,"
    "tip_coulomb_m,length_coulomb_m,n_coulomb_kN,concrete_coulomb_m3,failed_levels,message\n";

std::string design_fields(const cell_result& c)
{
    if (!c.ok)
        return ",,,";
    return fixed_text(c.design.get_fd_snip(), 2) + "," + fixed_text(c.design.get_n_snip(), 2) +
           "," + fixed_text(c.design.get_fd_kylon(), 2) + "," +
           fixed_text(c.design.get_n_kylon(), 2);
}

std::string load_fields(const cell_result& c, int decimals)
{
    std::string out;
    for (variant v : kVariants) {
        // A negative reach means that no level carries the load, so it must not be used as an
        // index. The four commas keep the columns aligned: with neither variant reached and no
        // failed level the result is ",,,,,,,,0".
        if (!c.ok || c.reach[v] < 0) {
            out += ",,,,";
            continue;
        }
        const level_point& p = c.points[c.reach[v]];
        out += fixed_text(p.level, decimals) + "," + fixed_text(p.depth, decimals) + "," +
               fixed_text(n_of(p, v), 2) + "," + fixed_text(p.volume, kVolumeDecimals) + ",";
    }
    return out + std::to_string(c.failed_levels());
}

std::string message_of(const cell_result& c, int decimals)
{
    if (!c.ok)
        return c.message;
    // A calculated cell can still hold failed levels; their messages are joined with "; ", and the
    // cell stays empty when there are none.
    std::string out;
    for (const level_point& p : c.points)
        if (!p.ok)
            out += (out.empty() ? "" : "; ") + std::string("level ") +
                   fixed_text(p.level, decimals) + " m: " + p.message;
    return out;
}

}  // namespace

std::string format_site_csv(const site_view& v)
{
    const bool load = v.plan.has_load();
    std::string out = load ? kLoadHeader : kDesignHeader;
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s) {
            const cell_result& c = v.results[b].cells[s];
            out += csv_field(v.name(b)) + "," + csv_field(v.label(s)) + "," +
                   (c.ok ? "yes" : "no") + "," +
                   (load ? load_fields(c, v.decimals) : design_fields(c)) + "," +
                   csv_field(message_of(c, v.decimals)) + "\n";
        }
    }
    return out;
}

}  // namespace site
