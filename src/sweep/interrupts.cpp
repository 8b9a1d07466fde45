#include "sweep/interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace sweep {

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t temporary_armed = 0;
char temporary_path[PATH_MAX];

extern "C" void on_interrupt(int signal_number)
{
    if (interrupted == 0)
        interrupted = signal_number;
    if (temporary_armed) {
        temporary_armed = 0;
        unlink(temporary_path);  // async-signal-safe
    }
}

}  // namespace

void catch_interrupts()
{
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked write returns
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
    // A closed standard output is a failed write (exit 1), not a silent death.
    signal(SIGPIPE, SIG_IGN);
}

int interrupted_by()
{
    return interrupted;
}

void arm_temporary(const char* path)
{
    temporary_armed = 0;
    std::strncpy(temporary_path, path, sizeof temporary_path - 1);
    temporary_path[sizeof temporary_path - 1] = '\0';
    temporary_armed = 1;
}

void disarm_temporary()
{
    temporary_armed = 0;
}

}  // namespace sweep
