/*
 * Checks where the CSV and SVG outputs are to go and writes their bytes. The constructor settles
 * the path, check_outputs examines both destinations and their clash without creating anything,
 * and write_output then sends the bytes to standard output or has the file replaced. Both
 * functions return 0, or 1 with the reason in message.
 */
#include "sweep/output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/report_guard.h"
#include "app/interrupts.h"
#include "app/output_file.h"

namespace sweep {

namespace fs = std::filesystem;

namespace {

std::string reason()
{
    return std::strerror(errno);
}

// The path is normalised as text alone: "a/../b.csv" under /work becomes /work/b.csv. If it cannot
// be made absolute, it stays as given.
std::string absolute_path(const std::string& given)
{
    std::error_code ec;
    fs::path p = fs::absolute(given, ec);
    return ec ? given : p.lexically_normal().string();
}

int check_one(const output_file& out, const std::string& column_file, std::string& message)
{
    if (!out.is_wanted() || out.is_stdout())
        return 0;
    const std::string head = out.get_option() + " " + out.get_given() + ": ";
    if (report_names_an_input(out.get_path(), column_file)) {
        message = head + "names an input of the calculation; it is left as it is";
        return 1;
    }
    std::error_code ec;
    // ec is not examined: a path that does not exist yet simply counts as no directory and passes.
    if (fs::is_directory(out.get_path(), ec)) {
        message = head + "is a directory";
        return 1;
    }
    // An absolute path gives even a bare file name a parent directory to test.
    const fs::path dir = fs::path(out.get_path()).parent_path();
    if (!fs::is_directory(dir, ec)) {
        message = head + "the directory " + dir.string() + " does not exist";
        return 1;
    }
    // Making a new entry takes write and search permission on the directory itself.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        message = head + "cannot write in the directory " + dir.string() + " (" + reason() + ")";
        return 1;
    }
    return 0;
}

int fail(const output_file& out, const std::string& what, std::string& message)
{
    const std::string name = out.is_stdout() ? out.get_option() + " output to standard output"
                                             : out.get_given();
    message = "cannot write " + name + ": " + what;
    // An interrupt can itself make a write fail, so once a signal has been seen it is named
    // instead of the system's reason.
    if (interrupt_signal() != 0)
        message = "interrupted while writing " + name;
    return 1;
}

}  // namespace

// "-" and an empty name stay as they are; made absolute, they would read as paths under the
// working directory.
output_file::output_file(const std::string& option, const std::string& given)
    : option(option), given(given), path(given == "-" || given.empty() ? given : absolute_path(given))
{
}

int check_outputs(const output_file& csv, const output_file& svg, const std::string& column_file,
                  std::string& message)
{
    // The CSV is checked first, so its message is the one given when both would be refused.
    if (check_one(csv, column_file, message) != 0 || check_one(svg, column_file, message) != 0)
        return 1;
    if (csv.is_wanted() && svg.is_wanted() && !csv.is_stdout() && !svg.is_stdout() &&
        paths_name_same_file(csv.get_path(), svg.get_path())) {
        message = "--csv " + csv.get_given() + " and --svg " + svg.get_given() +
                  " name the same file";
        return 1;
    }
    return 0;
}

int write_output(const output_file& out, const std::string& bytes, std::string& message)
{
    if (out.is_stdout()) {
        // errno is turned into text while the arguments are built, before fail does anything that
        // could change it.
        if (write_all(STDOUT_FILENO, bytes) != 0)
            return fail(out, reason(), message);
        return 0;
    }
    // The error number comes back through this variable, so the message does not depend on what
    // errno holds afterwards.
    int error = 0;
    if (replace_file(out.get_path(), bytes, error) != output_failure::none)
        return fail(out, std::strerror(error), message);
    return 0;
}

}  // namespace sweep
