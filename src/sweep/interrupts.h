#ifndef KESTROLAN_SWEEP_INTERRUPTS_H
#define KESTROLAN_SWEEP_INTERRUPTS_H

namespace sweep {

// An interrupt (Ctrl-C, a hang-up, a termination request) stops the sweep
// after the level in hand; a temporary output file being written at that
// moment is removed by the handler itself, so none is left behind whatever
// the program was doing. Writes are not restarted after an interrupt, so a
// write blocked on a pipe gives way too.
void catch_interrupts();
// The signal number of the first interrupt, 0 while there was none.
int interrupted_by();

// The temporary file that an interrupt must remove (one at a time), and its
// release once it is renamed into place or removed.
void arm_temporary(const char* path);
void disarm_temporary();

}  // namespace sweep

#endif
