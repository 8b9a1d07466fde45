#ifndef KESTROLAN_TESTS_SWEEP_SWEEP_CLI_H
#define KESTROLAN_TESTS_SWEEP_SWEEP_CLI_H

#include <string>
#include <vector>

#include "support/workdir.h"

namespace sweep_testing {

struct run_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built kestrolan-sweep (or, with kestrolan true, kestrolan) in the
// current directory with the given arguments, no shell, empty standard input.
run_result run_sweep_cli(const std::vector<std::string>& args);
run_result run_kestrolan_cli(const std::vector<std::string>& args);

// Splits text at line ends (no empty last line for a final line end).
using testing_support::lines_of;
// Splits a line at a separator.
std::vector<std::string> split(const std::string& line, char separator);
std::string trim(const std::string& s);

}  // namespace sweep_testing

#endif
