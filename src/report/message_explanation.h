#ifndef KESTROLAN_REPORT_MESSAGE_EXPLANATION_H
#define KESTROLAN_REPORT_MESSAGE_EXPLANATION_H

#include <string>
#include <vector>

#include "report/run_view.h"

namespace report {

// The console of kestrolan speaks in the terse words it always had; the page
// and the JSON add to each of its messages one plain sentence with the values
// involved and what to change. A message of several lines is explained at its
// first line; the lines that continue it get "".
std::vector<std::string> explain_messages(const run_view& v);

}  // namespace report

#endif
