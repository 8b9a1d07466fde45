// How a run of a companion program ends when it does not end by itself: an
// ending signal in the middle of writing an output, a reader of its standard
// output that has gone, and a shell loop over it stopped by one Ctrl-C.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_fixture.h"
#include "support/closed_pipe.h"
#include "support/exec_args.h"
#include "support/sanitizers.h"
#include "support/traced_run.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const char* const kOld = "the old contents\n";

// A run whose output file (kept with the old contents) is being written when
// it is stopped; the output must come out of any end untouched or whole.
struct writing_case {
    const char* name;
    std::vector<std::string> argv;
    std::function<void()> lay_out;
    const char* output;  // the file that holds kOld before the run ("" none)
    const char* made;    // what the run makes, never to be left cut ("" none)
};

void PrintTo(const writing_case& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<writing_case> writing_cases()
{
    const auto root_example = [] {
        copy_working_dir(".");
        write_file("out.csv", kOld);
    };
    return {
        {"sweep", {KESTROLAN_SWEEP_BIN, "--step", "2", "--csv", "out.csv"}, root_example, "out.csv",
         ""},
        {"report", {KESTROLAN_REPORT_BIN, "--json", "x.json", "--html", "out.csv"}, root_example,
         "out.csv", "x.json"},
        // The working directories are a directory tree put in place whole.
        {"site",
         {KESTROLAN_SITE_BIN, "-C", "site", "-j", "3", "--workdirs", "wd", "--csv", "out.csv"},
         [] {
             site_testing::write_example_site("site");
             write_file("out.csv", kOld);
         },
         "out.csv", "wd"},
        // A new working directory is removed whole, the directories it made too.
        {"init", {KESTROLAN_INIT_BIN, "new/site"}, [] {}, "", "new"},
    };
}

struct signal_case {
    writing_case run;
    ending_signal sig;
};

void PrintTo(const signal_case& c, std::ostream* os)
{
    *os << c.run.name << " " << c.sig.name;
}

std::vector<signal_case> signal_cases()
{
    std::vector<signal_case> cases;
    for (const writing_case& w : writing_cases())
        for (const ending_signal& s : ending_signals_to_test())
            cases.push_back({w, s});
    return cases;
}

bool writes_a_temporary()
{
    return !hidden_entries(".").empty();
}

class CompanionSignal : public ::testing::TestWithParam<signal_case> {};

// Stopped with its first temporary file or directory on the disk and then
// signalled, the program removes what it wrote, leaves the old output as it
// was, and dies by the signal itself, so that whoever started it (a shell
// loop) stops too.
TEST_P(CompanionSignal, CleansUpAndDiesByTheSignal)
{
    const signal_case& c = GetParam();
    ScopedWorkDir dir;
    c.run.lay_out();
    const pid_t pid = stopped_when(c.run.argv, writes_a_temporary);
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before a temporary file was seen";
    const int status = signalled_end(pid, c.sig.number);
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.sig.number);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    if (*c.run.output) {
        EXPECT_EQ(read_file(c.run.output), kOld);
    }
    if (*c.run.made) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(c.run.made))) << c.run.made;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEndingSignal, CompanionSignal, ::testing::ValuesIn(signal_cases()),
                         [](const ::testing::TestParamInfo<signal_case>& info) {
                             return std::string(info.param.run.name) + "_" + info.param.sig.name;
                         });

// A run stopped just after it made a given file inside its staged directory,
// while it writes that file's bytes.
struct staged_file_case {
    const char* name;
    std::vector<std::string> argv;
    std::function<void()> lay_out;
    const char* file;  // the file's path inside the staging
    const char* made;  // the directory the run makes
};

void PrintTo(const staged_file_case& c, std::ostream* os)
{
    *os << c.name;
}

// A file whose path ends in file inside a hidden directory (a staging).
bool made_in_a_staging(const std::string& file)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string p = it->path().string();
        if (p.find("/.") != std::string::npos && p.size() > file.size() &&
            p.compare(p.size() - file.size(), file.size(), file) == 0)
            return true;
    }
    return false;
}

class StagedFileSignal : public ::testing::TestWithParam<staged_file_case> {};

// The file the signal finds half written goes with the rest of the staging:
// nothing is left, the directory asked for is not there.
TEST_P(StagedFileSignal, LeavesNothingOfTheStaging)
{
    const staged_file_case& c = GetParam();
    ScopedWorkDir dir;
    c.lay_out();
    const std::string file = c.file;
    const pid_t pid = stopped_when(c.argv, [&file] { return made_in_a_staging(file); });
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before " << c.file << " was made";
    const int status = signalled_end(pid, SIGTERM);
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.made))) << c.made;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StagedFileSignal,
    ::testing::Values(
        // Each borehole's input is written, not copied, into its folder.
        staged_file_case{"site_input",
                         {KESTROLAN_SITE_BIN, "-j", "1", "--workdirs", "wd"},
                         [] { site_testing::write_example_site("."); },
                         "/BH-2/dan/inpdata.txt", "wd"},
        staged_file_case{"site_soil_copy",
                         {KESTROLAN_SITE_BIN, "-j", "2", "--workdirs", "wd"},
                         [] { site_testing::write_example_site("."); },
                         "/BH-1/dan/geolch1.txt", "wd"},
        staged_file_case{"init_table", {KESTROLAN_INIT_BIN, "new"}, [] {}, "/tabl6.txt", "new"}),
    [](const ::testing::TestParamInfo<staged_file_case>& info) {
        return std::string(info.param.name);
    });

class CompanionIgnoredSignal : public ::testing::TestWithParam<writing_case> {};

// A signal that the program was started with ignored (nohup) stays ignored:
// the run goes on to its end as if none had come.
TEST_P(CompanionIgnoredSignal, TheRunGoesOn)
{
    const writing_case& c = GetParam();
    ScopedWorkDir dir;
    c.lay_out();
    const pid_t pid =
        stopped_when(c.argv, writes_a_temporary, [] { signal(SIGHUP, SIG_IGN); });
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before a temporary file was seen";
    const int status = signalled_end(pid, SIGHUP);
    ASSERT_TRUE(WIFEXITED(status)) << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    if (*c.output) {
        EXPECT_NE(read_file(c.output), kOld);
    }
    if (*c.made) {
        EXPECT_TRUE(fs::exists(c.made)) << c.made;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CompanionIgnoredSignal, ::testing::ValuesIn(writing_cases()),
                         [](const ::testing::TestParamInfo<writing_case>& info) {
                             return std::string(info.param.name);
                         });

// ---- an input that never comes -------------------------------------------------

// A run one of whose inputs is a named pipe: its writer (the test) opens it
// and says nothing, so the run waits for the input's bytes when it is stopped.
struct waiting_case {
    const char* name;
    std::vector<std::string> argv;
    std::function<void()> lay_out;
    const char* pipe;  // the input replaced by a named pipe
    ending_signal sig;
};

void PrintTo(const waiting_case& c, std::ostream* os)
{
    *os << c.name;
}

// Starts the program in the current directory, its standard streams on
// /dev/null and without core files: its pid.
pid_t start_quietly(const std::vector<std::string>& argv)
{
    const exec_args command(argv);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        execv(command.program(), command.argv());
        _exit(127);
    }
    return pid;
}

class WaitingForAnInput : public ::testing::TestWithParam<waiting_case> {};

// Stopped while it waits for an input that may never come (a named pipe
// whose writer is silent), in whichever thread the wait is, the program ends
// by the signal as it would at any other moment, and leaves nothing behind;
// it does not wait on for the input.
TEST_P(WaitingForAnInput, EndsByTheSignal)
{
    const waiting_case& c = GetParam();
    ScopedWorkDir dir;
    c.lay_out();
    write_file("out.csv", kOld);
    fs::remove(c.pipe);
    ASSERT_EQ(mkfifo(c.pipe, 0644), 0);
    const pid_t pid = start_quietly(c.argv);
    // Returns once the program has opened the pipe to read it.
    const int writer = open(c.pipe, O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    kill(pid, c.sig.number);
    int status = 0;
    waitpid(pid, &status, 0);
    close(writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.sig.number);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    EXPECT_EQ(read_file("out.csv"), kOld);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WaitingForAnInput,
    ::testing::Values(
        waiting_case{"kestrolan_soil", {KESTROLAN_BIN, "-c"}, [] { copy_working_dir("."); },
                     "dan/geolch1.txt", {SIGTERM, "SIGTERM"}},
        waiting_case{"sweep_soil", {KESTROLAN_SWEEP_BIN, "--step", "2", "--csv", "out.csv"},
                     [] { copy_working_dir("."); }, "dan/geolch1.txt", {SIGTERM, "SIGTERM"}},
        waiting_case{"sweep_table", {KESTROLAN_SWEEP_BIN, "--step", "2", "--csv", "out.csv"},
                     [] { copy_working_dir("."); }, "tables/tabl2_f.txt", {SIGINT, "SIGINT"}},
        waiting_case{"report_input", {KESTROLAN_REPORT_BIN, "--json", "out.csv"},
                     [] { copy_working_dir("."); }, "dan/inpdata.txt", {SIGHUP, "SIGHUP"}},
        waiting_case{"site_one_thread_soil",
                     {KESTROLAN_SITE_BIN, "-j", "1", "--csv", "out.csv"},
                     [] { site_testing::write_example_site("."); }, "dan/geolch1.txt",
                     {SIGTERM, "SIGTERM"}},
        waiting_case{"site_threads_table",
                     {KESTROLAN_SITE_BIN, "-j", "3", "--workdirs", "wd", "--csv", "out.csv"},
                     [] { site_testing::write_example_site("."); }, "tables/tabl2_f.txt",
                     {SIGTERM, "SIGTERM"}}),
    [](const ::testing::TestParamInfo<waiting_case>& info) {
        return std::string(info.param.name);
    });

// ---- a reader that has gone ------------------------------------------------------

struct pipe_case {
    const char* name;
    std::vector<std::string> argv;
    std::function<void()> lay_out;
    // What the program says on its error stream before it writes to standard
    // output (where the data go to standard output, the summary goes there).
    std::string err;
    // out.csv is written before standard output: it is then whole, as a run
    // that ends by itself writes it.
    bool written_first;
};

void PrintTo(const pipe_case& c, std::ostream* os)
{
    *os << c.name;
}

class ClosedPipe : public ::testing::TestWithParam<pipe_case> {};

// As a tool in a pipe does, the program dies by SIGPIPE without a word once
// the reader of its standard output has gone; what it was writing is
// removed, and an output file it had not yet written holds its old contents.
TEST_P(ClosedPipe, DiesSilentlyBySigpipe)
{
    const pipe_case& c = GetParam();
    ScopedWorkDir dir;
    c.lay_out();
    std::string whole = kOld;
    if (c.written_first) {
        ASSERT_EQ(run_program_cli(c.argv[0], {c.argv.begin() + 1, c.argv.end()}).status, 0);
        whole = read_file("out.csv");
    }
    write_file("out.csv", kOld);
    const pipe_run r = run_into_closed_pipe(c.argv);
    ASSERT_TRUE(WIFSIGNALED(r.status)) << (WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1)
                                       << r.err;
    EXPECT_EQ(WTERMSIG(r.status), SIGPIPE);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    EXPECT_EQ(read_file("out.csv"), whole);
}

const auto kRootExample = [] { copy_working_dir("."); };
const auto kExampleSite = [] { site_testing::write_example_site("site"); };
// The example site's table, on the error stream when the data go to standard output.
const char* const kSiteTable =
    "Borehole  Section    Fd SNiP  N SNiP  Fd Coulomb  N Coulomb\n"
    "                          kN      kN          kN         kN\n"
    "BH-1      0.35x0.35  1316.42  940.30     1266.13     904.38\n"
    "BH-2      0.35x0.35  1172.17  837.26     1094.71     781.94\n"
    "BH-3      0.35x0.35   904.80  646.29      720.19     514.42\n"
    "3 of 3 boreholes calculated.\n"
    "Section 0.35x0.35: lowest N by SNiP 646.29 kN at BH-3; lowest N by Coulomb 514.42 kN at "
    "BH-3.\n";

INSTANTIATE_TEST_SUITE_P(
    Programs, ClosedPipe,
    ::testing::Values(
        pipe_case{"sweep_table", {KESTROLAN_SWEEP_BIN, "--step", "2", "--csv", "out.csv"},
                  kRootExample, "", false},
        pipe_case{"sweep_csv", {KESTROLAN_SWEEP_BIN, "--step", "2", "--csv", "-", "--svg", "out.csv"},
                  kRootExample, "4 of 4 levels calculated.\n", false},
        pipe_case{"report", {KESTROLAN_REPORT_BIN, "--text", "-", "--json", "out.csv"},
                  kRootExample, "", false},
        pipe_case{"site", {KESTROLAN_SITE_BIN, "-C", "site", "--csv", "out.csv"}, kExampleSite, "",
                  false},
        pipe_case{"site_json", {KESTROLAN_SITE_BIN, "-C", "site", "--json", "-", "--csv", "out.csv"},
                  kExampleSite, kSiteTable, true},
        pipe_case{"init_help", {KESTROLAN_INIT_BIN, "--help"}, [] {}, "", false},
        pipe_case{"sweep_help", {KESTROLAN_SWEEP_BIN, "--help"}, [] {}, "", false}),
    [](const ::testing::TestParamInfo<pipe_case>& info) { return std::string(info.param.name); });

// Started with SIGPIPE ignored, the program sees a failed write instead, and
// says so: status 1, nothing left.
TEST(ClosedPipe, IgnoredSigpipeIsAFailedWrite)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    const pipe_run r = run_into_closed_pipe({KESTROLAN_SWEEP_BIN, "--step", "2"},
                                            [] { signal(SIGPIPE, SIG_IGN); });
    ASSERT_TRUE(WIFEXITED(r.status)) << WTERMSIG(r.status);
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(r.err, "kestrolan-sweep: cannot write to standard output: Broken pipe\n");
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
}

// ---- the file size limit -------------------------------------------------------

// Standard output redirected to a file is held to the file size limit as an
// output file is (the other companions are tried with the companion
// conventions): a message, status 1, nothing left.
TEST(CompanionFileSizeLimit, SiteTableOnStandardOutput)
{
    ScopedWorkDir dir;
    site_testing::write_example_site("site");
    const std::vector<std::string> before = directory_entries(".");
    CliResult r = run_program_cli(KESTROLAN_SITE_BIN,
                                  {"-C", "site", "--lengths", "5:16:0.01", "--load", "900"}, "", [] {
                                      struct rlimit lim = {1024, 1024};
                                      setrlimit(RLIMIT_FSIZE, &lim);
                                  });
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "kestrolan-site: cannot write to standard output: File too large\n");
    EXPECT_EQ(directory_entries("."), before);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
}

// ---- out of memory ------------------------------------------------------------

// A 2 km pile in thin elements, with tip blocks: far more than 64 MiB to
// calculate and to show (the root example otherwise).
void lay_out_huge_pile()
{
    copy_working_dir(".");
    write_file("dan/geolvert.txt", "{\n1 997.5\n2 -1000.5\n}\n");
    set_input_value(9, "0.0100001");
    set_input_value(10, "995.0");
    set_input_value(11, "-999.9");
    set_input_value(12, "999.99");
    set_input_value(13, "999.99");
}

// The root example on a column of 300,000 thin layers: some 20 MiB of
// records that any program must hold to calculate on it.
void lay_out_many_layers()
{
    copy_working_dir(".");
    std::string column = "{\n";
    for (int i = 0; i < 300000; ++i)
        column += std::to_string(1 + i % 3) + " " + std::to_string(146.5 - 0.0002 * i) + "\n";
    write_file("dan/geolvert.txt", column + "3 -100.0\n}\n");
}

struct memory_case {
    const char* name;
    const char* binary;
    std::vector<std::string> args;
    std::function<void()> lay_out;
    rlim_t address_space;
    std::string message;  // the error stream ends with this line
};

void PrintTo(const memory_case& c, std::ostream* os)
{
    *os << c.name;
}

class CompanionOutOfMemory : public ::testing::TestWithParam<memory_case> {};

// Under a limit of its address space the program says that the memory ran
// out, in one line, and fails; nothing it was writing is left behind.
TEST_P(CompanionOutOfMemory, EndsInAMessageWithNothingLeftBehind)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const memory_case& c = GetParam();
    ScopedWorkDir dir;
    c.lay_out();
    fs::create_directory("out");
    const rlim_t limit = c.address_space;
    CliResult r = run_program_cli(c.binary, c.args, "", [limit] {
        struct rlimit lim = {limit, limit};
        setrlimit(RLIMIT_AS, &lim);
    });
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 2000);
    const std::size_t at = r.err.rfind('\n', r.err.size() - 2);
    EXPECT_EQ(r.err.substr(at == std::string::npos ? 0 : at + 1), c.message)
        << r.err.substr(0, 2000);
    EXPECT_EQ(hidden_entries("."), std::vector<std::string>{});
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompanionOutOfMemory,
    ::testing::Values(
        memory_case{"report_text", KESTROLAN_REPORT_BIN, {"--text", "out/r.txt"}, lay_out_huge_pile,
                    64u << 20,
                    "kestrolan-report: not enough memory for the calculation and its outputs; the "
                    "outputs not yet written are left as they were\n"},
        memory_case{"report_html", KESTROLAN_REPORT_BIN,
                    {"--json", "out/r.json", "--html", "out/r.html"}, lay_out_huge_pile, 64u << 20,
                    "kestrolan-report: not enough memory for the calculation and its outputs; the "
                    "outputs not yet written are left as they were\n"},
        memory_case{"sweep", KESTROLAN_SWEEP_BIN, {"--step", "2", "--csv", "out/s.csv"},
                    lay_out_many_layers, 16u << 20,
                    "kestrolan-sweep: not enough memory for the sweep and its outputs; the "
                    "outputs not yet written are left as they were\n"}),
    [](const ::testing::TestParamInfo<memory_case>& info) { return std::string(info.param.name); });

}  // namespace
