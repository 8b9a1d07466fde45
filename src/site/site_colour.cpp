/*
 * Turns a cell's result into one number and that number into a CSS colour. The constructor of the
 * scale runs cell_value over every cell to find the two ends, and colour then places a value
 * between them, so values passed to it should come from cell_value on the same view.
 */
#include "site/site_colour.h"

#include <cstdio>

namespace site {

const char* const kNotReachedColour = "#b03a2e";
const char* const kFailedColour = "#c8ccd0";

bool cell_value(const site_view& v, int b, int s, double& value)
{
    const cell_result& c = v.results[b].cells[s];
    if (!c.ok)
        return false;
    if (!v.plan.has_load()) {
        value = c.design.get_n_snip();
        return true;
    }
    // A negative index means no level reached the load, and must be caught before it is used on
    // points.
    if (c.reach[by_snip] < 0)
        return false;
    value = c.points[c.reach[by_snip]].depth;
    return true;
}

colour_scale::colour_scale(const site_view& v)
{
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s) {
            double x = 0;
            if (!cell_value(v, b, s, x))
                continue;
            lo = any ? std::min(lo, x) : x;
            hi = any ? std::max(hi, x) : x;
            any = true;
        }
    }
    // A long pile is the worse one; a small N is.
    best = v.plan.has_load() ? lo : hi;
    worst = v.plan.has_load() ? hi : lo;
}

std::string colour_scale::colour(bool has_value, double value) const
{
    if (!has_value)
        return kFailedColour;
    // The signs cancel, so one formula serves both directions: lengths 10 (best) to 20 give 12.5 a
    // t of 0.25, as N 400 (best) to 200 gives 350, both hue 98. Equal ends would divide by zero
    // and take the best colour.
    const double t = best == worst ? 0 : (value - best) / (worst - best);
    // Hue 130 (green) for the best down to 0 (red) for the worst.
    char text[32];
    std::snprintf(text, sizeof text, "hsl(%d,60%%,72%%)", static_cast<int>(130 * (1 - t) + 0.5));
    return text;
}

}  // namespace site
