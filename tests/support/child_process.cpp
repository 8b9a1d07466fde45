/*
 * Runs a callable in a forked child, which leaves by _exit so that the runner's exit handlers run
 * only in the parent.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

int in_child(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testing_support
