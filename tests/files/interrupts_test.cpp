#include <gtest/gtest.h>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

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

// ---- a signal at the very moment its action changes -------------------------

const int kNotTraceable = -1;

// True at the entry of a system call that sets the action of sig.
bool sets_action_of(pid_t pid, int sig)
{
    struct __ptrace_syscall_info info;
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0)
        return false;
    return info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_rt_sigaction &&
           info.entry.args[0] == static_cast<__uint64_t>(sig) && info.entry.args[1] != 0;
}

// Runs body in a traced child and sends it sig right after each system call
// that set the action of sig, before the child runs a further instruction,
// so the signal meets every action the child ever has for it, however
// briefly. The wait status (kNotTraceable where tracing is not allowed);
// sent counts the signals sent.
int status_with_signal_at_each_change(int sig, const std::function<int()>& body, int& sent)
{
    pid_t pid = fork();
    if (pid == 0) {
        struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(126);
        raise(SIGSTOP);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status))
        return kNotTraceable;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    bool entered = false;  // the stops alternate: entry, exit
    bool changes = false;
    int pass = 0;          // its own SIGSTOP above is not passed on
    while (ptrace(PTRACE_SYSCALL, pid, nullptr, pass) == 0 && waitpid(pid, &status, 0) == pid &&
           WIFSTOPPED(status)) {
        pass = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status);
            continue;
        }
        entered = !entered;
        if (entered) {
            changes = sets_action_of(pid, sig);
        } else if (changes) {
            kill(pid, sig);
            ++sent;
        }
    }
    return status;
}

enum taking_over { by_a_guard, by_catching };

struct own_handler_case {
    ending_signal signal;
    taking_over how;
};

void PrintTo(const own_handler_case& c, std::ostream* os)
{
    *os << c.signal.name << (c.how == by_a_guard ? " taken by a guard" : " caught");
}

std::vector<own_handler_case> own_handler_cases()
{
    std::vector<ending_signal> signals = ending_signals_to_test();
    signals.push_back({SIGXFSZ, "SIGXFSZ"});
    std::vector<own_handler_case> cases;
    for (const ending_signal& s : signals)
        for (taking_over how : {by_a_guard, by_catching})
            cases.push_back({s, how});
    return cases;
}

class OwnHandlerAtEveryMoment : public ::testing::TestWithParam<own_handler_case> {};

// A process that runs the calculation in-process and handles a signal
// itself gets every one of those signals in its own handler, also one that
// comes while the guards of the temporary files (three in a row) or the
// companions' recording look at the signal's action: none is ever recorded,
// none ends the process.
TEST_P(OwnHandlerAtEveryMoment, GetsEverySignalInItsHandler)
{
    const int sig = GetParam().signal.number;
    const taking_over how = GetParam().how;
    int sent = 0;
    const int status = status_with_signal_at_each_change(
        sig,
        [sig, how] {
            signal(sig, count_own_handler_call);
            for (int i = 0; i < 3; ++i) {
                temp_guard guard;
                if (how == by_a_guard)
                    guard.arm_signals();
                else
                    catch_interrupts();
            }
            return interrupt_signal() != 0 ? 100 : static_cast<int>(g_own_handler_calls);
        },
        sent);
    if (status == kNotTraceable)
        GTEST_SKIP() << "this system does not let a test trace its own child";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), sent);
    EXPECT_GE(sent, 1);
}

INSTANTIATE_TEST_SUITE_P(EverySignalAndWay, OwnHandlerAtEveryMoment,
                         ::testing::ValuesIn(own_handler_cases()),
                         [](const ::testing::TestParamInfo<own_handler_case>& info) {
                             return std::string(info.param.signal.name) +
                                    (info.param.how == by_a_guard ? "_Guard" : "_Catching");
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
