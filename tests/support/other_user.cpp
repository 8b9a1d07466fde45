/*
 * Looks up the user nobody and the group nogroup and tries giving them a real file, so that a test
 * can skip with a reason where that fails.
 */
#include "support/other_user.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace testing_support {

bool find_other_user(other_user& user, std::string& why)
{
    if (geteuid() != 0) {
        why = "needs root, to lay out files of another user";
        return false;
    }
    const passwd* pw = getpwnam("nobody");
    const group* gr = getgrnam("nogroup");
    if (pw == nullptr || gr == nullptr) {
        why = "needs the user nobody and the group nogroup";
        return false;
    }
    user.uid = pw->pw_uid;
    user.gid = gr->gr_gid;
    const char* const probe = ".other-user-probe";
    // O_EXCL refuses a name already taken, so an existing file is neither given away nor unlinked.
    const int fd = open(probe, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // errno is saved at once, before close and unlink can overwrite it.
    const int given = fd >= 0 && fchown(fd, user.uid, user.gid) == 0 ? 0 : errno;
    if (fd >= 0) {
        close(fd);
        unlink(probe);
    }
    if (given != 0) {
        why = std::string("cannot give a file to nobody here: ") + std::strerror(given);
        return false;
    }
    return true;
}

}  // namespace testing_support
