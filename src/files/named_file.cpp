#include "files/named_file.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <system_error>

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
        return m_stat.st_dev == other.m_stat.st_dev && m_stat.st_ino == other.m_stat.st_ino;
    return resolved() == other.resolved();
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
