// The report's temporary file in one process: several at once, removal when
// the object goes without being committed, and the signal dispositions it
// takes over only while its temporary file exists.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/report_file.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

void put(report_file& f, const std::string& text)
{
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f.stream()), text.size());
}

TEST(ReportFile, TwoAtOnceEachReachesItsReport)
{
    ScopedWorkDir dir;
    report_file a("a.txt");
    report_file b("b.txt");
    ASSERT_EQ(a.create(), 0);
    ASSERT_EQ(b.create(), 0);
    put(a, "first\n");
    put(b, "second\n");
    EXPECT_EQ(directory_entries(".").size(), 2u);  // the two temporary files
    ASSERT_EQ(b.commit(), 0);
    ASSERT_EQ(a.commit(), 0);
    EXPECT_EQ(read_file("a.txt"), "first\n");
    EXPECT_EQ(read_file("b.txt"), "second\n");
    EXPECT_EQ(directory_entries("."), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(ReportFile, UncommittedTemporaryGoesWithTheObject)
{
    ScopedWorkDir dir;
    write_file("report.txt", "old\n");
    {
        report_file f("report.txt");
        ASSERT_EQ(f.create(), 0);
        put(f, "half a report");
        EXPECT_EQ(directory_entries(".").size(), 2u);
    }
    EXPECT_EQ(directory_entries("."), std::vector<std::string>{"report.txt"});
    EXPECT_EQ(read_file("report.txt"), "old\n");
}

void (*handler_of(int sig))(int)
{
    struct sigaction now;
    sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

// An ignored SIGHUP (nohup) stays ignored; SIGTERM is taken over while the
// temporary file exists and given back afterwards; SIGXFSZ is ignored meanwhile.
TEST(ReportFile, SignalsTakenOverOnlyWhileWriting)
{
    ScopedWorkDir dir;
    void (*hup)(int) = signal(SIGHUP, SIG_IGN);
    void (*term)(int) = handler_of(SIGTERM);
    void (*xfsz)(int) = handler_of(SIGXFSZ);
    {
        report_file f("report.txt");
        ASSERT_EQ(f.create(), 0);
        EXPECT_EQ(handler_of(SIGHUP), SIG_IGN);
        EXPECT_NE(handler_of(SIGTERM), term);
        EXPECT_EQ(handler_of(SIGXFSZ), SIG_IGN);
        ASSERT_EQ(f.commit(), 0);
        EXPECT_EQ(handler_of(SIGTERM), term);
        EXPECT_EQ(handler_of(SIGXFSZ), xfsz);
    }
    EXPECT_EQ(handler_of(SIGHUP), SIG_IGN);
    signal(SIGHUP, hup);
}

volatile std::sig_atomic_t g_alarms = 0;
extern "C" void count_alarm(int)
{
    g_alarms = g_alarms + 1;
}

// A signal that the process handles itself is left to its handler while the
// report is written: a program running the calculation in-process (a fuzzer,
// whose SIGALRM is its watchdog) is never killed by its own alarm, and the
// write goes on to its end. SIGXFSZ handled by the program stays so as well.
TEST(ReportFile, SignalsTheProcessHandlesKeepTheirHandlers)
{
    ScopedWorkDir dir;
    void (*alrm)(int) = signal(SIGALRM, count_alarm);
    void (*xfsz)(int) = signal(SIGXFSZ, count_alarm);
    g_alarms = 0;
    {
        report_file f("report.txt");
        ASSERT_EQ(f.create(), 0);
        EXPECT_EQ(handler_of(SIGALRM), count_alarm);
        EXPECT_EQ(handler_of(SIGXFSZ), count_alarm);
        put(f, "a whole report\n");
        raise(SIGALRM);
        EXPECT_EQ(g_alarms, 1);
        ASSERT_EQ(f.commit(), 0);
    }
    EXPECT_EQ(read_file("report.txt"), "a whole report\n");
    EXPECT_EQ(handler_of(SIGALRM), count_alarm);
    EXPECT_EQ(handler_of(SIGXFSZ), count_alarm);
    signal(SIGALRM, alrm);
    signal(SIGXFSZ, xfsz);
}

}  // namespace
