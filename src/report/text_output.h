#ifndef KESTROLAN_REPORT_TEXT_OUTPUT_H
#define KESTROLAN_REPORT_TEXT_OUTPUT_H

#include "io/output_pieces.h"
#include "report/run_view.h"

namespace report {

// The report in UTF-8, byte for byte what kestrolan -c writes, converted.
// When the calculation failed, the console's lines follow it under a line
// that says so, since the report alone does not tell why it stops.
// Written as it is converted.
void write_text(const run_view& v, output_pieces& out);

}  // namespace report

#endif
