#include "files/staged_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/atomic_file.h"

namespace {

// The longest path the system takes (PATH_MAX); a longer one cannot have been
// made.
const std::size_t kPathRoom = 4096;

}  // namespace

staged_directory::staged_directory(const std::string& target)
    : m_target(without_closing_slashes(target))
{
}

staged_directory::~staged_directory()
{
    if (!m_kept)
        remove();
}

int staged_directory::create()
{
    // The room for the removal is taken before there is anything to remove.
    m_path.reserve(kPathRoom + 1);
    // mkdir gives it the permissions of a new directory under the umask.
    return make_temporary(
        directory_of(m_target),
        [](const std::string& name) { return mkdir(name.c_str(), 0777) == 0 ? 0 : errno; },
        m_temp);
}

std::string staged_directory::staged(const std::string& relative) const
{
    return base() + "/" + relative;
}

std::string staged_directory::final_path(const std::string& relative) const
{
    return m_target + "/" + relative;
}

int staged_directory::make_file(const std::string& relative,
                                const std::function<int(const std::string&)>& make)
{
    if (made(relative))
        return EEXIST;
    // Recorded first: a lack of memory then comes before anything is made,
    // never between the making and its record.
    record(relative, false);
    const int error = make(staged(relative));
    if (error != 0)
        forget_last();
    return error;
}

int staged_directory::make_folders_for(const std::string& relative)
{
    for (std::size_t slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', slash + 1)) {
        if (slash == 0 || relative[slash - 1] == '/')
            continue;  // "a//b": one folder
        if (const int error = make_folder(relative.substr(0, slash)))
            return error;
    }
    return 0;
}

int staged_directory::make_folder(const std::string& relative)
{
    if (made(relative))
        return 0;
    record(relative, true);
    if (mkdir(staged(relative).c_str(), 0777) == 0)
        return 0;
    const int error = errno;
    forget_last();
    return error;
}

void staged_directory::record(const std::string& relative, bool folder)
{
    m_made.push_back(entry{relative, folder});
    try {
        m_names.insert(relative);
    } catch (...) {
        m_made.pop_back();
        throw;
    }
}

void staged_directory::forget_last()
{
    m_names.erase(m_made.back().relative);
    m_made.pop_back();
}

bool staged_directory::made(const std::string& relative) const
{
    return m_names.count(relative) != 0;
}

// The path of an entry, formed in the room taken beforehand; nullptr for one
// longer than any path the system takes.
const char* staged_directory::path_of(const std::string& relative)
{
    const std::string& dir = base();
    if (dir.size() + 1 + relative.size() > kPathRoom)
        return nullptr;
    m_path.assign(dir).append(1, '/').append(relative);
    return m_path.c_str();
}

int staged_directory::put_in_place()
{
    const int error = rename_no_replace(m_temp, m_target);
    if (error == 0)
        m_in_place = true;
    return error;
}

void staged_directory::keep()
{
    m_kept = true;
}

void staged_directory::remove()
{
    if (m_temp.empty())
        return;
    // The last made first: each folder is empty by the time its turn comes,
    // unless someone else put something into it (which then stays, and so
    // does the folder).
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it) {
        const char* path = path_of(it->relative);
        if (path == nullptr)
            continue;
        if (it->folder)
            rmdir(path);
        else
            unlink(path);
    }
    rmdir(base().c_str());
    m_made.clear();
    m_names.clear();
    m_temp.clear();
    m_in_place = false;
}
