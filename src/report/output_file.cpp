#include "report/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace report {

namespace {

// The temporary file in hand, for the signal handler: a fixed buffer, since
// a handler may not allocate.
const std::size_t kPathRoom = 4096;
char temp_path[kPathRoom];
volatile std::sig_atomic_t temp_live = 0;

const int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void on_signal(int signal_number)
{
    if (temp_live)
        unlink(temp_path);
    // End as the signal would have ended the program.
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// Holds the guarded signals off while the temporary file's existence and
// the handler's view of it change together.
class signals_held {
public:
    signals_held()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kGuardedSignals)
            sigaddset(&set, s);
        sigprocmask(SIG_BLOCK, &set, &old);
    }
    ~signals_held() { sigprocmask(SIG_SETMASK, &old, nullptr); }
    signals_held(const signals_held&) = delete;
    signals_held& operator=(const signals_held&) = delete;

private:
    sigset_t old;
};

std::string error_text(int error)
{
    return std::strerror(error);
}

int write_all(int fd, const std::string& bytes, int& error)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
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
int create_temp(const std::string& path, int& error)
{
    const int kAttempts = 100;
    for (int i = 0; i < kAttempts; ++i) {
        std::string candidate =
            path + "." + std::to_string(getpid()) + "." + std::to_string(i) + ".tmp";
        if (candidate.size() + 1 > kPathRoom) {
            error = ENAMETOOLONG;
            return -1;
        }
        signals_held held;
        int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::memcpy(temp_path, candidate.c_str(), candidate.size() + 1);
            temp_live = 1;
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

void drop_temp()
{
    signals_held held;
    if (temp_live)
        unlink(temp_path);
    temp_live = 0;
}

}  // namespace

void guard_outputs_against_signals()
{
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int s : kGuardedSignals)
        sigaction(s, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

int write_output_file(const std::string& path, const std::string& bytes, std::string& message)
{
    int error = 0;
    int fd = create_temp(path, error);
    if (fd < 0) {
        message = "cannot create a file beside " + path + ": " + error_text(error);
        return 1;
    }
    int failed = write_all(fd, bytes, error);
    if (close(fd) != 0 && !failed) {
        error = errno;
        failed = 1;
    }
    if (failed) {
        drop_temp();
        message = "cannot write " + path + ": " + error_text(error);
        return 1;
    }
    signals_held held;
    if (std::rename(temp_path, path.c_str()) != 0) {
        error = errno;
        unlink(temp_path);
        temp_live = 0;
        message = "cannot write " + path + ": " + error_text(error);
        return 1;
    }
    temp_live = 0;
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
