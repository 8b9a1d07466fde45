#ifndef KESTROLAN_SWEEP_SWEEP_APP_H
#define KESTROLAN_SWEEP_SWEEP_APP_H

#include <string>
#include <vector>

namespace sweep {

// The whole kestrolan-sweep invocation in the current directory (the working
// directory of a calculation), with the arguments after the program name.
// The table and the load answers go to standard output; messages and the
// progress line to the error stream. Returns the exit status: 0 at least one
// level calculated, 1 the working directory was refused, the calculation
// could not be run or no level calculated, 2 the arguments were refused;
// 128 + the signal number when an interrupt stopped it (its copy removed).
int run_sweep(const std::vector<std::string>& args);

// Above this many levels the sweep shows a progress line.
const int kProgressLevels = 200;
// A sweep of more levels than this is refused: it would run for hours, and the
// calculation holds levels only to five significant digits anyway.
const int kMaxLevels = 10000;

}  // namespace sweep

#endif
