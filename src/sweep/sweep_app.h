#ifndef KESTROLAN_SWEEP_SWEEP_APP_H
#define KESTROLAN_SWEEP_SWEEP_APP_H

#include <string>
#include <vector>

namespace sweep {

// The whole kestrolan-sweep invocation, with the arguments after the program
// name, in the current directory or the one -C names. The table and the load
// answers go to standard output (to the error stream when the CSV or the SVG
// goes there); messages and the progress line to the error stream. Returns
// the exit status: 0 at least one level calculated, 1 the working directory
// or an output file was refused, a write failed or no level calculated, 2 the
// arguments were refused; 128 + the signal number when an ending signal
// stopped it, after which the program's main ends by that signal
// (end_by_recorded_signal in files/interrupts.h).
int run_sweep(const std::vector<std::string>& args);

// Above this many levels the sweep shows a progress line (on a terminal).
const int kProgressLevels = 200;
// A sweep of more levels than this is refused: a level is held to five
// significant digits anyway, so a finer sweep only repeats itself.
const int kMaxLevels = 10000;
// At most this many sections in a series: one colour and legend entry each,
// in the two legend rows above the plot.
const int kMaxSections = 12;

}  // namespace sweep

#endif
