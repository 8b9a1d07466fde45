#ifndef KESTROLAN_REPORT_TEXT_OUTPUT_H
#define KESTROLAN_REPORT_TEXT_OUTPUT_H

#include <string>

#include "report/run_view.h"

namespace report {

// The report in UTF-8, byte for byte what kestrolan -c writes, converted.
// When the calculation failed, the console's lines follow it under a line
// that says so, since the report alone does not tell why it stops.
std::string text_document(const run_view& v);

}  // namespace report

#endif
