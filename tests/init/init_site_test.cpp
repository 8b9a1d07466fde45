/*
 * Makes an example site with kestrolan-init --site and runs the site and single-column programs on
 * it, then checks that a directory already holding a borehole list is refused. The expected file
 * texts come from example_site_inputs(), so the example can change without edits here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "init/site_example.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

CliResult run_init(const std::vector<std::string>& args)
{
    return run_program_cli(KESTROLAN_INIT_BIN, args);
}

TEST(InitSite, AnExampleSiteCalculatesAtOnce)
{
    ScopedWorkDir dir;
    CliResult made = run_init({"--site", "pier"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err.rfind("kestrolan-init: made pier an example site: dan/inpdata.txt, "
                             "dan/geolch1.txt, dan/geolvert.txt, boreholes.csv, boreholes/bh1.txt, "
                             "boreholes/bh2.txt, boreholes/bh3.txt, tables/ (the code tables from ",
                             0),
              0u)
        << made.err;
    for (const init::site_file& f : init::example_site_inputs())
        EXPECT_EQ(read_file("pier/" + f.path), f.text) << f.path;
    // Runs before the change of directory below, because pier is relative to the scratch
    // directory.
    CliResult site = run_program_cli(KESTROLAN_SITE_BIN, {"-C", "pier"});
    EXPECT_EQ(site.status, 0) << site.err;
    EXPECT_NE(site.out.find("3 of 3 boreholes calculated."), std::string::npos) << site.out;
    // The site's own design column still calculates with kestrolan -c.
    fs::current_path("pier");
    EXPECT_EQ(run_cli({"-c"}).status, 0);
}

TEST(InitSite, ASiteThatHoldsABoreholeListIsRefusedAndNothingIsWritten)
{
    ScopedWorkDir dir;
    write_file("pier/boreholes.csv", "mine\n");
    CliResult made = run_init({"--site", "pier"});
    EXPECT_EQ(made.status, 1);
    EXPECT_NE(made.err.find("pier already holds boreholes.csv"), std::string::npos) << made.err;
    // Comparing the whole listing also catches a stray dan/ or tables/, not just a replaced list.
    EXPECT_EQ(directory_entries("pier"), std::vector<std::string>{"boreholes.csv"});
    EXPECT_EQ(read_file("pier/boreholes.csv"), "mine\n");
}

}  // namespace
