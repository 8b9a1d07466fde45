#ifndef KESTROLAN_TESTS_SUPPORT_TERMINAL_RUN_H
#define KESTROLAN_TESTS_SUPPORT_TERMINAL_RUN_H

// A program run on a pseudo-terminal, as a user at a console runs it: what it
// shows there (its progress line) is the event a test waits for before it
// interrupts the run.

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// Starts the program (argv[0] its path) in the current directory with the
// terminal as its error stream and, unless stdout_to names a file to write
// it into, as its standard output too. The pid (negative when no terminal
// could be made) and the terminal's master side.
pid_t start_on_terminal(const std::vector<std::string>& argv, int& master,
                        const std::string& stdout_to = "");

// Reads the terminal until what has been shown, or to its end (the program
// has ended and closed it) when what is empty or never shows.
std::string read_terminal(int master, const std::string& what);

}  // namespace testing_support

#endif
