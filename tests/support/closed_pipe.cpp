/*
 * Forks a program whose output pipe has already lost its reader, then collects its wait status
 * and, through a temporary file, what it wrote to standard error.
 */
#include "support/closed_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/exec_args.h"
#include "support/workdir.h"

namespace testing_support {

pipe_run run_into_closed_pipe(const std::vector<std::string>& args,
                              const std::function<void()>& in_child)
{
    const exec_args command(args);
    char err_name[] = "/tmp/kestrolan-pipe-err-XXXXXX";
    const int err = mkstemp(err_name);
    int fds[2];
    if (err < 0 || pipe(fds) != 0)
        return {};
    // With the read end closed before the fork, neither process holds a reader, so the program's
    // first write already meets SIGPIPE or EPIPE.
    close(fds[0]);
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(fds[1], 1);
        dup2(err, 2);
        struct rlimit no_core = {0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        // The test runner itself may ignore SIGPIPE.
        signal(SIGPIPE, SIG_DFL);
        in_child();
        execv(command.program(), command.argv());
        _exit(127);
    }
    close(fds[1]);
    close(err);
    pipe_run r;
    waitpid(pid, &r.status, 0);
    // Read after the wait, once the program has written its last.
    r.err = read_file(err_name);
    std::remove(err_name);
    return r;
}

}  // namespace testing_support
