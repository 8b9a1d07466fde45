#ifndef KESTROLAN_REPORT_HTML_PAGE_H
#define KESTROLAN_REPORT_HTML_PAGE_H

#include "io/output_pieces.h"
#include "report/run_view.h"

namespace report {

// The run as one self-contained UTF-8 page (no external resource): the
// messages and the result at the top, the pile and its coefficients, the
// figure, the soils, the tip evaluations and the side table, with styles for
// the screen and for A4 paper.
// Written as it is formed.
void write_html(const run_view& v, output_pieces& out);

}  // namespace report

#endif
