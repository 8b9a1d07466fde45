#ifndef KESTROLAN_SITE_CURVE_FIGURE_H
#define KESTROLAN_SITE_CURVE_FIGURE_H

#include <string>

#include "site/site_view.h"

namespace site {

// With a load: N by SNiP against the length below the ground at the pile
// head, one curve per borehole for section s, as inline SVG; the load a
// vertical line, the governing borehole's curve drawn heavy and named. A
// level that did not calculate breaks its curve. Empty without a load.
std::string curve_figure(const site_view& v, int s);

}  // namespace site

#endif
