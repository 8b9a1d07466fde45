#ifndef KESTROLAN_CLI_CONVENTIONS_H
#define KESTROLAN_CLI_CONVENTIONS_H

#include <functional>
#include <string>

namespace cli {

// The exit statuses of every companion program. An ending signal (an
// interrupt, a closed pipe) ends a program by the signal itself, after it
// has cleaned up (files/interrupts.h); where signals cannot end a process
// (WebAssembly) the status is 128 + the signal's number.
const int kStatusDone = 0;
const int kStatusFailed = 1;   // the work failed, or an output could not be written
const int kStatusRefused = 2;  // the arguments were refused; nothing was done

// At the start of a companion: an ending signal (an interrupt, SIGPIPE from a
// reader that has gone, ...) is recorded for the program to stop at its next
// step and end by it (files/interrupts.h), and SIGXFSZ is ignored for the
// whole run, so that standard output redirected to a file beyond the file
// size limit (ulimit -f) is a failed write with a message, as a file output
// is, instead of killing the program.
void take_over_signals();

// "PROGRAM: message" on the error stream: one line. The message is written as
// it is given (a program that may quote bytes of a file cleans them first).
// Once a reader of the program's output has gone (SIGPIPE), nothing more is
// said: the program ends silently, as a tool in a pipe does.
void say(const std::string& program, const std::string& message);

// "PROGRAM: message" on the error stream for a run that ran out of memory,
// written without taking any (say() builds a string); kStatusFailed.
int out_of_memory(const char* program, const char* message);

// The whole run of a companion: body's status, or out_of_memory(program,
// message) when it ran out of memory. What body was writing has gone with the
// exception (its temporary file removed) by the time the message is written.
int run_within_memory(const char* program, const char* message,
                      const std::function<int()>& body);

// A command line that could not be read: the message, then how to get the
// help, on the error stream; kStatusRefused.
int refuse_command_line(const std::string& program, const std::string& message);

// "PROGRAM (Kestrolan) 4.01 beta" and a line end.
std::string version_line(const std::string& program);

// Writes the help or the version text to standard output: kStatusDone, or
// kStatusFailed with a message when standard output cannot take it (a full
// disk, a closed pipe).
int print_information(const std::string& program, const std::string& text);

// Changes into the working directory that -C names ("" is the current one):
// 0 done, 1 not (message says why: "cannot work in the directory DIR: reason").
int enter_directory(const std::string& dir, std::string& message);

}  // namespace cli

#endif
