#ifndef KESTROLAN_SWEEP_CONSOLE_TEXT_H
#define KESTROLAN_SWEEP_CONSOLE_TEXT_H

#include <string>

namespace sweep {

// What kestrolan -c said about a level it could not calculate, as one line of
// UTF-8: its error lines joined by "; ", without its warnings and without the
// run's closing lines that only repeat that a step failed (these stay when
// nothing else was said).
std::string failure_message(const std::string& console);

}  // namespace sweep

#endif
