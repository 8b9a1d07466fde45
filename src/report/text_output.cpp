/*
 * Returns a successful run's report unchanged; a failed run's gets a blank line and the console
 * messages appended.
 */
#include "report/text_output.h"

namespace report {

std::string text_document(const run_view& v)
{
    if (v.ok)
        return v.report;
    std::string s = v.report;
    if (!s.empty())
        s += s.back() == '\n' ? "\n" : "\n\n";
    s += "The calculation failed. Its console:\n";
    for (const std::string& m : v.messages)
        s += m + "\n";
    return s;
}

}  // namespace report
