#include "cli/conventions.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/version.h"
#include "files/interrupts.h"

namespace cli {

void take_over_signals()
{
    catch_interrupts();
    signal(SIGPIPE, SIG_IGN);
}

void say(const std::string& program, const std::string& message)
{
    std::cerr << program << ": " << message << std::endl;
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
