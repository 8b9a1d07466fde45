/*
 * Finds out what a report path names, deletes an old report and writes the new one through a
 * temporary file. inspect_report_path does the looking for the rest: remove_old_report, create()
 * and commit() each call it afresh, and none of them relies on an earlier answer. A report_file
 * goes through create(), writes to stream() and commit(), with m_file held only between a
 * successful create() and the end of commit(). Failures on the way are gathered in m_error, which
 * reason() turns into words.
 */
#include "files/report_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/foreign_link.h"

namespace {

// Symbolic links followed at most, as the system itself follows them.
const int kMaxLinkHops = 40;

bool read_link(const std::string& path, std::string& to)
{
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0)
            return false;
        // readlink cuts a long target without saying so and adds no closing zero. A count equal to
        // the buffer's size may thus be a cut name: a target of 256 bytes fills the first buffer
        // and is read again with 512.
        if (static_cast<std::size_t>(n) < buf.size()) {
            to.assign(buf.data(), static_cast<std::size_t>(n));
            return true;
        }
        buf.resize(buf.size() * 2);
    }
}

// Expects a mode from lstat that is no link: inspect_report_path deals with links before it asks.
report_path::kind_t kind_of(mode_t mode)
{
    if (S_ISREG(mode))
        return report_path::regular;
    if (S_ISDIR(mode))
        return report_path::directory;
    if (S_ISFIFO(mode))
        return report_path::fifo;
    if (S_ISCHR(mode))
        return report_path::character_device;
    if (S_ISBLK(mode))
        return report_path::block_device;
    if (S_ISSOCK(mode))
        return report_path::socket;
    return report_path::other;
}

}  // namespace

report_path inspect_report_path(const std::string& name)
{
    report_path p;
    std::string path = name;
    for (int hops = 0;; ++hops) {
        // Comes before lstat, which itself follows links among the directories on the way and
        // would not report them. It is repeated for each new path, as a link's target may lead
        // through other directories.
        if (foreign_link_on_the_way(path, p.target)) {
            p.kind = report_path::foreign_link;
            return p;
        }
        struct stat st;
        // A path that cannot be looked at (a missing directory, no search
        // permission) is taken as missing: creating the file then fails with
        // the system's reason.
        if (lstat(path.c_str(), &st) != 0) {
            p.kind = report_path::missing;
            p.target = path;
            return p;
        }
        if (!S_ISLNK(st.st_mode)) {
            p.kind = kind_of(st.st_mode);
            p.target = path;
            return p;
        }
        p.through_link = true;
        // Checked before the link is read, so that a foreign link's target is never taken up.
        if (is_foreign_link(path, st)) {
            p.kind = report_path::foreign_link;
            p.target = path;
            return p;
        }
        std::string to;
        // With hops counted from 0, 40 links are followed and a 41st ends the search as a loop.
        // The target is then the name as given, not the link reached.
        if (hops == kMaxLinkHops || !read_link(path, to)) {
            p.kind = report_path::link_loop;
            p.target = name;
            return p;
        }
        // A relative link is relative to the directory the link stands in.
        path = (!to.empty() && to[0] == '/') ? to : directory_of(path) + to;
    }
}

bool report_path_usable(const report_path& p)
{
    return p.kind == report_path::missing || p.kind == report_path::regular;
}

const char* report_path_kind_text(report_path::kind_t kind)
{
    switch (kind) {
    case report_path::missing: return "missing";
    case report_path::regular: return "a regular file";
    case report_path::directory: return "a directory";
    case report_path::fifo: return "a FIFO (named pipe)";
    case report_path::character_device: return "a character device";
    case report_path::block_device: return "a block device";
    case report_path::socket: return "a socket";
    case report_path::link_loop: return "a symbolic link that does not end in a file (a loop)";
    case report_path::foreign_link: return "a symbolic link of another user in a sticky directory";
    default: return "not a regular file";
    }
}

std::optional<struct stat> remove_old_report(const std::string& name)
{
    const report_path p = inspect_report_path(name);
    struct stat st;
    // The stat must be taken before unlink, as it is what the caller gets back.
    if (p.kind != report_path::regular || lstat(p.target.c_str(), &st) != 0)
        return std::nullopt;
    if (unlink(p.target.c_str()) != 0)
        return std::nullopt;
    return st;
}

report_file::report_file(const std::string& name, const std::optional<struct stat>& old_report)
    : m_name(name), m_old_report(old_report)
{
}

report_file::~report_file() = default;

void report_file::fail(int error)
{
    // Only the first error is kept, since later ones are often just its consequences. An error of
    // 0 becomes EIO, so that m_error is nonzero after any failure.
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
}

void report_file::write_failed(int error)
{
    if (m_file)
        m_file->write_failed(error);
    fail(error);
}

std::string report_file::reason() const
{
    const int error = m_error != 0 ? m_error : m_file ? m_file->error() : EIO;
    return std::strerror(error);
}

int report_file::create()
{
    if (m_name.empty()) {
        fail(ENOENT);
        return 1;
    }
    const report_path p = inspect_report_path(m_name);
    if (!report_path_usable(p)) {
        fail(p.kind == report_path::directory      ? EISDIR
             : p.kind == report_path::link_loop    ? ELOOP
             : p.kind == report_path::foreign_link ? EACCES
                                                   : EINVAL);
        return 1;
    }
    // The report in place now is the one replaced (a run that calculated
    // nothing deleted none); else the one deleted at the start, if any.
    struct stat st;
    // May point at the local st, which is therefore declared outside the if and lives through the
    // call of create() below.
    const struct stat* replaced = nullptr;
    if (p.kind == report_path::regular && lstat(p.target.c_str(), &st) == 0)
        replaced = &st;
    else if (m_old_report)
        replaced = &*m_old_report;
    m_file.reset(new atomic_file(p.target));
    if (m_file->create(replaced) != 0 || m_file->stream() == nullptr) {
        // The error is read before reset(), which destroys the object that holds it.
        fail(m_file->error());
        m_file.reset();
        return 1;
    }
    return 0;
}

// Null before create(), after a create() that failed and after commit(), whatever its result.
std::FILE* report_file::stream()
{
    return m_file ? m_file->stream() : nullptr;
}

int report_file::commit()
{
    if (!m_file) {
        fail(EBADF);
        return 1;
    }
    // The path is looked at again: what it names may have changed meanwhile
    // (a directory put in the report's place is never replaced).
    const report_path p = inspect_report_path(m_name);
    if (!report_path_usable(p)) {
        fail(p.kind == report_path::foreign_link ? EACCES : EISDIR);
        m_file.reset();
        return 1;
    }
    // Goes to the target found just now, which differs from the one create() saw if a link was
    // changed in between.
    if (m_file->commit_to(p.target) != 0) {
        fail(m_file->error());
        m_file.reset();
        return 1;
    }
    // Dropped after success too: a second commit() then fails with EBADF.
    m_file.reset();
    return 0;
}
