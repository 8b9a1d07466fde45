#include "init/staged_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"

namespace init {

namespace {

// Other runs' staged directories (or leftovers of killed runs) may hold a
// name: a new one is drawn for each attempt.
const int kCreateAttempts = 100;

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
    // The name is of fixed length whatever the target is called, so that a
    // target name of up to 255 bytes still leaves room for it; mkdir gives it
    // the permissions of a new directory under the umask.
    const std::string directory = directory_of(target);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const std::string name = temporary_name(directory);
        if (mkdir(name.c_str(), 0777) == 0) {
            temp = name;
            return 0;
        }
        if (errno != EEXIST)
            break;
    }
    message = "cannot create a directory beside " + target + ": " + std::strerror(errno);
    return 1;
}

}  // namespace init
