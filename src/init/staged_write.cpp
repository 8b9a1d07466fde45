/*
 * Wraps the atomic file and the staged directory for the making of a new site, turning their error
 * numbers into messages that name the target. A staged directory goes through create_staged first,
 * is then filled by its owner, and is put in place last.
 */
#include "init/staged_write.h"

#include <cerrno>
#include <cstring>

#include "files/atomic_file.h"

namespace init {

namespace {

std::string in_place_failure(const std::string& to, int error)
{
    if (error == EEXIST)
        return "cannot put " + to + " in place: it appeared meanwhile, and it is left alone";
    return "cannot put " + to + " in place: " + std::strerror(error);
}

}  // namespace

int put_new_file(const std::string& target, const std::string& bytes, std::string& message)
{
    // The bytes go to a file beside the target, which gets its final name only at the commit, so a
    // failed write never shows a partial target.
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
        // ENOTEMPTY is passed on as EEXIST so that both say the target appeared meanwhile; others,
        // such as ENOSPC, keep the system's own text.
        message = file.error() == EEXIST || file.error() == ENOTEMPTY
                      ? in_place_failure(target, EEXIST)
                      : "cannot write " + target + ": " + std::strerror(file.error());
        return 1;
    }
    return 0;
}

int create_staged(staged_directory& dir, std::string& message)
{
    const int error = dir.create();
    if (error == 0)
        return 0;
    message = "cannot create a directory beside " + dir.target() + ": " + std::strerror(error);
    return 1;
}

int put_staged_in_place(staged_directory& dir, std::string& message)
{
    const int error = dir.put_in_place();
    if (error == 0)
        return 0;
    message = in_place_failure(dir.target(), error);
    return 1;
}

}  // namespace init
