#ifndef KESTROLAN_INIT_INIT_APP_H
#define KESTROLAN_INIT_INIT_APP_H

#include <string>
#include <vector>

namespace init {

// The whole kestrolan-init invocation, with the arguments after the program
// name and the directories to take the code tables from, in order of
// preference. The help and version texts go to standard output, every other
// message to the error stream. Returns the exit status: 0 made (or help or
// version shown), 1 refused or failed (nothing written), 2 the arguments were
// refused; 128 + the signal number when an ending signal stopped it, after
// which the program's main ends by that signal (end_by_recorded_signal in
// files/interrupts.h).
int run_init(const std::vector<std::string>& args, const std::vector<std::string>& table_dirs);

}  // namespace init

#endif
