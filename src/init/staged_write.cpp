#include "init/staged_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "files/atomic_file.h"

namespace init {

namespace fs = std::filesystem;

namespace {

// The permission bits the process's umask leaves of mode. Read by setting
// the mask and setting it back at once: kestrolan-init has one thread.
mode_t under_umask(mode_t mode)
{
    mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

std::string in_place_failure(const std::string& to, int error)
{
    if (error == EEXIST)
        return "cannot put " + to + " in place: it appeared meanwhile, and it is left alone";
    return "cannot put " + to + " in place: " + std::strerror(error);
}

}  // namespace

int put_new_file(const std::string& target, const std::string& bytes, std::string& message)
{
    atomic_file file(target);
    if (file.create() != 0) {
        message = "cannot create a file beside " + target + ": " + std::strerror(file.error());
        return 1;
    }
    if (file.write(bytes) != 0) {
        message = "cannot write " + target + ": " + std::strerror(file.error());
        return 1;
    }
    if (file.commit_no_replace() != 0) {
        message = file.error() == EEXIST || file.error() == ENOTEMPTY
                      ? in_place_failure(target, EEXIST)
                      : "cannot write " + target + ": " + std::strerror(file.error());
        return 1;
    }
    return 0;
}

int rename_no_replace(const std::string& from, const std::string& to, std::string& message)
{
    const int error = ::rename_no_replace(from, to);
    if (error == 0)
        return 0;
    message = in_place_failure(to, error);
    return 1;
}

int make_temp_dir_beside(const std::string& target, std::string& temp, std::string& message)
{
    fs::path t(target);
    const std::string pattern = (t.parent_path() / ("." + t.filename().string() + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        message = "cannot create a directory beside " + target + ": " + std::strerror(errno);
        return 1;
    }
    temp = name.data();
    if (chmod(temp.c_str(), under_umask(0777)) != 0) {
        message = "cannot set the permissions of " + temp + ": " + std::strerror(errno);
        rmdir(temp.c_str());
        temp.clear();
        return 1;
    }
    return 0;
}

}  // namespace init
