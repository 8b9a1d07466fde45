#ifndef KESTROLAN_CLI_START_DIRECTORY_H
#define KESTROLAN_CLI_START_DIRECTORY_H

#include <string>

namespace cli {

// The directory a companion program was started in, held by a descriptor, so
// that a path the user gave relative to it names the same file after the
// program has changed into its working directory (-C). The path is then
// taken through the descriptor's name under /proc/self/fd, which the system
// resolves to the directory itself: no path longer than the one given (and a
// few bytes) is formed, however deep the start directory lies, where its
// absolute name could be longer than any path may be. Where the system has no
// such names (WebAssembly's file system), the absolute path is taken.
class start_directory {
public:
    start_directory();
    ~start_directory();
    start_directory(const start_directory&) = delete;
    start_directory& operator=(const start_directory&) = delete;

    // A path that names the relative path given from any working directory.
    std::string anchored(const std::string& given) const;
    // A message with the anchored paths in it named as the user would name
    // them: relative to the directory the program was started in.
    std::string unanchored(std::string message) const;

private:
    int m_fd = -1;
    std::string m_prefix;  // "/proc/self/fd/N/", or "" where the system has none
};

}  // namespace cli

#endif
