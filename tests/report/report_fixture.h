#ifndef KESTROLAN_TESTS_REPORT_REPORT_FIXTURE_H
#define KESTROLAN_TESTS_REPORT_REPORT_FIXTURE_H

#include <map>
#include <string>
#include <vector>

#include "support/json_reader.h"
#include "support/workdir.h"

namespace report_testing {

// The shipped working directories: "." for the repository root's example,
// and every examples/NAME that has an input data file.
std::vector<std::string> shipped_dirs();
// A test name for one of them.
std::string case_name(const std::string& shipped);
// Copies a shipped working directory (its dan/ without the report, and the
// tables as files) into the directory dir, created.
void copy_shipped(const std::string& shipped, const std::string& dir);

// Every file under dir with its bytes (a link as "link to" its target), for
// a byte-for-byte comparison of a directory before and after a run.
std::map<std::string, std::string> snapshot(const std::string& dir);

// Runs the built kestrolan-report in the current directory.
testing_support::CliResult run_report_cli(const std::vector<std::string>& args);
// Runs kestrolan -c in dir.
testing_support::CliResult run_kestrolan_in(const std::string& dir);

// The rows of the side table of a KOI8-R report: lines of 22 cells whose first
// cell is an IGE number.
std::vector<std::vector<std::string>> side_rows(const std::string& report);
// The number after a label on the console; NAN when the label is missing.
double number_after(const std::string& text, const std::string& label);
std::size_t count_of(const std::string& text, const std::string& what);

// The JSON document in the file, a failed check where it does not read.
testing_support::json_value read_json_file(const std::string& path);

// The text with the first occurrence of from replaced (unchanged without one).
std::string replace_first(std::string text, const std::string& from, const std::string& to);
using testing_support::set_input_value;

}  // namespace report_testing

#endif
