#ifndef KESTROLAN_FILES_INTERRUPTS_H
#define KESTROLAN_FILES_INTERRUPTS_H

#include <signal.h>

#include <csignal>
#include <string>

// The one place that handles the signals which end a run: every signal whose
// default action ends the process and that is not the sign of a fault in the
// program itself (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, the
// timers, the CPU limit, ...; not SIGSEGV, SIGABRT and their kind, after
// which nothing can be trusted). It knows the temporary files being written
// (at most kGuardedFiles at once; see files/atomic_file.h) and keeps any of
// them from being left behind by such a signal, in either of two ways:
// - by default (kestrolan) the signal still ends the process as it would have,
//   after the guarded temporary files are removed; the handler is in place
//   only while a temporary file is guarded;
// - after catch_interrupts() (the companion programs) the signal only is
//   recorded: the program looks at interrupt_signal() between its steps, a
//   write in progress stops, removes what it wrote, its threads stop, and at
//   its very end end_by_recorded_signal() lets the signal end the process
//   after all, so that whoever started it (a shell loop) sees it killed by
//   the signal, as it would have been without the handler.
// Either way only a signal at its default action is taken over: one that the
// process was started with ignored (nohup, a background job, a caller that
// ignores SIGPIPE) stays ignored, and one that a program running the
// calculation in-process handles itself (a fuzzer's SIGALRM watchdog) keeps
// its handler. While a temporary file is guarded SIGXFSZ, at its default
// action, is ignored, so that a write beyond the file size limit (ulimit -f)
// fails with EFBIG instead of killing the process before it can clean up.

// From now on the ending signals are recorded instead of ending the process.
void catch_interrupts();

// The number of the last signal recorded, 0 while none came.
const volatile std::sig_atomic_t& interrupt_signal();

// After catch_interrupts(): a descriptor that becomes readable once an ending
// signal is recorded, in whichever thread, so that a thread waiting for an
// input (poll) wakes up although the signal went to another thread. Made on
// the first call (two descriptors, kept to the end); -1 before
// catch_interrupts() and where it cannot be made.
int interrupt_wake_descriptor();

// At the end of a program that called catch_interrupts(): when a signal was
// recorded, its default action is put back and it is raised again, so that
// the process ends by it (the caller cleans up first: its temporary files
// removed, its threads joined). Returns status when no signal was recorded.
int end_by_recorded_signal(int status);

// Holds the ending signals back from the calling thread while it lives, so
// that a temporary file and the record of it change together (a signal that
// comes meanwhile is delivered afterwards).
class ending_signals_blocked {
public:
    ending_signals_blocked();
    ~ending_signals_blocked();
    ending_signals_blocked(const ending_signals_blocked&) = delete;
    ending_signals_blocked& operator=(const ending_signals_blocked&) = delete;

    // The mask the thread had before: the one to wait with (ppoll).
    const sigset_t& previous() const { return m_old; }

private:
    sigset_t m_old;
};

// Temporary files guarded at most at once; a further one is written without
// the protection (it is still removed on every failure the program sees).
const int kGuardedFiles = 16;

// A temporary file that an ending signal removes while the guard holds it.
// Any thread may hold guards; the signal handler reads them without locks.
class temp_guard {
public:
    temp_guard() = default;
    ~temp_guard() { release(); }
    temp_guard(const temp_guard&) = delete;
    temp_guard& operator=(const temp_guard&) = delete;

    // Takes over the signals (the first guard of the process does) before
    // the file is created, so that no moment is left unguarded.
    void arm_signals();
    // The file now exists at path: a signal removes it from here on.
    void hold(const std::string& path);
    // The file is gone or in its place: nothing to remove any more; the
    // signals are given back when no other guard holds any.
    void release();
    // Holds a file or the signals: release() has something to do.
    bool active() const { return m_slot >= 0 || m_signals; }

private:
    int m_slot = -1;
    bool m_signals = false;
};

#endif
