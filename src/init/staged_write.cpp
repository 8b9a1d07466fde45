#include "init/staged_write.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace init {

namespace fs = std::filesystem;

namespace {

// The permission bits the process's umask leaves of mode. The program is
// single-threaded, so reading the mask by setting it back at once is safe.
mode_t under_umask(mode_t mode)
{
    mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

std::vector<char> c_text(const std::string& s)
{
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back('\0');
    return buf;
}

std::string reason()
{
    return std::strerror(errno);
}

int write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 1;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

int write_temp_beside(const std::string& target, const std::string& bytes, std::string& temp,
                      std::string& message)
{
    const std::string kSuffix = ".tmp";
    std::vector<char> name = c_text(target + ".XXXXXX" + kSuffix);
    int fd = mkstemps(name.data(), static_cast<int>(kSuffix.size()));
    if (fd < 0) {
        message = "cannot create a file beside " + target + ": " + reason();
        return 1;
    }
    temp = name.data();
    bool failed = fchmod(fd, under_umask(0666)) != 0 || write_all(fd, bytes) != 0;
    std::string why = failed ? reason() : "";
    // On some file systems a full disk shows only when the file is closed.
    if (close(fd) != 0 && !failed) {
        failed = true;
        why = reason();
    }
    if (failed) {
        unlink(temp.c_str());
        temp.clear();
        message = "cannot write " + target + ": " + why;
        return 1;
    }
    return 0;
}

int rename_no_replace(const std::string& from, const std::string& to, std::string& message)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EEXIST) {
        message = "cannot put " + to + " in place: it appeared meanwhile, and it is left alone";
        return 1;
    }
    // A file system without the no-replace rename: test for the target, then
    // rename (a directory is never renamed over a file or a full directory).
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) {
            message = "cannot put " + to + " in place: it appeared meanwhile, and it is left alone";
            return 1;
        }
        if (std::rename(from.c_str(), to.c_str()) == 0)
            return 0;
    }
    message = "cannot put " + to + " in place: " + reason();
    return 1;
}

int make_temp_dir_beside(const std::string& target, std::string& temp, std::string& message)
{
    fs::path t(target);
    std::vector<char> name =
        c_text((t.parent_path() / ("." + t.filename().string() + "-XXXXXX")).string());
    if (!mkdtemp(name.data())) {
        message = "cannot create a directory beside " + target + ": " + reason();
        return 1;
    }
    temp = name.data();
    if (chmod(temp.c_str(), under_umask(0777)) != 0) {
        message = "cannot set the permissions of " + temp + ": " + reason();
        rmdir(temp.c_str());
        temp.clear();
        return 1;
    }
    return 0;
}

}  // namespace init
