#include <gtest/gtest.h>

#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "init/site_example.h"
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

// A working directory deeper than a path may be long (PATH_MAX): every
// program works in it as kestrolan -c does, since no program forms its
// absolute name. Made by mkdir and chdir one level at a time, and removed the
// same way (no path of it can be given to the system whole).
class deep_directory {
public:
    deep_directory()
    {
        while (depth * (kName.size() + 1) <= PATH_MAX + kName.size()) {
            if (mkdir(kName.c_str(), 0755) != 0 || chdir(kName.c_str()) != 0)
                break;
            ++depth;
        }
    }
    ~deep_directory()
    {
        for (; depth > 0; --depth) {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(".", ec))
                fs::remove_all(entry.path().filename(), ec);
            if (chdir("..") != 0 || rmdir(kName.c_str()) != 0)
                break;
        }
    }
    deep_directory(const deep_directory&) = delete;
    deep_directory& operator=(const deep_directory&) = delete;

    // Deeper than any path may be long.
    bool deep_enough() const { return depth * (kName.size() + 1) > PATH_MAX; }

private:
    const std::string kName = std::string(200, 'd');
    std::size_t depth = 0;
};

struct deep_case {
    const char* what;
    const char* binary;
    std::vector<std::string> args;
    int status;
    std::string written;  // a file the run makes; "" for none
    std::string message;  // the error stream holds this
};

void PrintTo(const deep_case& c, std::ostream* os)
{
    *os << c.what;
}

class DeepWorkingDirectory : public ::testing::TestWithParam<deep_case> {};

TEST_P(DeepWorkingDirectory, WorksAsKestrolanDoes)
{
    const deep_case& c = GetParam();
    ScopedWorkDir dir;
    deep_directory deep;
    ASSERT_TRUE(deep.deep_enough());
    // The example site, written by relative names only.
    for (const init::site_file& f : init::example_site_inputs())
        write_file(f.path, f.text);
    copy_tables();
    fs::create_directory("sub");
    const CliResult r = run_program_cli(c.binary, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (!c.written.empty()) {
        EXPECT_TRUE(fs::exists(c.written)) << c.written;
    }
    const CliResult again = run_cli({"-c"});
    EXPECT_EQ(again.status, 0) << again.out;
}

const char* const kInputRefused = "names an input of the calculation; it is left as it is";

INSTANTIATE_TEST_SUITE_P(
    Programs, DeepWorkingDirectory,
    ::testing::Values(
        deep_case{"kestrolan", KESTROLAN_BIN, {"-c"}, 0, "dan/report.txt", ""},
        deep_case{"sweep_csv", KESTROLAN_SWEEP_BIN, {"--step", "5", "--csv", "x.csv"}, 0, "x.csv",
                  ""},
        deep_case{"sweep_in_a_directory", KESTROLAN_SWEEP_BIN,
                  {"--step", "5", "--json", "sub/x.json"}, 0, "sub/x.json", ""},
        deep_case{"sweep_two_names_of_one_file", KESTROLAN_SWEEP_BIN,
                  {"--csv", "x.csv", "--json", "./x.csv"}, 2, "",
                  "--csv x.csv and --json ./x.csv name the same file"},
        deep_case{"sweep_into_the_tables", KESTROLAN_SWEEP_BIN, {"--csv", "tables/x.csv"}, 2, "",
                  kInputRefused},
        deep_case{"report_json", KESTROLAN_REPORT_BIN, {"--json", "x.json"}, 0, "x.json", ""},
        deep_case{"report_with_a_working_directory", KESTROLAN_REPORT_BIN,
                  {"-C", "dan/..", "--json", "sub/y.json"}, 0, "sub/y.json", ""},
        deep_case{"report_onto_an_input", KESTROLAN_REPORT_BIN,
                  {"-C", "dan/..", "--json", "dan/geolvert.txt"}, 2, "", kInputRefused},
        deep_case{"site_csv", KESTROLAN_SITE_BIN, {"--csv", "s.csv"}, 0, "s.csv", ""},
        deep_case{"site_workdirs", KESTROLAN_SITE_BIN, {"-C", ".", "--workdirs", "sub/wd"}, 0,
                  "sub/wd", ""},
        deep_case{"init", KESTROLAN_INIT_BIN, {"new"}, 0, "new/tables/tabl6.txt", ""}));

// With -C, a relative output is reached through the start directory's
// descriptor; a message still names it as the user gave it, from where the
// program was started.
TEST(StartDirectory, MessagesNameOutputsAsGiven)
{
    ScopedWorkDir dir;
    site_testing::write_example_site("site");
    fs::create_directory("out");
    const CliResult r = run_program_cli(KESTROLAN_SITE_BIN, {"-C", "site", "--workdirs", "out/wd"},
                                        "", [] {
                                            // A write beyond the limit fails.
                                            signal(SIGXFSZ, SIG_IGN);
                                            struct rlimit lim = {200, 200};
                                            setrlimit(RLIMIT_FSIZE, &lim);
                                        });
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.find("/proc/"), std::string::npos) << r.err;
    // The file is named where the user will look for it, not in the staging.
    EXPECT_NE(r.err.find("kestrolan-site: cannot write out/wd/BH-1/dan/geolch1.txt: File too "
                         "large\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{});
}

}  // namespace
