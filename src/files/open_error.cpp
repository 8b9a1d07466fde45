#include "files/open_error.h"

#include <cerrno>
#include <cstring>
#include <mutex>

bool open_error_tells_more(int error)
{
    return error != 0 && error != ENOENT && error != ENOTDIR;
}

std::string system_reason(int error)
{
    // strerror may hand out one buffer to every thread (for an error it does
    // not know): its words are copied out under a lock.
    static std::mutex lock;
    std::lock_guard<std::mutex> hold(lock);
    return std::strerror(error);
}

void write_open_reason(std::ostream& diag, int error)
{
    if (open_error_tells_more(error))
        diag << "reason: " << system_reason(error) << std::endl;
}

std::string open_reason_suffix(int error)
{
    return open_error_tells_more(error) ? ": " + system_reason(error) : std::string();
}
