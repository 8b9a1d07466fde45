#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_fixture.h"
#include "support/workdir.h"

// No program writes over a file its calculation reads, however the output
// reaches it: a code table that is a link to a shared file, a hard link to a
// table, the report that value 5 names (an input of every companion), each
// through a link of its own. kestrolan -c refuses such a report before it
// deletes anything; a companion refuses such an output before it calculates.

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct program {
    const char* name;
    const char* binary;
    const char* option;  // the output's option; "" for kestrolan's report (value 5)
    bool site;           // runs in an example site rather than a working directory
};

const program kKestrolan{"kestrolan", KESTROLAN_BIN, "", false};
const program kSweep{"kestrolan-sweep", KESTROLAN_SWEEP_BIN, "--csv", false};
const program kReport{"kestrolan-report", KESTROLAN_REPORT_BIN, "--json", false};
const program kSite{"kestrolan-site", KESTROLAN_SITE_BIN, "--csv", true};

struct input_case {
    const char* what;
    program prog;
    const char* output;  // the path given as the output
    const char* guarded; // the file that must stay as it is
};

void PrintTo(const input_case& c, std::ostream* os)
{
    *os << c.prog.name << " " << c.what;
}

// The working directory (or the site) with its inputs reached in every way
// the cases take: tables/tabl2_f.txt a link to shared/tabl2_f.txt, a hard
// link shared/t7 to tables/tabl7.txt, a report and a link to it.
void lay_out(const program& p)
{
    if (p.site)
        site_testing::write_example_site(".");
    else
        copy_working_dir(".");
    fs::create_directory("shared");
    fs::rename("tables/tabl2_f.txt", "shared/tabl2_f.txt");
    fs::create_symlink("../shared/tabl2_f.txt", "tables/tabl2_f.txt");
    ASSERT_EQ(link("tables/tabl7.txt", "shared/t7"), 0);
    write_file("dan/report.txt", "the report of an earlier run\n");
    fs::create_symlink("dan/report.txt", "report-link.txt");
}

class OutputsNeverReplaceInputs : public ::testing::TestWithParam<input_case> {};

TEST_P(OutputsNeverReplaceInputs, RefusedAndLeftAsItIs)
{
    const input_case& c = GetParam();
    ScopedWorkDir dir;
    lay_out(c.prog);
    const std::string kept = read_file(c.guarded);
    ASSERT_FALSE(kept.empty());
    CliResult r;
    if (c.prog.option[0] == '\0') {
        set_input_value(5, c.output);
        r = run_program_cli(c.prog.binary, {"-c"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(std::string("ERROR: The report file ") + c.output +
                             " is an input file of the calculation; give the report another "
                             "name (value 5 of dan/inpdata.txt).\n"),
                  std::string::npos)
            << r.out;
    } else {
        r = run_program_cli(c.prog.binary, {c.prog.option, c.output});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string(c.prog.name) + ": " + c.prog.option + " " + c.output +
                             ": names an input of the calculation; it is left as it is\n"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(read_file(c.guarded), kept);
    EXPECT_TRUE(fs::is_symlink("tables/tabl2_f.txt"));
    // The working directory still calculates.
    set_input_value(5, "dan/report.txt");
    EXPECT_EQ(run_cli({"-c"}).status, 0);
}

std::vector<input_case> input_cases()
{
    std::vector<input_case> cases;
    for (const program& p : {kKestrolan, kSweep, kReport, kSite}) {
        cases.push_back({"table_through_a_link", p, "shared/tabl2_f.txt", "shared/tabl2_f.txt"});
        cases.push_back({"table_by_a_hard_link", p, "shared/t7", "tables/tabl7.txt"});
        cases.push_back({"table_by_its_link", p, "tables/tabl2_f.txt", "shared/tabl2_f.txt"});
    }
    // The report that value 5 names is an input of every companion.
    for (const program& p : {kSweep, kReport, kSite}) {
        cases.push_back({"the_report", p, "dan/report.txt", "dan/report.txt"});
        cases.push_back({"the_report_through_a_link", p, "report-link.txt", "dan/report.txt"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputsNeverReplaceInputs, ::testing::ValuesIn(input_cases()));

}  // namespace
