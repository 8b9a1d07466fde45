#ifndef KESTROLAN_REPORT_REPORT_APP_H
#define KESTROLAN_REPORT_REPORT_APP_H

#include <string>
#include <vector>

namespace report {

// kestrolan-report: 0 the calculation succeeded and every output was
// written, 1 it failed or an output could not be written, 2 the arguments
// were refused.
int run_report(const std::vector<std::string>& args);

}  // namespace report

#endif
