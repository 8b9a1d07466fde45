#ifndef KESTROLAN_TESTS_SUPPORT_CLOSED_PIPE_H
#define KESTROLAN_TESTS_SUPPORT_CLOSED_PIPE_H

// A program whose standard output is a pipe that nobody reads any more (the
// reader, `head` say, has gone before the program writes).

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct pipe_run {
    int status = 0;   // the wait status
    std::string err;  // the error stream
};

// Runs the program (argv[0] its path) in the current directory with its
// standard output on such a pipe, SIGPIPE at its default action unless
// in_child changes it, and no core file.
pipe_run run_into_closed_pipe(const std::vector<std::string>& argv,
                              const std::function<void()>& in_child = [] {});

}  // namespace testing_support

#endif
