#include "files/interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// Every signal whose default action ends the process, but for those that a
// fault of the program raises (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGSYS, SIGTRAP): after one of those nothing in the process can be trusted,
// not even the list of temporary files. SIGXFSZ is ignored instead (see
// ignore_file_size_signal), and SIGKILL cannot be caught.
const int kEndingSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
    SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
const int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The ending signals as a set, to block them or to hold them back in the
// handler.
void fill_ending_set(sigset_t& set)
{
    sigemptyset(&set);
    for (int s : kEndingSignals)
        sigaddset(&set, s);
}

volatile std::sig_atomic_t g_recorded = 0;
std::atomic<bool> g_recording{false};

// ---- the guarded temporary files: read by the handler without locks --------

// A path longer than this is written without the guard (no file system
// gives a temporary file beside a target such a path).
const std::size_t kPathRoom = 4096;
enum slot_state { slot_free, slot_claimed, slot_armed };
struct guarded_slot {
    std::atomic<int> state{slot_free};
    char path[kPathRoom];
};
guarded_slot g_slots[kGuardedFiles];

// Async-signal-safe: unlink, signal and raise only. The signal's default
// action then ends the process as it would have without the handler.
extern "C" void on_ending_signal(int sig)
{
    if (g_recording.load()) {
        g_recorded = sig;
        return;
    }
    for (guarded_slot& s : g_slots)
        if (s.state.load(std::memory_order_acquire) == slot_armed)
            unlink(s.path);
    signal(sig, SIG_DFL);
    raise(sig);
}

// ---- the dispositions, changed under a lock ---------------------------------

std::mutex g_lock;
int g_guards = 0;  // guards that took the signals over
struct sigaction g_previous[kEndingCount];
bool g_replaced[kEndingCount] = {};
struct sigaction g_previous_xfsz;
bool g_xfsz_replaced = false;

// Only a signal at its default action would end the process. One that is
// ignored (nohup) must stay ignored, and one that the process handles itself
// is not ours to take: a program that runs the calculation in-process (a test
// driver, a fuzzer whose SIGALRM is its hang watchdog) keeps its handler, and
// that signal never ends the run, so it can leave nothing behind.
bool at_default_action(const struct sigaction& act)
{
    return (act.sa_flags & SA_SIGINFO) == 0 && act.sa_handler == SIG_DFL;
}

// Looks before it takes: a signal that the process handles itself (a
// fuzzer's watchdog alarm) or ignores must never meet act, not even for the
// moment between two calls, since one that came then would end the run.
// Another thread may set an action between the look and the take: the take
// reads it back and gives it back at once. True when act is now in place.
bool take_if_default(int sig, const struct sigaction& act, struct sigaction& previous)
{
    if (sigaction(sig, nullptr, &previous) != 0 || !at_default_action(previous))
        return false;
    if (sigaction(sig, &act, &previous) != 0)
        return false;
    if (at_default_action(previous))
        return true;
    sigaction(sig, &previous, nullptr);
    return false;
}

void take_ending_signals()
{
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = on_ending_signal;
    // A second ending signal waits until the handler is done with the first.
    fill_ending_set(act.sa_mask);
    for (int i = 0; i < kEndingCount; ++i)
        g_replaced[i] = take_if_default(kEndingSignals[i], act, g_previous[i]);
}

void give_back_ending_signals()
{
    for (int i = 0; i < kEndingCount; ++i)
        if (g_replaced[i]) {
            sigaction(kEndingSignals[i], &g_previous[i], nullptr);
            g_replaced[i] = false;
        }
}

void ignore_file_size_signal()
{
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Already ignored, or handled by the program itself: either way the
    // signal no longer ends the process, and its action is left as it was.
    g_xfsz_replaced = take_if_default(SIGXFSZ, ignore, g_previous_xfsz);
}

void give_back_file_size_signal()
{
    if (g_xfsz_replaced) {
        sigaction(SIGXFSZ, &g_previous_xfsz, nullptr);
        g_xfsz_replaced = false;
    }
}

}  // namespace

void catch_interrupts()
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_recording.exchange(true))
        return;
    // Taken over for good; what a guard took over meanwhile is already the
    // same handler.
    if (g_guards == 0)
        take_ending_signals();
}

const volatile std::sig_atomic_t& interrupt_signal()
{
    return g_recorded;
}

int end_by_recorded_signal(int status)
{
    const int sig = g_recorded;
    if (sig == 0)
        return status;
    struct sigaction act;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = SIG_DFL;
    sigemptyset(&act.sa_mask);
    sigaction(sig, &act, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // Only where signals do not end a process (WebAssembly): the status of
    // an interrupted run.
    return status;
}

ending_signals_blocked::ending_signals_blocked()
{
    sigset_t set;
    fill_ending_set(set);
    pthread_sigmask(SIG_BLOCK, &set, &m_old);
}

ending_signals_blocked::~ending_signals_blocked()
{
    pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
}

void temp_guard::arm_signals()
{
    if (m_signals)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_guards++ == 0) {
        if (!g_recording.load())
            take_ending_signals();
        ignore_file_size_signal();
    }
    m_signals = true;
}

void temp_guard::hold(const std::string& path)
{
    if (m_slot >= 0 || path.size() >= kPathRoom)
        return;
    for (int i = 0; i < kGuardedFiles; ++i) {
        int expected = slot_free;
        if (g_slots[i].state.compare_exchange_strong(expected, slot_claimed)) {
            std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
            g_slots[i].state.store(slot_armed, std::memory_order_release);
            m_slot = i;
            return;
        }
    }
}

void temp_guard::release()
{
    if (m_slot >= 0) {
        g_slots[m_slot].state.store(slot_free, std::memory_order_release);
        m_slot = -1;
    }
    if (!m_signals)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    if (--g_guards == 0) {
        if (!g_recording.load())
            give_back_ending_signals();
        give_back_file_size_signal();
    }
    m_signals = false;
}
