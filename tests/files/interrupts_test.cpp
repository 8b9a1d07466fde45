#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "files/interrupts.h"
#include "support/traced_run.h"

// The recording of ending signals and the end by the signal recorded, each in
// a child process of its own (the handler is the process's).

namespace {

using testing_support::ending_signal;
using testing_support::ending_signals_to_test;

// Runs body in a child process without core files: the wait status.
int wait_status_of(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0) {
        struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

class RecordedSignal : public ::testing::TestWithParam<ending_signal> {};

// A recorded signal lets the program go on to clean up; at its end the
// process dies by that very signal, whatever status it meant to return.
TEST_P(RecordedSignal, EndsTheProcessByItAtTheEnd)
{
    const int sig = GetParam().number;
    const int status = wait_status_of([sig] {
        catch_interrupts();
        raise(sig);
        if (interrupt_signal() != sig)
            return 10;
        return end_by_recorded_signal(128 + sig) == 128 + sig ? 11 : 12;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), sig);
}

// One that the process was started with ignored is never recorded: the run
// ends with its own status.
TEST_P(RecordedSignal, StaysIgnoredWhenIgnoredFromTheStart)
{
    const int sig = GetParam().number;
    const int status = wait_status_of([sig] {
        signal(sig, SIG_IGN);
        catch_interrupts();
        raise(sig);
        if (interrupt_signal() != 0)
            return 10;
        return end_by_recorded_signal(3);
    });
    ASSERT_TRUE(WIFEXITED(status)) << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

volatile std::sig_atomic_t g_own_handler_calls = 0;
extern "C" void count_own_handler_call(int)
{
    g_own_handler_calls = g_own_handler_calls + 1;
}

// One that the process handles itself (a program that runs the calculation
// in-process, as a fuzzer does with its SIGALRM watchdog) keeps its handler:
// the handler sees the signal, nothing is recorded, the run ends with its
// own status.
TEST_P(RecordedSignal, KeepsTheProcesssOwnHandler)
{
    const int sig = GetParam().number;
    const int status = wait_status_of([sig] {
        signal(sig, count_own_handler_call);
        catch_interrupts();
        raise(sig);
        if (g_own_handler_calls != 1)
            return 10;
        if (interrupt_signal() != 0)
            return 11;
        return end_by_recorded_signal(3);
    });
    ASSERT_TRUE(WIFEXITED(status)) << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryEndingSignal, RecordedSignal,
                         ::testing::ValuesIn(ending_signals_to_test()),
                         [](const ::testing::TestParamInfo<ending_signal>& info) {
                             return std::string(info.param.name);
                         });

// No signal came: the program's own status.
TEST(NoRecordedSignal, GivesTheProgramsStatusBack)
{
    const int status = wait_status_of([] {
        catch_interrupts();
        return end_by_recorded_signal(7);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
