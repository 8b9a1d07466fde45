#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "site/site_fixture.h"

namespace {

using namespace testing_support;
using namespace site_testing;

const std::vector<std::string> kLongRun = {"-C", "site", "--load", "900", "--lengths",
                                           "5:16:0.01"};  // 3 x 1101 calculations

// On a terminal a long run shows its progress line on the error stream;
// standard output (here a file) holds only the table and the summary.
TEST(SiteProgress, ALineOnATerminalOnly)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    std::vector<std::string> strings = {KESTROLAN_SITE_BIN};
    strings.insert(strings.end(), kLongRun.begin(), kLongRun.end());
    std::vector<char*> argv;
    for (std::string& a : strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int out = open("table.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string terminal;
    char buf[4096];
    for (;;) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break;  // EIO once the program has ended and closed the terminal
        terminal.append(buf, n);
    }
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
