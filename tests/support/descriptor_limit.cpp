/*
 * Runs code in a forked child that can open no more files and brings its text back through a pipe.
 * The child prepares, lowers its own limit and then writes what the body says. The parent reads to
 * the end of the pipe before it waits, since a child with more text than the pipe holds would
 * otherwise block, and it returns the text only if the child exited with 0.
 */
#include "support/descriptor_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

namespace {

// The lowest descriptor that is free: an opening would take it, so a limit
// of that many descriptors leaves none to open.
rlim_t lowest_free_descriptor(int any_open)
{
    // dup takes the lowest free number: with 0 to 4 open it gives 5, and a limit of 5 allows just
    // 0 to 4.
    const int probe = dup(any_open);
    close(probe);
    return static_cast<rlim_t>(probe);
}

void write_all(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(3);
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void run_child(int out, const std::function<void()>& prepare,
                            const std::function<std::string()>& body)
{
    prepare();
    struct rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    // Descriptors already open, out among them, stay usable under the lower limit.
    limit.rlim_cur = lowest_free_descriptor(out);
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        _exit(2);
    write_all(out, body());
    _exit(0);
}

}  // namespace

std::string said_without_descriptors(const std::function<void()>& prepare,
                                     const std::function<std::string()>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "<the child failed>";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        run_child(fds[1], prepare, body);
    }
    // While the parent held this write end itself, its read would never see the end of the pipe.
    close(fds[1]);
    std::string said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<the child failed>";
    return said;
}

}  // namespace testing_support
