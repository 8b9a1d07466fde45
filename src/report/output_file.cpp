/*
 * Turns the result of the shared write helpers into a 0 or 1 status and a message for the user,
 * which stays untouched on success.
 */
#include "report/output_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/output_file.h"

namespace report {

void report_closed_pipes_as_write_errors()
{
    // While the signal is ignored, a write to a closed pipe fails with EPIPE, so
    // write_standard_output can report it.
    signal(SIGPIPE, SIG_IGN);
}

int write_output_file(const std::string& path, const std::string& bytes, std::string& message)
{
    int error = 0;
    switch (replace_file(path, bytes, error)) {
    case output_failure::none:
        return 0;
    case output_failure::create:
        message = "cannot create a file beside " + path + ": " + std::strerror(error);
        return 1;
    case output_failure::interrupted:
        message = "interrupted while writing " + path + "; it is left as it was";
        return 1;
    // Leaves the switch for the general message below, the one that needs no special wording.
    case output_failure::write:
        break;
    }
    message = "cannot write " + path + ": " + std::strerror(error);
    return 1;
}

int write_standard_output(const std::string& bytes, std::string& message)
{
    if (write_all(STDOUT_FILENO, bytes) != 0) {
        message = std::string("cannot write to standard output: ") + std::strerror(errno);
        return 1;
    }
    return 0;
}

}  // namespace report
