/*
 * Boils the boreholes' results down to one answer per section and variant, then picks the section
 * that needs the least concrete. summarize() fills the table of answers first, because least()
 * reads only that. Cells are looked up by section number and points by range entry, so each
 * borehole has to hold its cells in the plan's order and its points in the same order as the
 * others.
 */
#include "site/site_summary.h"

#include <algorithm>

namespace site {

namespace {

// Two piles whose concrete differs by less than this are equally light (m³).
const double kVolumeTie = 1e-9;
// Two lengths closer than a micrometre are the same length (m).
const double kLengthTie = 1e-6;

section_answer lowest_n(const std::vector<borehole_result>& results, std::size_t s, variant v)
{
    section_answer a;
    for (std::size_t b = 0; b < results.size(); ++b) {
        const cell_result& c = results[b].cells[s];
        if (c.ok && (a.governing < 0 || c.n(v) < results[a.governing].cells[s].n(v)))
            a.governing = static_cast<int>(b);
    }
    return a;
}

section_answer longest_pile(const std::vector<borehole_result>& results, std::size_t s, variant v)
{
    section_answer a;
    a.reaches = true;
    double longest = 0;
    for (std::size_t b = 0; b < results.size(); ++b) {
        const cell_result& c = results[b].cells[s];
        if (!c.ok)
            continue;
        if (c.reach[v] < 0) {
            // The first borehole that falls short governs and stays: once reaches is false,
            // neither a later shortfall nor a longer pile replaces it.
            if (a.reaches)
                a.governing = static_cast<int>(b);
            a.reaches = false;
            continue;
        }
        const level_point& p = c.points[c.reach[v]];
        a.own_volume += p.volume;
        // By lengths the deepest entry is the longest pile; by levels the
        // grounds at the pile heads differ, and the longest pile governs.
        if (a.reaches && (a.governing < 0 || p.depth > longest + kLengthTie)) {
            a.governing = static_cast<int>(b);
            longest = p.depth;
        }
        // The deepest entry may come from another borehole than the governing one. With levels
        // from 140 down every 1 m, ground at 150 and the load reached at 140 gives 10 m at entry
        // 0; ground at 146 and the load reached at 138 gives only 8 m, but entry 2.
        a.site_entry = std::max(a.site_entry, c.reach[v]);
    }
    // reaches starts out true, so a site where no borehole calculated is turned to false here.
    if (!a.reaches || a.governing < 0) {
        a.reaches = false;
        a.site_entry = -1;
        return a;
    }
    for (const borehole_result& r : results)
        if (r.cells[s].ok)
            a.site_volume += r.cells[s].points[a.site_entry].volume;
    return a;
}

int least(const site_summary& sum, variant v, bool site_wide)
{
    int best = -1;
    for (std::size_t s = 0; s < sum.answers.size(); ++s) {
        const section_answer& a = sum.answers[s][v];
        if (!a.reaches)
            continue;
        const double vol = site_wide ? a.site_volume : a.own_volume;
        const section_answer* b = best < 0 ? nullptr : &sum.answers[best][v];
        // A later section has to be lighter by more than the tie, so among equals the earlier one
        // stays.
        if (b == nullptr || vol < (site_wide ? b->site_volume : b->own_volume) - kVolumeTie)
            best = static_cast<int>(s);
    }
    return best;
}

}  // namespace

site_summary summarize(const std::vector<borehole_result>& results, const site_plan& plan)
{
    site_summary sum;
    for (const borehole_result& r : results)
        sum.calculated += r.ok() ? 1 : 0;
    for (std::size_t s = 0; s < plan.get_sections().size(); ++s) {
        std::vector<section_answer> row;
        for (variant v : kVariants)
            row.push_back(plan.has_load() ? longest_pile(results, s, v) : lowest_n(results, s, v));
        sum.answers.push_back(row);
    }
    if (plan.has_load()) {
        for (variant v : kVariants) {
            sum.least_site[v] = least(sum, v, true);
            sum.least_own[v] = least(sum, v, false);
        }
    }
    return sum;
}

}  // namespace site
