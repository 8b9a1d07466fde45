#include "files/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

// The temporary file's name: fixed length whatever the target is called.
// Hidden and ending in .tmp, so that a leftover of a killed run (SIGKILL, a
// crash of the machine) is recognisable as one.
const char* const kTempPrefix = ".kst-";
const char* const kTempSuffix = ".tmp";
const int kRandomChars = 6;
// Other runs' temporary files (or leftovers of killed runs) may hold a name:
// a new random part is drawn for each attempt.
const int kCreateAttempts = 100;

std::uint64_t mixed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Fills bytes from the system's random source without waiting for it: false
// when it has none to give. WebAssembly's C library has getentropy only.
bool system_random(unsigned char* bytes, std::size_t n)
{
#ifdef __EMSCRIPTEN__
    return getentropy(bytes, n) == 0;
#else
    return getrandom(bytes, n, GRND_NONBLOCK) == static_cast<ssize_t>(n);
#endif
}

// Random letters and digits from the system; should it have none to give,
// from the clock, the process and a counter.
std::string random_part()
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> counter{0};
    unsigned char bytes[kRandomChars];
    if (!system_random(bytes, sizeof bytes)) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        std::uint64_t x = mixed(static_cast<std::uint64_t>(ts.tv_nsec) ^
                                (static_cast<std::uint64_t>(ts.tv_sec) << 20) ^
                                (static_cast<std::uint64_t>(getpid()) << 40) ^ ++counter);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(x & 0xFF);
            x >>= 8;
        }
    }
    std::string part;
    for (unsigned char b : bytes)
        part.push_back(kAlphabet[b % (sizeof kAlphabet - 1)]);
    return part;
}

bool interrupt_came()
{
    return interrupt_signal() != 0;
}

const mode_t kSetIdBits = S_ISUID | S_ISGID;

// The owner and group of the replaced file, where the caller may give them:
// root gives both; another user only its own user and a group it belongs to,
// so a refusal of both is followed by the group alone. A refusal (EPERM, or
// EINVAL for an id this system cannot map) leaves the caller's: 0, or errno.
int keep_owner(int fd, const struct stat& replaced)
{
    if (fchown(fd, replaced.st_uid, replaced.st_gid) == 0)
        return 0;
    if (errno != EPERM && errno != EINVAL)
        return errno;
    if (fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) == 0)
        return 0;
    return errno == EPERM || errno == EINVAL ? 0 : errno;
}

// The replaced file's permissions, set after the owner (a change of owner
// clears the set-id bits) into mode. The set-user-id and set-group-id bits go
// only onto a file whose owner and group both stayed: another user's set-id
// program must not come back as the caller's. 0, or errno.
int keep_mode(int fd, const struct stat& replaced, mode_t& mode)
{
    struct stat now;
    if (fstat(fd, &now) != 0)
        return errno;
    mode = replaced.st_mode & 07777;
    if (now.st_uid != replaced.st_uid || now.st_gid != replaced.st_gid)
        mode &= ~kSetIdBits;
    return fchmod(fd, mode) == 0 ? 0 : errno;
}

// Owner and group first, then the permissions (into mode): 0, or errno.
int take_over(int fd, const struct stat& replaced, mode_t& mode)
{
    const int error = keep_owner(fd, replaced);
    return error != 0 ? error : keep_mode(fd, replaced, mode);
}

}  // namespace

int write_all(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (interrupt_came()) {
            errno = EINTR;
            return 1;
        }
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return 1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string temporary_name(const std::string& directory)
{
    return directory + kTempPrefix + random_part() + kTempSuffix;
}

int make_temporary(const std::string& directory,
                   const std::function<int(const std::string&)>& make, std::string& name)
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::string candidate = temporary_name(directory);
        const int error = make(candidate);
        if (error == 0) {
            name.swap(candidate);
            return 0;
        }
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

std::string directory_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string without_closing_slashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string directory_part(const std::string& path)
{
    // "a/b/" names a; the root keeps its slash.
    const std::string dir = without_closing_slashes(directory_of(path));
    return dir.empty() ? "." : dir;
}

int rename_no_replace(const std::string& from, const std::string& to)
{
    // WebAssembly's C library has no renameat2; its file system belongs to
    // one program at a time, so testing first leaves no gap there.
#ifndef __EMSCRIPTEN__
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // A file system without the no-replace rename: test for the target, then
    // rename (a directory is never renamed over a file or a full directory).
    struct stat st;
    if (lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

atomic_file::atomic_file(const std::string& target) : m_target(target) {}

atomic_file::~atomic_file()
{
    discard();
}

void atomic_file::fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

void atomic_file::write_failed(int error)
{
    fail(error);
}

bool atomic_file::interrupted() const
{
    return interrupt_came();
}

int atomic_file::create(const struct stat* replaced)
{
    // The guard takes the signals over before the file exists, and records
    // it before a signal can come in between.
    ending_signals_blocked blocked;
    m_guard.arm_signals();
    if (open_unique(directory_of(m_target), replaced) == 0)
        return 0;
    m_create_failed = true;
    discard();
    return 1;
}

int atomic_file::open_unique(const std::string& directory, const struct stat* replaced)
{
    int fd = -1;
    std::string temp;
    int error = make_temporary(
        directory,
        [&fd](const std::string& name) {
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd < 0 ? errno : 0;
        },
        temp);
    if (error != 0) {
        fail(error);
        return 1;
    }
    m_fd = fd;
    m_temp = temp;
    m_guard.hold(temp);
    // What the file replaced was, exactly: the umask would cut its
    // permissions, and the caller would become its owner.
    error = replaced == nullptr ? 0 : take_over(fd, *replaced, m_mode);
    if (error != 0) {
        fail(error);
        return 1;
    }
    return 0;
}

int atomic_file::write(std::string_view bytes)
{
    if (m_fd < 0 || m_error != 0) {
        fail(EBADF);
        return 1;
    }
    if (write_all(m_fd, bytes) != 0) {
        fail(errno);
        return 1;
    }
    return 0;
}

std::FILE* atomic_file::stream()
{
    if (m_stream == nullptr && m_fd >= 0) {
        m_stream = fdopen(m_fd, "wb");
        if (m_stream == nullptr) {
            fail(errno);
            return nullptr;
        }
        // Written straight through: each piece takes one system call, no
        // buffer is set up (nor the file looked at to size one), and a failed
        // write is seen at the write itself.
        std::setvbuf(m_stream, nullptr, _IONBF, 0);
    }
    return m_stream;
}

// Flushes and closes the temporary file: 0, or 1 with the reason kept.
int atomic_file::finish()
{
    if (m_fd < 0 || m_error != 0) {
        fail(EBADF);
        return 1;
    }
    // A write by a caller without the privilege for it clears the set-id
    // bits (no one may plant code in a set-id program that way): they are
    // set again once every byte is in.
    if ((m_mode & kSetIdBits) != 0 && fchmod(m_fd, m_mode) != 0)
        fail(errno);
    if (m_sync && fsync(m_fd) != 0)
        fail(errno);
    // On some file systems a full disk shows only when the file is closed.
    const int closed = m_stream != nullptr ? std::fclose(m_stream) : close(m_fd);
    if (closed != 0)
        fail(errno);
    m_stream = nullptr;
    m_fd = -1;
    if (m_error == 0 && interrupt_came())
        fail(EINTR);
    return m_error != 0 ? 1 : 0;
}

int atomic_file::put_in_place(const std::string& target, bool replace)
{
    if (finish() != 0) {
        discard();
        return 1;
    }
    // The rename and the end of the guard go together: a signal in between
    // would find the temporary name taken by nothing, or by the next file.
    ending_signals_blocked blocked;
    const int error = replace ? (std::rename(m_temp.c_str(), target.c_str()) == 0 ? 0 : errno)
                              : rename_no_replace(m_temp, target);
    if (error != 0) {
        fail(error);
        discard();
        return 1;
    }
    m_temp.clear();
    m_guard.release();
    return 0;
}

int atomic_file::commit()
{
    return put_in_place(m_target, true);
}

int atomic_file::commit_to(const std::string& target)
{
    return put_in_place(target, true);
}

int atomic_file::commit_no_replace()
{
    return put_in_place(m_target, false);
}

void atomic_file::discard()
{
    // Nothing made, or everything in place: the signals need not be held.
    if (m_fd < 0 && m_temp.empty() && !m_guard.active())
        return;
    ending_signals_blocked blocked;
    if (m_stream != nullptr)
        std::fclose(m_stream);
    else if (m_fd >= 0)
        close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    if (!m_temp.empty())
        unlink(m_temp.c_str());
    m_temp.clear();
    m_guard.release();
}
