#include "support/traced_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "support/exec_args.h"

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// The process ended, or a stop for the tracer: a system call, or a signal
// on its way (held back from the run unless it is one the run should get).
bool follow(pid_t pid, int& status, int signal_to_pass)
{
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal_to_pass) != 0)
        return false;
    return waitpid(pid, &status, 0) == pid && WIFSTOPPED(status);
}

[[noreturn]] void start_traced(const exec_args& command, const std::function<void()>& in_child)
{
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // SIGQUIT and SIGXCPU would leave a core file in the test's directory.
    struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    in_child();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        _exit(126);
    raise(SIGSTOP);
    execv(command.program(), command.argv());
    _exit(127);
}

// Leaves the traced process stopped and untraced: pid, or kRunEndedFirst.
pid_t detach_stopped(pid_t pid)
{
    int status = 0;
    kill(pid, SIGSTOP);
    ptrace(PTRACE_DETACH, pid, nullptr, 0);
    waitpid(pid, &status, WUNTRACED);
    return WIFSTOPPED(status) ? pid : kRunEndedFirst;
}

}  // namespace

const std::vector<ending_signal>& ending_signals_to_test()
{
    static const std::vector<ending_signal> signals = {
        {SIGINT, "SIGINT"},   {SIGTERM, "SIGTERM"},     {SIGHUP, "SIGHUP"},
        {SIGQUIT, "SIGQUIT"}, {SIGPIPE, "SIGPIPE"},     {SIGALRM, "SIGALRM"},
        {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"},     {SIGXCPU, "SIGXCPU"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGPOLL, "SIGPOLL"},
        {SIGPWR, "SIGPWR"},
    };
    return signals;
}

void PrintTo(const ending_signal& s, std::ostream* os)
{
    *os << s.name;
}

pid_t stopped_when(const std::vector<std::string>& args, const std::function<bool()>& seen,
                   const std::function<void()>& in_child)
{
    const exec_args command(args);
    pid_t pid = fork();
    if (pid == 0)
        start_traced(command, in_child);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status))
        return WIFEXITED(status) && WEXITSTATUS(status) == 126 ? kCannotTrace : kRunEndedFirst;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int pass = 0;  // its own SIGSTOP above is not passed on
    while (follow(pid, status, pass)) {
        pass = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // A signal, not a system call: the exec's SIGTRAP is the tracer's.
            pass = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            continue;
        }
        if (seen())
            return detach_stopped(pid);
    }
    waitpid(pid, &status, 0);
    return kRunEndedFirst;
}

int signalled_end(pid_t pid, int sig)
{
    kill(pid, sig);
    kill(pid, SIGCONT);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> hidden_entries(const std::string& dir)
{
    std::vector<std::string> hidden;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind('.', 0) == 0)
            hidden.push_back(it->path().string());
    return hidden;
}

}  // namespace testing_support
