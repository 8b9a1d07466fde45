#include "report/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/interrupts.h"

namespace report {

namespace {

std::string error_text(int error)
{
    return std::strerror(error);
}

int write_all(int fd, const std::string& bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // An interrupt stops the writing at once (a reader on standard output
        // may never take the rest).
        if (interrupt_signal()) {
            error = EINTR;
            return 1;
        }
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return 1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// A new file beside path that no one else has: path.PID.N.tmp.
int create_temp(const std::string& path, std::string& temp, int& error)
{
    const int kAttempts = 100;
    for (int i = 0; i < kAttempts; ++i) {
        std::string candidate =
            path + "." + std::to_string(getpid()) + "." + std::to_string(i) + ".tmp";
        int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

}  // namespace

void report_closed_pipes_as_write_errors()
{
    signal(SIGPIPE, SIG_IGN);
}

int write_output_file(const std::string& path, const std::string& bytes, std::string& message)
{
    int error = 0;
    std::string temp;
    int fd = create_temp(path, temp, error);
    if (fd < 0) {
        message = "cannot create a file beside " + path + ": " + error_text(error);
        return 1;
    }
    int failed = write_all(fd, bytes, error);
    if (close(fd) != 0 && !failed) {
        error = errno;
        failed = 1;
    }
    if (interrupt_signal()) {
        unlink(temp.c_str());
        message = "interrupted while writing " + path + "; it is left as it was";
        return 1;
    }
    if (!failed && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        failed = 1;
    }
    if (failed) {
        unlink(temp.c_str());
        message = "cannot write " + path + ": " + error_text(error);
        return 1;
    }
    return 0;
}

int write_standard_output(const std::string& bytes, std::string& message)
{
    int error = 0;
    if (write_all(STDOUT_FILENO, bytes, error) != 0) {
        message = "cannot write to standard output: " + error_text(error);
        return 1;
    }
    return 0;
}

}  // namespace report
