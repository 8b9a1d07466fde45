#include "files/named_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "files/atomic_file.h"
#include "files/report_file.h"

namespace fs = std::filesystem;

namespace {

// The resolution that the comparisons are defined by, in full: the standard
// library's weakly canonical name, or the absolute, lexically normal path
// where that fails. Every name that the shortcuts below do not settle takes it.
fs::path library_resolution(const std::string& p)
{
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

// The system's resolution of an existing path (relative to the working
// directory, whose name the system keeps resolved). The library resolves the
// absolute path with the same call, and the working directory's own parts are
// no links, so the names are equal; only the system is asked less.
bool system_resolution(const std::string& p, fs::path& into)
{
    std::unique_ptr<char, void (*)(void*)> real(realpath(p.c_str(), nullptr), std::free);
    if (!real)
        return false;
    into = real.get();
    return true;
}

// A named pipe, a device or a socket (links are followed before this).
bool is_special(const struct stat& st)
{
    return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool same_inode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A directory looked at through a descriptor: only for its identity and its
// parent, so it need not be readable.
#ifdef O_PATH
const int kLookAtDirectory = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
const int kLookAtDirectory = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Directories climbed at most from one directory up to the root: deeper than
// any tree is made, a guard against a file system whose ".." never ends.
const int kMaxClimb = 1 << 16;

// True when the directory at path is dir or lies below it: climbs through
// ".." by descriptors, so no path of the directories above is ever formed.
bool directory_within(const std::string& path, const struct stat& dir)
{
    int fd = open(path.c_str(), kLookAtDirectory);
    bool within = false;
    for (int up = 0; fd >= 0 && up < kMaxClimb; ++up) {
        struct stat here;
        if (fstat(fd, &here) != 0)
            break;
        if (same_inode(here, dir)) {
            within = true;
            break;
        }
        const int parent = openat(fd, "..", kLookAtDirectory);
        struct stat above;
        const bool at_root = parent < 0 || fstat(parent, &above) != 0 || same_inode(above, here);
        close(fd);
        fd = parent;
        if (at_root)
            break;
    }
    if (fd >= 0)
        close(fd);
    return within;
}

// The last name of a path ("" when it ends in a slash).
std::string last_name(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void named_file::look()
{
    if (m_looked)
        return;
    m_looked = true;
    m_exists = stat(m_path.c_str(), &m_stat) == 0;
    m_error = m_exists ? 0 : errno;
}

bool named_file::same_file_as(named_file& other)
{
    look();
    other.look();
    // Two existing files are one file exactly when they are one inode: their
    // resolved names are then equal, and differ otherwise. Two special files
    // are compared by their names, as the library does it.
    if (m_exists && other.m_exists && !(is_special(m_stat) && is_special(other.m_stat)))
        return same_inode(m_stat, other.m_stat);
    if (!m_exists && !other.m_exists && has_future() && other.has_future())
        return m_future.dev == other.m_future.dev && m_future.ino == other.m_future.ino &&
               m_future.name == other.m_future.name;
    // A file that is there is never one still to be made.
    if (m_exists != other.m_exists && (m_exists ? other.has_future() : has_future()))
        return false;
    return resolved() == other.resolved();
}

// Where a file not there yet would be made: the link to it followed, its
// directory by device and inode, and its last name. Only a plain last name in
// a directory that exists is known so; anything else is left to the names.
bool named_file::has_future()
{
    if (m_future.known)
        return m_future.found;
    m_future.known = true;
    const report_path p = inspect_report_path(m_path);
    if (p.kind != report_path::missing)
        return false;
    const std::string name = last_name(p.target);
    struct stat dir;
    if (name.empty() || name == "." || name == ".." ||
        stat(directory_part(p.target).c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
        return false;
    m_future.found = true;
    m_future.dev = dir.st_dev;
    m_future.ino = dir.st_ino;
    m_future.name = name;
    return true;
}

bool named_file::lies_within(const struct stat& dir)
{
    look();
    std::string at = m_path;
    if (m_exists) {
        const report_path p = inspect_report_path(m_path);
        if (p.kind != report_path::link_loop && p.kind != report_path::foreign_link)
            at = p.target;
    }
    // A name under directories not there yet lies where the nearest one that
    // is there lies.
    std::string d = directory_part(at);
    struct stat st;
    while (stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (d == "." || d == "/")
            return false;
        d = directory_part(d);
    }
    return directory_within(d, dir);
}

const struct stat* named_file::status()
{
    look();
    return m_exists ? &m_stat : nullptr;
}

bool named_file::is_directory()
{
    look();
    return m_exists && S_ISDIR(m_stat.st_mode);
}

const fs::path& named_file::resolved()
{
    if (!m_resolved_known) {
        m_resolved = resolve();
        m_resolved_known = true;
    }
    return m_resolved;
}

fs::path named_file::resolve()
{
    fs::path r;
    if (resolve_existing(r))
        return r;
    look();
    if (m_exists)
        return library_resolution(m_path);
    if ((m_error == ENOENT || m_error == ENOTDIR) && resolve_below_parent(r))
        return r;
    return library_resolution(m_path);
}

// An existing file: the library takes its canonical name. A path that ends in
// a slash is left to the library unless it is known to exist (the system and
// the library part on "file/" otherwise).
bool named_file::resolve_existing(fs::path& into) const
{
    if (m_looked ? !m_exists : (m_path.empty() || m_path.back() == '/'))
        return false;
    return system_resolution(m_path, into);
}

// A file not there yet in a directory that is: the library resolves the
// directory and appends the name. Only a plain last name is taken here ("."
// and ".." are normalised away by the library), and a path whose directory
// part is the root or the working directory's name alone is left to it.
bool named_file::resolve_below_parent(fs::path& into) const
{
    const std::size_t slash = m_path.rfind('/');
    if (slash == std::string::npos)
        return false;
    const std::string name = m_path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return false;
    std::size_t end = slash;
    while (end > 0 && m_path[end - 1] == '/')
        --end;
    if (end == 0)
        return false;
    const std::string parent = m_path.substr(0, end);
    struct stat st;
    if (stat(parent.c_str(), &st) != 0)
        return false;
    fs::path dir;
    if (!system_resolution(parent, dir))
        return false;
    into = dir / name;
    return true;
}
