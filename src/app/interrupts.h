#ifndef KESTROLAN_APP_INTERRUPTS_H
#define KESTROLAN_APP_INTERRUPTS_H

#include <csignal>

// An interrupt (Ctrl-C, a hang-up, a termination request) does not end a
// companion program on the spot: it only records the signal, and the program
// looks at it between its steps, removes what it has written and ends with
// 128 + the signal number.

// From now on SIGINT, SIGTERM and SIGHUP are recorded instead of ending the
// process.
void catch_interrupts();

// The number of the last signal recorded, 0 while none came.
const volatile std::sig_atomic_t& interrupt_signal();

#endif
