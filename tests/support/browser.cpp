/*
 * Finds a Chromium executable and runs it headless on a local page under a time limit, returning
 * what the run gave as a CliResult. An empty path from the search means that no browser was found.
 */
#include "support/browser.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

namespace fs = std::filesystem;

std::string find_chromium()
{
    const char* env = std::getenv("KESTROLAN_CHROMIUM");
    // A value set here wins without a check that it can be executed; an empty one counts as unset.
    if (env && *env)
        return env;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (const char* name : {"chromium", "chromium-browser"}) {
        std::size_t from = 0;
        // The bound includes size() so that a trailing colon still yields its empty last entry,
        // which stands for the current directory: with "/bin:", from becomes 5 and dir is "".
        while (from <= dirs.size()) {
            std::size_t colon = dirs.find(':', from);
            std::string dir = dirs.substr(from, colon == std::string::npos ? std::string::npos
                                                                           : colon - from);
            fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
    }
    return "";
}

CliResult run_browser(const std::string& chromium, const std::string& profile,
                      const std::vector<std::string>& what, const std::string& page)
{
    // The leading 60 is the limit in seconds for timeout, which then runs the rest as the command.
    std::vector<std::string> args = {"60",
                                     chromium,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile,
                                     "--enable-logging=stderr",
                                     "--v=0"};
    if (geteuid() == 0)
        args.push_back("--no-sandbox");  // the browser refuses to run as root otherwise
    args.insert(args.end(), what.begin(), what.end());
    args.push_back("file://" + page);
    return run_program_cli("/usr/bin/timeout", args);
}

}  // namespace testing_support
