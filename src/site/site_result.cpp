/*
 * Condenses a borehole's cells into one verdict and one message.
 */
#include "site/site_result.h"

namespace site {

int cell_result::failed_levels() const
{
    int n = 0;
    for (const level_point& p : points)
        n += p.ok ? 0 : 1;
    return n;
}

bool borehole_result::ok() const
{
    for (const cell_result& c : cells)
        if (!c.ok)
            return false;
    // A borehole without cells counts as not calculated, although no cell failed.
    return !cells.empty();
}

std::string borehole_result::message() const
{
    for (const cell_result& c : cells)
        if (!c.ok)
            return c.message;
    return "";
}

}  // namespace site
