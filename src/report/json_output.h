#ifndef KESTROLAN_REPORT_JSON_OUTPUT_H
#define KESTROLAN_REPORT_JSON_OUTPUT_H

#include "io/output_pieces.h"
#include "report/run_view.h"

namespace report {

// The run as one JSON object (layout in the README): inputs, soils, column,
// elements, tip_blocks, result, messages, ok.
// Written as it is formed.
void write_json(const run_view& v, output_pieces& out);

}  // namespace report

#endif
