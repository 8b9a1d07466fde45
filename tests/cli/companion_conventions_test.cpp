/*
 * Runs the companion programs and compares their exit status, standard output, error stream and
 * what they leave on disk. Rows of convention_case feed one parameterized test, which runs each in
 * a new copy of the example; a last test has its own table and runs under a file size limit.
 * Status 0 stands for success, 2 for a refused command line or path, 1 for a failed write. The
 * directory is listed before the run, so that a second listing shows whether a failed run added or
 * removed an entry.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/workdir.h"

// The conventions every companion program keeps alike, tried on each of them
// with the same kind of command line.

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The name also begins the program's error messages and is part of its version and usage lines, so
// it must be spelled as the program prints it.
struct companion {
    const char* name;
    const char* binary;
};

const companion kSweep{"kestrolan-sweep", KESTROLAN_SWEEP_BIN};
const companion kReport{"kestrolan-report", KESTROLAN_REPORT_BIN};
const companion kInit{"kestrolan-init", KESTROLAN_INIT_BIN};

struct convention_case {
    const char* what;
    companion program;
    std::vector<std::string> args;
    int status;
    std::string out;  // standard output begins with this; "" for nothing at all
    std::string err;  // the error stream, in full, after "PROGRAM: "; "" for nothing
};

void PrintTo(const convention_case& c, std::ostream* os)
{
    *os << c.program.name << " " << c.what;
}

// The leading newline ends the message this is added to, so such rows give their message without
// one; the rows of RefusedPaths expect no hint and carry their own newline.
std::string try_help(const companion& p)
{
    return std::string("\nTry '") + p.name + " --help'.\n";
}

class CompanionConventions : public ::testing::TestWithParam<convention_case> {};

// Run in a copy of the root example; a refused run leaves it as it was.
TEST_P(CompanionConventions, SameStatusAndStreams)
{
    const convention_case& c = GetParam();
    ScopedWorkDir dir;
    copy_working_dir(".");
    const std::vector<std::string> before = directory_entries(".");
    const std::string input = read_file("dan/inpdata.txt");
    CliResult r = run_program_cli(c.program.binary, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty out needs its own branch: comparing the first 0 characters would pass whatever the
    // program printed. In the other branch substr returns what there is, so output that is too
    // short simply fails the comparison.
    if (c.out.empty())
        EXPECT_EQ(r.out, "");
    else
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out);
    // The error stream is compared whole, so an extra line fails the row. For kInit with --bogus
    // it must read "kestrolan-init: unknown option '--bogus'" and then the hint.
    EXPECT_EQ(r.err, c.err.empty() ? "" : std::string(c.program.name) + ": " + c.err);
    if (c.status != 0) {
        EXPECT_EQ(directory_entries("."), before);
        // Some rows name this very file as the output, so its contents are checked as well as the
        // listing.
        EXPECT_EQ(read_file("dan/inpdata.txt"), input);
    }
}

std::vector<convention_case> version_and_help()
{
    std::vector<convention_case> cases;
    // Three programs with two spellings each of version and help give 12 cases.
    for (const companion& p : {kSweep, kReport, kInit}) {
        const std::string version = std::string(p.name) + " (Kestrolan) 4.01 beta\n";
        for (const char* v : {"-V", "--version"})
            cases.push_back({v, p, {v}, 0, version, ""});
        // Only the start of the usage text is fixed, since out is compared as a prefix; the
        // trailing space makes sure that the name ends there.
        const std::string usage = std::string("Usage: ") + p.name + " ";
        for (const char* h : {"-h", "--help"})
            cases.push_back({h, p, {h}, 0, usage, ""});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(VersionAndHelp, CompanionConventions,
                         ::testing::ValuesIn(version_and_help()));

INSTANTIATE_TEST_SUITE_P(
    RefusedCommandLines, CompanionConventions,
    ::testing::Values(
        // A value that begins with "--" is the next option, never a file name.
        convention_case{"value_is_an_option", kSweep, {"--csv", "--svg", "out.svg"}, 2, "",
                        "option --csv needs a value" + try_help(kSweep)},
        convention_case{"value_is_an_option", kReport, {"--html", "--json", "out.json"}, 2, "",
                        "option --html needs a value" + try_help(kReport)},
        convention_case{"joined_value_is_an_option", kReport, {"--html=--json"}, 2, "",
                        "option --html needs a value" + try_help(kReport)},
        convention_case{"unknown_option", kSweep, {"--bogus"}, 2, "",
                        "unknown option '--bogus'" + try_help(kSweep)},
        convention_case{"unknown_option", kReport, {"--bogus"}, 2, "",
                        "unknown option '--bogus'" + try_help(kReport)},
        convention_case{"unknown_option", kInit, {"--bogus"}, 2, "",
                        "unknown option '--bogus'" + try_help(kInit)},
        convention_case{"option_twice", kSweep, {"-C", ".", "-C", "."}, 2, "",
                        "option -C given twice" + try_help(kSweep)},
        convention_case{"option_twice", kReport, {"-C", ".", "-C", ".", "--json", "-"}, 2, "",
                        "option -C given twice" + try_help(kReport)},
        // '-' is standard output, never a directory to make.
        convention_case{"dash_as_directory", kInit, {"-"}, 2, "",
                        "'-' is no directory name; for a directory named -, write ./-" +
                            try_help(kInit)}));

// The options in these rows are well formed and a path is what stops the run, so the refusal has
// to come before any output is made.
INSTANTIATE_TEST_SUITE_P(
    RefusedPaths, CompanionConventions,
    ::testing::Values(
        convention_case{"no_working_directory", kSweep, {"-C", "/nope"}, 2, "",
                        "cannot work in the directory /nope: No such file or directory\n"},
        convention_case{"no_working_directory", kReport, {"-C", "/nope", "--json", "x.json"}, 2,
                        "", "cannot work in the directory /nope: No such file or directory\n"},
        convention_case{"output_names_an_input", kSweep, {"--csv", "dan/inpdata.txt"}, 2, "",
                        "--csv dan/inpdata.txt: names an input of the calculation; it is left "
                        "as it is\n"},
        convention_case{"output_names_an_input", kReport, {"--json", "dan/inpdata.txt"}, 2, "",
                        "--json dan/inpdata.txt: names an input of the calculation; it is left "
                        "as it is\n"},
        convention_case{"output_in_a_missing_directory", kSweep, {"--csv", "nowhere/x.csv"}, 2,
                        "", "--csv nowhere/x.csv: the directory nowhere does not exist\n"},
        convention_case{"output_in_a_missing_directory", kReport, {"--json", "nowhere/x.json"},
                        2, "", "--json nowhere/x.json: the directory nowhere does not exist\n"},
        convention_case{"output_is_a_directory", kSweep, {"--csv", "dan"}, 2, "",
                        "--csv dan: is a directory\n"},
        convention_case{"output_is_a_directory", kReport, {"--json", "dan"}, 2, "",
                        "--json dan: is a directory\n"}));

// Beyond the file size limit (ulimit -f) a write fails with a message and
// status 1, in every companion, to a file output and to standard output: the
// signal of the limit does not end the run, and no temporary file is left.
TEST(CompanionConventions, TheFileSizeLimitIsAFailedWrite)
{
    // The limit is in bytes. The message is only the start of the error: the init row stops at
    // site/tables/, which leaves open the table that goes over the limit first.
    struct {
        companion program;
        std::vector<std::string> args;
        rlim_t limit;
        std::string message;
    } cases[] = {
        {kSweep, {"--step", "2", "--svg", "plot.svg"}, 4000,
         "kestrolan-sweep: cannot write plot.svg: File too large\n"},
        {kReport, {"--html", "page.html"}, 4000,
         "kestrolan-report: cannot write page.html: File too large\n"},
        {kInit, {"site"}, 500, "kestrolan-init: cannot write site/tables/"},
        // Standard output redirected to a file is held to the same limit.
        {kSweep, {"--step", "2"}, 200, "kestrolan-sweep: cannot write to standard output: "},
        {kReport, {"--text", "-"}, 4000,
         "kestrolan-report: cannot write --text output to standard output: "},
    };
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        copy_working_dir(".");
        const std::vector<std::string> before = directory_entries(".");
        const rlim_t limit = c.limit;
        CliResult r = run_program_cli(c.program.binary, c.args, "", [limit] {
            struct rlimit lim = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &lim);
        });
        EXPECT_EQ(r.status, 1) << c.program.name << ": " << r.err;
        // A search with rfind from position 0 can match only at the start, so this asks whether
        // the error begins with the message.
        EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
        // Three of the messages stop before the system's reason, so the reason is looked for
        // separately.
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(directory_entries("."), before) << c.program.name;
    }
}

}  // namespace
