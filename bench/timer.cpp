// Wall-clock timer for short program runs.
//
//   bench-timer ROUNDS GROUP [:: GROUP ...]
//   GROUP = DIR PROGRAM [ARG ...]
//
// Each group is a program run in its own working directory, with standard
// input from /dev/null and standard output and error to /dev/null. After one
// warm-up run of every group, the groups are run in turn ROUNDS times (one
// run of each group per round), so that a slow spell of the machine falls on
// all of them alike. For every group one line is printed:
//
//   median_ns min_ns max_ns
//
// A run that does not exit with status 0 stops the timer with status 2.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Group {
    std::string dir;
    std::vector<char*> argv;  // null-terminated
    std::vector<long long> times;
};

long long now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// One run of the group; returns the wall time in ns, or -1 on a failed run.
long long run_once(const Group& g)
{
    long long start = now_ns();
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("bench-timer: fork");
        return -1;
    }
    if (pid == 0) {
        int null_fd = open("/dev/null", O_RDWR);
        if (null_fd < 0 || chdir(g.dir.c_str()) != 0)
            _exit(126);
        dup2(null_fd, 0);
        dup2(null_fd, 1);
        dup2(null_fd, 2);
        close(null_fd);
        execvp(g.argv[0], g.argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("bench-timer: waitpid");
            return -1;
        }
    }
    long long elapsed = now_ns() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench-timer: '%s' in %s ended with status %d\n", g.argv[0],
                     g.dir.c_str(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return -1;
    }
    return elapsed;
}

long long median(std::vector<long long> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS DIR PROGRAM [ARG ...] [:: DIR PROGRAM ...]\n",
                     argv[0]);
        return 2;
    }
    int rounds = std::atoi(argv[1]);
    if (rounds < 1) {
        std::fprintf(stderr, "bench-timer: ROUNDS must be at least 1\n");
        return 2;
    }

    std::vector<Group> groups(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "::") == 0) {
            groups.emplace_back();
            continue;
        }
        Group& g = groups.back();
        if (g.dir.empty())
            g.dir = argv[i];
        else
            g.argv.push_back(argv[i]);
    }
    for (Group& g : groups) {
        if (g.dir.empty() || g.argv.empty()) {
            std::fprintf(stderr, "bench-timer: every group needs a directory and a program\n");
            return 2;
        }
        g.argv.push_back(nullptr);
    }

    for (const Group& g : groups)
        if (run_once(g) < 0)
            return 2;
    for (int r = 0; r < rounds; ++r) {
        for (Group& g : groups) {
            long long t = run_once(g);
            if (t < 0)
                return 2;
            g.times.push_back(t);
        }
    }
    for (const Group& g : groups) {
        auto mm = std::minmax_element(g.times.begin(), g.times.end());
        std::printf("%lld %lld %lld\n", median(g.times), *mm.first, *mm.second);
    }
    return 0;
}
