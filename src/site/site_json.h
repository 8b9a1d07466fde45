#ifndef KESTROLAN_SITE_SITE_JSON_H
#define KESTROLAN_SITE_SITE_JSON_H

#include <string>

#include "site/site_view.h"

namespace site {

// The whole site as JSON (UTF-8, one object): the boreholes with their list
// values, the sections, the load and the range, the matrix (per borehole and
// section the design pile's results, or every level of the range with the
// answers to the load), the summary, and every message: of the readers, of a
// borehole or section that did not calculate, of every failed level.
std::string format_site_json(const site_view& v);

}  // namespace site

#endif
