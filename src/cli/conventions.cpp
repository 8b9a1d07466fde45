/*
 * Holds the start, message and ending steps shared by command-line programs. Signals are taken
 * over first; from then on say and out_of_memory look at the recorded signal and stay silent after
 * SIGPIPE. Failures come back as exit statuses for the caller to return, and nothing here ends the
 * process itself.
 */
#include "cli/conventions.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>

#include "app/version.h"
#include "files/interrupts.h"

namespace cli {

void take_over_signals()
{
    catch_interrupts();
    signal(SIGXFSZ, SIG_IGN);
}

void say(const std::string& program, const std::string& message)
{
    if (interrupt_signal() == SIGPIPE)
        return;
    std::cerr << program << ": " << message << std::endl;
}

int out_of_memory(const char* program, const char* message)
{
    std::cerr.flush();
    if (interrupt_signal() == SIGPIPE)
        return kStatusFailed;
    const char* const parts[] = {program, ": ", message, "\n"};
    // Written straight from the caller's strings, since joining them could need memory again; the
    // first failed write ends the message.
    for (const char* p : parts)
        if (::write(STDERR_FILENO, p, std::strlen(p)) < 0)
            break;
    return kStatusFailed;
}

int run_within_memory(const char* program, const char* message,
                      const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return out_of_memory(program, message);
    }
}

int refuse_command_line(const std::string& program, const std::string& message)
{
    say(program, message);
    std::cerr << "Try '" << program << " --help'." << std::endl;
    return kStatusRefused;
}

std::string version_line(const std::string& program)
{
    return program + " (Kestrolan) " + kestrolan_version() + "\n";
}

int print_information(const std::string& program, const std::string& text)
{
    std::cout << text;
    // Buffered text may fail only when it leaves the buffer, so the stream is tested after the
    // flush.
    std::cout.flush();
    if (std::cout)
        return kStatusDone;
    say(program, "cannot write to standard output");
    return kStatusFailed;
}

int enter_directory(const std::string& dir, std::string& message)
{
    if (dir.empty() || chdir(dir.c_str()) == 0)
        return 0;
    message = "cannot work in the directory " + dir + ": " + std::strerror(errno);
    return 1;
}

}  // namespace cli
