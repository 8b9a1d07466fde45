#ifndef KESTROLAN_SITE_PLAN_FIGURE_H
#define KESTROLAN_SITE_PLAN_FIGURE_H

#include <string>

#include "site/site_colour.h"
#include "site/site_view.h"

namespace site {

// The plan of the boreholes that have x and y, as inline SVG: north (y) up,
// one scale for both axes, each borehole a dot coloured as its matrix cell of
// section s and named. Empty when no borehole has x and y.
std::string plan_figure(const site_view& v, int s, const colour_scale& scale);

}  // namespace site

#endif
