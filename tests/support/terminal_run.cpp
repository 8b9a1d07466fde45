/*
 * Starts a program on a pseudo-terminal and reads from the master side what it shows there.
 */
#include "support/terminal_run.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include "support/exec_args.h"

namespace testing_support {

pid_t start_on_terminal(const std::vector<std::string>& args, int& master,
                        const std::string& stdout_to)
{
    const exec_args command(args);
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (!stdout_to.empty()) {
            const int out = open(stdout_to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Only descriptor 1 moves to the file; 0 and 2 stay on the terminal that forkpty
            // attached.
            dup2(out, 1);
        }
        execv(command.program(), command.argv());
        _exit(127);
    }
    return pid;
}

std::string read_terminal(int master, const std::string& what)
{
    std::string terminal;
    char buf[4096];
    // The search covers all the text so far, so a phrase split between two reads is still found.
    while (what.empty() || terminal.find(what) == std::string::npos) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break;  // EIO once the program has ended and closed the terminal
        terminal.append(buf, static_cast<std::size_t>(n));
    }
    return terminal;
}

}  // namespace testing_support
