/*
 * Writes the example site's input files and tables into a directory, and runs the site program for
 * the tests.
 */
#include "site/site_fixture.h"

#include <filesystem>

#include "init/site_example.h"

namespace site_testing {

namespace fs = std::filesystem;

void write_example_site(const std::string& dir)
{
    fs::create_directories(dir);
    const fs::path here = fs::current_path();
    // The writes below take no directory, so relative paths land in dir.
    fs::current_path(dir);
    for (const init::site_file& f : init::example_site_inputs())
        testing_support::write_file(f.path, f.text);
    testing_support::copy_tables();
    fs::current_path(here);
}

testing_support::CliResult run_site_cli(const std::vector<std::string>& args)
{
    return testing_support::run_program_cli(KESTROLAN_SITE_BIN, args);
}

}  // namespace site_testing
