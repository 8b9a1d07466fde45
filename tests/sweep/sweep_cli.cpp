/*
 * Starts the two built programs through one shared helper, which copies the captured result into
 * the tests' own type, and cuts their output into parts.
 */
#include "sweep/sweep_cli.h"

#include "support/workdir.h"

namespace sweep_testing {

namespace {

run_result run(const std::string& program, const std::vector<std::string>& args)
{
    testing_support::CliResult c = testing_support::run_program_cli(program, args);
    run_result r;
    r.status = c.status;
    r.out = c.out;
    r.err = c.err;
    return r;
}

}  // namespace

run_result run_sweep_cli(const std::vector<std::string>& args)
{
    return run(KESTROLAN_SWEEP_BIN, args);
}

run_result run_kestrolan_cli(const std::vector<std::string>& args)
{
    return run(KESTROLAN_BIN, args);
}

// Empty parts are kept, so "a,,b" gives "a", "" and "b", and an empty line gives one empty part;
// column positions therefore hold.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = line.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(line.substr(from));
            return parts;
        }
        parts.push_back(line.substr(from, at - from));
        from = at + 1;
    }
}

// A newline is not stripped; text of blanks alone gives "".
std::string trim(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos)
        return "";
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

}  // namespace sweep_testing
