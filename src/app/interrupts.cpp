/*
 * Records signals in a single flag that the program polls; a later signal overwrites an earlier
 * one.
 */
#include "app/interrupts.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile std::sig_atomic_t recorded = 0;

extern "C" void on_interrupt(int signal_number)
{
    recorded = signal_number;
}

}  // namespace

void catch_interrupts()
{
    // Without SA_RESTART a blocked write returns EINTR, so write_all gets to see the signal.
    struct sigaction action = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
}

const volatile std::sig_atomic_t& interrupt_signal()
{
    return recorded;
}
