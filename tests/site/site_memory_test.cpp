#include <gtest/gtest.h>

#include <sys/resource.h>

#include "site/site_fixture.h"
#include "support/sanitizers.h"

namespace {

using namespace testing_support;
using namespace site_testing;

const auto kSmallAddressSpace = [] {
    struct rlimit limit = {24u << 20, 24u << 20};
    setrlimit(RLIMIT_AS, &limit);
};

// 150,000 calculations and a JSON of every level under a 24 MiB address
// space: the run says that the memory ran out, and leaves no file behind.
TEST(SiteOutOfMemory, EndsInAMessageWithNothingLeftBehind)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    ScopedWorkDir tmp;
    write_example_site("site");
    const std::vector<std::string> before = directory_entries(".");
    CliResult r = run_program_cli(
        KESTROLAN_SITE_BIN,
        {"-C", "site", "-j", "1", "--sides", "0.25,0.30,0.35,0.40,0.45,0.50,0.55,0.60,0.65,0.70",
         "--load", "900", "--lengths", "5:54.99:0.01", "--json", "out.json"},
        "", kSmallAddressSpace);
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find("kestrolan-site: not enough memory"), std::string::npos)
        << r.err.substr(0, 2000);
    EXPECT_EQ(directory_entries("."), before);
}

// Where the system gives fewer threads than -j asks for (here for want of
// address space for their stacks), the threads it gives do the work.
TEST(SiteOutOfMemory, FewerThreadsThanAskedForCalculateTheSame)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    ScopedWorkDir tmp;
    write_example_site("site");
    const std::vector<std::string> args = {"-C", "site", "-j", "64"};
    CliResult free_run = run_site_cli(args);
    CliResult limited = run_program_cli(KESTROLAN_SITE_BIN, args, "", kSmallAddressSpace);
    ASSERT_EQ(free_run.status, 0) << free_run.err;
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(limited.out, free_run.out);
}

// Threads under a limit of the address space calculate as one thread does,
// at its pace: the library cannot reserve a heap per thread there, and a
// thread that retried that at every allocation crawled (about 20 s of system
// time for what takes a tenth of a second). The CPU limit, fifty times what
// the run needs, ends such a crawl with SIGXCPU instead of keeping the suite.
TEST(SiteOutOfMemory, ThreadsUnderAnAddressLimitCalculateAtTheirPace)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    ScopedWorkDir tmp;
    write_example_site("site");
    const std::vector<std::string> args = {"-C", "site", "--sides", "0.30,0.35", "--load", "900",
                                           "--lengths", "5:54.99:0.01"};
    std::vector<std::string> threaded = args;
    threaded.insert(threaded.end(), {"-j", "3"});
    std::vector<std::string> alone = args;
    alone.insert(alone.end(), {"-j", "1"});
    CliResult free_run = run_site_cli(alone);
    CliResult limited = run_program_cli(KESTROLAN_SITE_BIN, threaded, "", [] {
        struct rlimit space = {80u << 20, 80u << 20};
        setrlimit(RLIMIT_AS, &space);
        struct rlimit cpu = {20, 30};
        setrlimit(RLIMIT_CPU, &cpu);
    });
    ASSERT_EQ(free_run.status, 0) << free_run.err;
    EXPECT_EQ(limited.status, 0) << limited.err;
    EXPECT_EQ(limited.out, free_run.out);
}

}  // namespace
