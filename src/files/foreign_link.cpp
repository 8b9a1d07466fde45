#include "files/foreign_link.h"

#include <unistd.h>

#include "files/atomic_file.h"

bool is_foreign_link(const std::string& link, const struct stat& st)
{
    if (!S_ISLNK(st.st_mode))
        return false;
    // The caller's own link is followed wherever it stands.
    if (st.st_uid == geteuid())
        return false;
    struct stat dir;
    if (stat(directory_part(link).c_str(), &dir) != 0)
        return true;
    const bool open_to_all = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return open_to_all && st.st_uid != dir.st_uid;
}

bool foreign_link_on_the_way(const std::string& path, std::string& link)
{
    // The system follows a link to a directory by its own rule, which may be
    // switched off (fs.protected_symlinks = 0): so every directory named on
    // the way is looked at too, from the first down.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string dir = path.substr(0, slash);
        // "a//b": "a/" would follow the link a itself.
        if (dir.back() == '/')
            continue;
        struct stat st;
        if (lstat(dir.c_str(), &st) != 0)
            return false;
        if (is_foreign_link(dir, st)) {
            link = dir;
            return true;
        }
    }
    return false;
}

std::string foreign_link_refusal(const std::string& path, const std::string& link)
{
    const std::string owned = "another user owns in the sticky directory " + directory_part(link) +
                              ", which anyone may write in; it is not followed";
    if (link == path)
        return "is a symbolic link that " + owned;
    return "leads through the symbolic link " + link + ", which " + owned;
}
