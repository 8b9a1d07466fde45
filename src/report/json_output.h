#ifndef KESTROLAN_REPORT_JSON_OUTPUT_H
#define KESTROLAN_REPORT_JSON_OUTPUT_H

#include <string>

#include "report/run_view.h"

namespace report {

// The run as one JSON object (layout in the README): inputs, soils, column,
// elements, tip_blocks, result, messages, ok.
std::string json_document(const run_view& v);

}  // namespace report

#endif
