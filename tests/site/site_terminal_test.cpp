#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "site/site_fixture.h"
#include "support/terminal_run.h"

namespace {

using namespace testing_support;
using namespace site_testing;

const std::vector<std::string> kLongRun = {"-C", "site", "--load", "900", "--lengths",
                                           "5:16:0.01"};  // 3 x 1101 calculations

// Runs kestrolan-site on a terminal (its standard output to table.txt): pid
// and the terminal's master side.
pid_t start_site_on_terminal(const std::vector<std::string>& args, int& master)
{
    std::vector<std::string> argv = {KESTROLAN_SITE_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return start_on_terminal(argv, master, "table.txt");
}

// An interrupt while the boreholes are calculated (seen by the progress line
// on the terminal) stops the run; nothing is written, and once every thread
// has stopped the program dies by the signal. On one thread and on several.
class SiteInterrupt : public ::testing::TestWithParam<const char*> {};

TEST_P(SiteInterrupt, StopsTheRunAndWritesNothing)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    // Long enough that it is still calculating when the signal comes: 360,000
    // calculations.
    int master = -1;
    pid_t pid = start_site_on_terminal({"-C", "site", "-j", GetParam(), "--sides",
                                   "0.25,0.30,0.35,0.40,0.45,0.50,0.55,0.60,0.65,0.70,0.75,0.80",
                                   "--load", "900", "--lengths", "5:104.99:0.01", "--csv",
                                   "out.csv", "--workdirs", "wd"},
                                  master);
    ASSERT_GE(pid, 0);
    std::string terminal = read_terminal(master, "\rCalculating level ");
    ASSERT_NE(terminal.find("\rCalculating level "), std::string::npos) << terminal;
    kill(pid, SIGINT);
    terminal += read_terminal(master, "");
    close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << terminal;
    EXPECT_EQ(WTERMSIG(wstatus), SIGINT) << terminal;
    EXPECT_NE(terminal.find("kestrolan-site: interrupted; nothing written"), std::string::npos)
        << terminal;
    EXPECT_EQ(directory_entries("."), (std::vector<std::string>{"site", "table.txt"}));
    EXPECT_EQ(read_file("table.txt"), "");
}

INSTANTIATE_TEST_SUITE_P(Threads, SiteInterrupt, ::testing::Values("1", "4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("j") + info.param;
                         });

// On a terminal a long run shows its progress line on the error stream;
// standard output (here a file) holds only the table and the summary.
TEST(SiteProgress, ALineOnATerminalOnly)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    int master = -1;
    pid_t pid = start_site_on_terminal(kLongRun, master);
    ASSERT_GE(pid, 0);
    const std::string terminal = read_terminal(master, "");
    close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0) << terminal;
    EXPECT_NE(terminal.find("\rCalculating level 3303 of 3303 (100%)"), std::string::npos)
        << terminal;
    const std::string table = read_file("table.txt");
    EXPECT_EQ(table.find("Calculating"), std::string::npos);
    EXPECT_NE(table.find("3 of 3 boreholes calculated; load 900.00 kN"), std::string::npos);

    CliResult logged = run_site_cli(kLongRun);
    EXPECT_EQ(logged.status, 0);
    EXPECT_EQ(logged.err.find("Calculating"), std::string::npos) << logged.err;
    EXPECT_EQ(logged.out, table);
}

}  // namespace
