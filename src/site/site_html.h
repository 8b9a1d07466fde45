#ifndef KESTROLAN_SITE_SITE_HTML_H
#define KESTROLAN_SITE_SITE_HTML_H

#include <string>

#include "site/site_view.h"

namespace site {

// The site as one self-contained printable page (UTF-8, no external
// resource): the failures at the top, the summary, the matrix of boreholes
// against sections coloured by the required length (with a load) or by N
// (without), the plan of the boreholes that have x and y coloured the same
// way, and with a load the curves of N against the length at every borehole
// for the least-concrete section, with the load line and the governing
// borehole marked.
std::string format_site_html(const site_view& v);

}  // namespace site

#endif
