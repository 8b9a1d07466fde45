#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_fixture.h"
#include "support/workdir.h"

// Every output may take the longest name the file system allows (255 bytes):
// the temporary file or staged directory beside it has a name of fixed length,
// whatever the output is called, and nothing of it is left.

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// kestrolan's input data file holds a value of at most 254 bytes.
const std::string kLongest(255, 'n');
const std::string kLongestValue(254, 'r');

struct long_name_case {
    const char* what;
    const char* binary;
    bool site;
    std::vector<std::string> args;
    std::string output;
};

void PrintTo(const long_name_case& c, std::ostream* os)
{
    *os << c.what;
}

class LongestNames : public ::testing::TestWithParam<long_name_case> {};

TEST_P(LongestNames, AreWrittenAndLeaveNothingElse)
{
    const long_name_case& c = GetParam();
    ScopedWorkDir dir;
    if (c.site)
        site_testing::write_example_site(".");
    else
        copy_working_dir(".");
    if (c.args.empty())
        set_input_value(5, c.output);
    std::vector<std::string> before = directory_entries(".");
    const CliResult r = run_program_cli(c.binary, c.args.empty() ? std::vector<std::string>{"-c"}
                                                                 : c.args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    before.push_back(c.output);
    std::sort(before.begin(), before.end());
    EXPECT_EQ(directory_entries("."), before);
    EXPECT_TRUE(fs::exists(c.output));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LongestNames,
    ::testing::Values(
        long_name_case{"kestrolan_report", KESTROLAN_BIN, false, {}, kLongestValue},
        long_name_case{"sweep_csv", KESTROLAN_SWEEP_BIN, false, {"--step", "5", "--csv", kLongest},
                       kLongest},
        long_name_case{"report_html", KESTROLAN_REPORT_BIN, false, {"--html", kLongest}, kLongest},
        long_name_case{"site_json", KESTROLAN_SITE_BIN, true, {"--json", kLongest}, kLongest},
        long_name_case{"site_workdirs", KESTROLAN_SITE_BIN, true, {"--workdirs", kLongest},
                       kLongest},
        long_name_case{"init_directory", KESTROLAN_INIT_BIN, false, {kLongest}, kLongest}));

}  // namespace
