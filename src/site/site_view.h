#ifndef KESTROLAN_SITE_SITE_VIEW_H
#define KESTROLAN_SITE_SITE_VIEW_H

#include <memory>
#include <string>
#include <vector>

#include "site/borehole.h"
#include "site/site_plan.h"
#include "site/site_result.h"
#include "site/site_summary.h"

namespace site {

// Everything the outputs show, gathered once the calculation is done.
struct site_view {
    const std::vector<std::unique_ptr<borehole>>& boreholes;
    const site_plan& plan;
    const std::vector<borehole_result>& results;
    const site_summary& summary;
    int decimals;  // of the levels and lengths

    const std::string& name(int b) const { return boreholes[b]->get_entry().name; }
    const std::string& label(int s) const { return plan.get_sections()[s].label; }
};

// The decimals that show every level and length of the site's ranges exactly
// (two without a range).
int site_decimals(const std::vector<std::unique_ptr<borehole>>& boreholes, const site_plan& plan);

// The decimals of a pile's concrete, m³, in every output.
const int kVolumeDecimals = 3;

// "1287.16 kN", "12.50 m", "3.675 m³".
std::string kn_text(double x);
std::string m_text(double x, int decimals);
std::string volume_text(double x);

// What a range is: "upper tip levels 145.00 to 130.00 m every 0.50 m" or
// "lengths 5.00 to 20.00 m every 0.50 m below the ground at the pile head".
std::string range_text(const site_plan& plan, int decimals);

}  // namespace site

#endif
