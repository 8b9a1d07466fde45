#include "files/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <ios>
#include <system_error>

#include "files/interrupts.h"

namespace {

// The bytes asked for from the system at a time.
const std::size_t kPiece = 64 * 1024;

#ifndef __EMSCRIPTEN__
// Waits until fd has bytes, or its end, to read: false when an ending signal
// was recorded before they came. Bytes that are there are read, also after
// an interrupt (a regular file always has them at once). The wait ends when
// the signal comes to this thread (the ending signals are held back from the
// look until the wait and let in by the wait itself, so that one coming in
// between still ends it) or to another one (the handler makes the wake-up
// descriptor readable).
bool bytes_come(int fd)
{
    struct pollfd p[2] = {{fd, POLLIN, 0}, {-1, POLLIN, 0}};
    if (poll(p, 1, 0) > 0)
        return true;
    p[1].fd = interrupt_wake_descriptor();
    ending_signals_blocked blocked;
    for (;;) {
        const int ready = poll(p, 1, 0);
        // A failed look: the read that follows tells what the file holds.
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
        if (interrupt_signal() != 0)
            return false;
        if (ppoll(p, 2, nullptr, &blocked.previous()) < 0 && errno != EINTR)
            return true;
    }
}
#else
bool bytes_come(int)
{
    return true;
}
#endif

}  // namespace

ssize_t read_unless_interrupted(int fd, char* to, std::size_t room)
{
    for (;;) {
        if (!bytes_come(fd)) {
            errno = EINTR;
            return -1;
        }
        const ssize_t n = ::read(fd, to, room);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

int open_for_reading(int directory, const char* path)
{
    const int fd = openat(directory, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // Reads wait again as ever (in read_unless_interrupted).
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

input_buffer::~input_buffer()
{
    if (m_fd >= 0)
        close(m_fd);
}

int input_buffer::open(const std::string& path)
{
    errno = 0;
    m_fd = open_for_reading(AT_FDCWD, path.c_str());
    if (m_fd < 0)
        return errno != 0 ? errno : ENOENT;
    m_bytes.resize(kPiece);
    return 0;
}

input_buffer::int_type input_buffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (m_fd < 0)
        return traits_type::eof();
    const ssize_t n = read_unless_interrupted(m_fd, m_bytes.data(), m_bytes.size());
    if (n < 0 && errno != EINTR)
        throw std::ios_base::failure("cannot read the file",
                                     std::error_code(errno, std::system_category()));
    if (n <= 0)
        return traits_type::eof();
    setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + n);
    return traits_type::to_int_type(*gptr());
}

input_file::input_file() : std::istream(nullptr)
{
    init(&m_buffer);
}

input_file::input_file(const std::string& path) : input_file()
{
    open(path);
}

int input_file::open(const std::string& path)
{
    const int error = m_buffer.open(path);
    if (error != 0)
        setstate(std::ios_base::failbit);
    return error;
}
