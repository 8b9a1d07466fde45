/*
 * Formats forces, lengths, volumes and the range as text with their units, and finds how many
 * decimals the levels and lengths need.
 */
#include "site/site_view.h"

#include <algorithm>

#include "sweep/sweep_text.h"

namespace site {

int site_decimals(const std::vector<std::unique_ptr<borehole>>& boreholes, const site_plan& plan)
{
    if (!plan.has_load())
        return 2;
    // A head of 0 covers the range's own numbers. Each borehole's ground can then ask for more: 5
    // m below 148.255 is 143.255, which takes three decimals. The largest count wins, so one
    // setting serves the whole site.
    int d = sweep::level_decimals(plan.get_from(), plan.get_step(), 0);
    for (const auto& b : boreholes) {
        const double head = b->get_input().get_pile().get_otm_y_golovi_svai();
        d = std::max(d, sweep::level_decimals(plan.get_from(), plan.get_step(), head));
    }
    return d;
}

std::string kn_text(double x)
{
    return sweep::fixed_text(x, 2) + " kN";
}

std::string m_text(double x, int decimals)
{
    return sweep::fixed_text(x, decimals) + " m";
}

std::string volume_text(double x)
{
    return sweep::fixed_text(x, kVolumeDecimals) + " m³";
}

std::string range_text(const site_plan& plan, int decimals)
{
    const std::string span = sweep::fixed_text(plan.get_from(), decimals) + " to " +
                             sweep::fixed_text(plan.get_to(), decimals) + " m every " +
                             sweep::level_text(plan.get_step()) + " m";
    if (plan.by_lengths())
        return "lengths " + span + " below the ground at the pile head";
    return "upper tip levels " + span;
}

}  // namespace site
