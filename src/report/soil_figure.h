#ifndef KESTROLAN_REPORT_SOIL_FIGURE_H
#define KESTROLAN_REPORT_SOIL_FIGURE_H

#include "io/output_pieces.h"
#include "report/run_view.h"

namespace report {

// The figure of the page as inline SVG: the soil column to scale with the
// pile in it, and beside it on the same level axis f (Table 2) and τ
// (Coulomb) along the pile, and the side resistance summed down the pile by
// SNiP and by Coulomb, with R·A and Fd at the tip. Every plotted element is
// a point with the element's number in data-element. Written as it is
// formed; the view's input data file must have been read.
void write_soil_figure(const run_view& v, output_pieces& out);

}  // namespace report

#endif
