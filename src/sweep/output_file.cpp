/*
 * Checks and writes the sweep's outputs, returning 0 or 1 with the reason in message; bytes go
 * straight to standard output or through replace_file, and a failed write is worded by fail.
 */
#include "sweep/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/interrupts.h"
#include "app/output_file.h"

namespace sweep {

namespace {

// Call this right after the failed write, since later library calls may change errno.
std::string reason()
{
    return std::strerror(errno);
}

int fail(const output_file& out, const std::string& what, std::string& message)
{
    const std::string name = out.is_stdout() ? out.get_option() + " output to standard output"
                                             : out.get_given();
    message = "cannot write " + name + ": " + what;
    // An interrupt replaces the system's reason, which would only describe its effect.
    if (interrupt_signal() != 0)
        message = "interrupted while writing " + name;
    return 1;
}

}  // namespace

int check_outputs(const output_file& csv, const output_file& svg, const std::string& column_file,
                  std::string& message)
{
    return cli::check_outputs({csv, svg}, column_file, {}, message);
}

int write_output(const output_file& out, const std::string& bytes, std::string& message)
{
    if (out.is_stdout()) {
        if (write_all(STDOUT_FILENO, bytes) != 0)
            return fail(out, reason(), message);
        return 0;
    }
    int error = 0;
    if (replace_file(out.get_path(), bytes, error) != output_failure::none)
        return fail(out, std::strerror(error), message);
    return 0;
}

}  // namespace sweep
