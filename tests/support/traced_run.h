#ifndef KESTROLAN_TESTS_SUPPORT_TRACED_RUN_H
#define KESTROLAN_TESTS_SUPPORT_TRACED_RUN_H

// A program caught at a chosen moment of its run: started under ptrace and
// followed from system call to system call until what the test waits for is
// there (a temporary file, say), then left stopped for the test to signal.
// No timing is involved: the program is held still while the test looks.

#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// The signals whose default action ends a process and that a program is to
// clean up after (its temporary files removed) before it dies by them.
struct ending_signal {
    int number;
    const char* name;
};
const std::vector<ending_signal>& ending_signals_to_test();
// The signal's name in the test's messages.
void PrintTo(const ending_signal& s, std::ostream* os);

// What stopped_when() gives instead of a pid.
const pid_t kRunEndedFirst = -1;
const pid_t kCannotTrace = -2;

// Starts the program (argv[0] its path) in the current directory with its
// standard streams on /dev/null, no core file and in_child run just before
// it starts (an ignored signal, say), and stops it at the first system call
// after which seen() is true. The stopped pid (no longer traced: kill and
// SIGCONT it), kRunEndedFirst, or kCannotTrace where this system does not
// let a test trace its own child.
pid_t stopped_when(const std::vector<std::string>& argv, const std::function<bool()>& seen,
                   const std::function<void()>& in_child = [] {});

// Sends sig to the stopped process, lets it go on and waits for its end:
// the wait status.
int signalled_end(pid_t pid, int sig);

// Every entry under dir (dir itself not included) whose name begins with a
// dot: the temporary files and directories of the programs.
std::vector<std::string> hidden_entries(const std::string& dir);

}  // namespace testing_support

#endif
