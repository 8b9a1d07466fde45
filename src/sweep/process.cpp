/*
 * Starts another program, waits for it and separates "could not be started" from "ran and ended".
 * run_program prepares the arguments and console files in the parent, then forks; the child
 * changes directory, redirects its streams and calls execv. A pipe carries the child's errno back
 * if one of those steps fails. The helpers for the executable's directory and for whole files
 * share no state with it.
 */
#include "sweep/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace sweep {

namespace {

// What the child reports through its status when exec itself failed.
const int kExecFailed = 127;

}  // namespace

int run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& workdir, const std::string& out_path,
                const std::string& err_path, int& exit_status, std::string& message)
{
    if (access(program.c_str(), X_OK) != 0) {
        message = "cannot run " + program + ": " + std::strerror(errno);
        return 1;
    }
    // Everything the child needs is prepared before the fork.
    std::vector<std::string> strings;
    strings.push_back(program);
    strings.insert(strings.end(), args.begin(), args.end());
    // argv points into the elements of strings, so strings must not grow or change from here until
    // execv; the closing null is how execv finds the end.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    int in_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (in_fd < 0 || out_fd < 0 || err_fd < 0) {
        message = "cannot open the files for the console of " + program + ": " +
                  std::strerror(errno);
        for (int fd : {in_fd, out_fd, err_fd})
            if (fd >= 0)
                close(fd);
        return 1;
    }

    // The child writes its errno into this pipe when it cannot get to the
    // program; a successful exec closes the pipe without a byte.
    int report[2];
    // O_CLOEXEC makes a successful exec close the child's write end, which the parent sees as end
    // of file.
    if (pipe2(report, O_CLOEXEC) != 0) {
        message = std::string("cannot start a process: ") + std::strerror(errno);
        close(in_fd);
        close(out_fd);
        close(err_fd);
        return 1;
    }

    pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        close(report[0]);
        if (chdir(workdir.c_str()) == 0 && dup2(in_fd, 0) >= 0 && dup2(out_fd, 1) >= 0 &&
            dup2(err_fd, 2) >= 0)
            execv(argv[0], argv.data());
        int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        // _exit leaves out the exit handlers and stream buffers copied from the parent, which
        // would otherwise run or be flushed twice.
        _exit(kExecFailed);
    }
    // Saved now, because the close calls below may overwrite errno.
    int fork_errno = errno;
    // The parent's own write end must go before the read, or the read would never meet the end of
    // file.
    close(report[1]);
    close(in_fd);
    close(out_fd);
    close(err_fd);
    if (pid < 0) {
        close(report[0]);
        message = std::string("cannot start a process: ") + std::strerror(fork_errno);
        return 1;
    }
    int child_errno = 0;
    ssize_t got;
    while ((got = read(report[0], &child_errno, sizeof child_errno)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
        if (errno != EINTR) {
            message = std::string("lost the process of ") + program + ": " + std::strerror(errno);
            return 1;
        }
    }
    // A whole int arrived, so the child failed before the program began. The check comes after
    // waitpid so that the child is already reaped.
    if (got == static_cast<ssize_t>(sizeof child_errno)) {
        message = "cannot run " + program + " in " + workdir + ": " + std::strerror(child_errno);
        return 1;
    }
    // A child killed by signal 9 gives 128 + 9 = 137.
    exit_status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return 0;
}

std::string own_directory()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "";
    return self.parent_path().string();
}

int read_whole_file(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 1;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return 0;
}

}  // namespace sweep
