#ifndef KESTROLAN_SITE_SITE_SUMMARY_H
#define KESTROLAN_SITE_SITE_SUMMARY_H

#include <memory>
#include <string>
#include <vector>

#include "site/borehole.h"
#include "site/site_plan.h"
#include "site/site_result.h"

namespace site {

// The answer of one section in one variant over the site (boreholes that did
// not calculate take no part; -1 stands for none).
struct section_answer {
    // The governing borehole: without a load the lowest N (the first listed
    // among equals); with a load the one that needs the longest pile, or the
    // first whose pile never reaches the load within the range.
    int governing = -1;
    bool reaches = false;  // with a load: every borehole's pile reaches it
    // With a load, one length for the whole site: the deepest entry of the
    // range that a borehole needs, taken at every borehole, and the concrete
    // of one such pile per borehole (m³).
    int site_entry = -1;
    double site_volume = 0;
    // A length per borehole: the concrete of each borehole's own pile, summed.
    double own_volume = 0;
};

// What the site answers: per section and variant, and the least concrete
// section in each variant (by one length over the site and by a length per
// borehole; -1 when no section carries the load at every borehole).
struct site_summary {
    std::vector<std::vector<section_answer>> answers;  // [section][variant]
    int least_site[2] = {-1, -1};
    int least_own[2] = {-1, -1};
    int calculated = 0;  // boreholes whose every section calculated
};

site_summary summarize(const std::vector<borehole_result>& results, const site_plan& plan);

}  // namespace site

#endif
