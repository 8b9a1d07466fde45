/*
 * Holds the current directory open from construction to destruction, so that anchored() can prefix
 * relative paths with the descriptor's name and unanchored() can strip it from messages. An empty
 * m_prefix switches both: paths become absolute and messages pass unchanged.
 */
#include "cli/start_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace cli {

namespace {

#ifdef O_PATH
const int kHoldDirectory = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int kHoldDirectory = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The system names the descriptor's directory under this prefix when the
// name leads to the very directory the descriptor holds.
std::string name_of_descriptor(int fd)
{
    const std::string prefix = "/proc/self/fd/" + std::to_string(fd) + "/";
    struct stat held;
    struct stat named;
    if (fstat(fd, &held) != 0 || stat(prefix.c_str(), &named) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return "";
    return prefix;
}

std::string absolute_path(const std::string& given)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(given, ec);
    // Normalised by text alone, links not consulted: "a/../b" under /w gives "/w/b".
    return ec ? given : p.lexically_normal().string();
}

}  // namespace

start_directory::start_directory() : m_fd(open(".", kHoldDirectory))
{
    if (m_fd >= 0)
        m_prefix = name_of_descriptor(m_fd);
}

start_directory::~start_directory()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::string start_directory::anchored(const std::string& given) const
{
    // With descriptor 3, "a.txt" becomes "/proc/self/fd/3/a.txt".
    return m_prefix.empty() ? absolute_path(given) : m_prefix + given;
}

std::string start_directory::unanchored(std::string message) const
{
    // An empty prefix would match at 0 forever, erasing nothing, so it must leave before the loop.
    if (m_prefix.empty())
        return message;
    // The search resumes at the same place, since the erase moved the following text there.
    for (std::size_t at = message.find(m_prefix); at != std::string::npos;
         at = message.find(m_prefix, at))
        message.erase(at, m_prefix.size());
    return message;
}

}  // namespace cli
