#ifndef KESTROLAN_TESTS_SITE_SITE_FIXTURE_H
#define KESTROLAN_TESTS_SITE_SITE_FIXTURE_H

#include <string>
#include <vector>

#include "support/workdir.h"

namespace site_testing {

// The example site of kestrolan-init --site (three boreholes: a small cut, a
// fill, a cut over 3 m) with the shipped tables, written into dir (created).
void write_example_site(const std::string& dir);

// Runs the built kestrolan-site in the current directory, no shell.
testing_support::CliResult run_site_cli(const std::vector<std::string>& args);

}  // namespace site_testing

#endif
