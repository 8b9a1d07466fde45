#ifndef KESTROLAN_TESTS_SWEEP_SWEEP_FIXTURE_H
#define KESTROLAN_TESTS_SWEEP_SWEEP_FIXTURE_H

#include <string>
#include <vector>

#include "support/workdir.h"

namespace sweep_testing {

// Working directories for the sweep tests, built in the current directory:
// the shipped ones (tests/support) and the made ones below.
using testing_support::copy_working_dir;
using testing_support::shipped_working_dirs;

// Small bored-pile working directories made by the tests: a 0.8 m pile whose
// tip goes through loam into medium sand (bored sand), and a 1.0 m pile of
// type 3 in silty clay under a fine sand (bored clay).
void make_bored_sand();
void make_bored_clay();

// The input data file text with value n (counting value tokens from 1)
// replaced; written independently of the sweep's own rewriting.
std::string with_value(const std::string& input, int n, const std::string& value);

// The side table's last row of a report (the line above the closing rule of
// 175 dashes), its cells trimmed; empty when there is none.
std::vector<std::string> last_side_cells(const std::string& report);

// The number after a label in console text; NAN when the label is missing.
double number_after(const std::string& text, const std::string& label);

// The first line of the text that starts with start, without its line end;
// empty when there is none.
std::string line_starting(const std::string& text, const std::string& start);

// The rows of a CSV text as cells (no quoted field may hold a line end).
std::vector<std::vector<std::string>> csv_rows(const std::string& text);

}  // namespace sweep_testing

#endif
