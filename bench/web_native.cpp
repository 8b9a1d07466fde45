// The native side of bench/web: kestrolan -c run in this process, again and
// again, in a working directory, as the page's worker runs it; prints the
// median wall time of one run in milliseconds.
//
//   web_native DIR RUNS

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/mainclass.h"

int main(int argc, char* argv[])
{
    if (argc != 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: web_native DIR RUNS\n");
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    // The console is not what is measured.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    char name[] = "kestrolan";
    char calculate[] = "-c";
    char* args[] = {name, calculate, nullptr};
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (run_kestrolan(2, args) != 0) {
            std::fprintf(stderr, "web_native: the calculation failed in %s\n", argv[1]);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::fprintf(stderr, "%.3f\n", ms[ms.size() / 2]);
    return 0;
}
