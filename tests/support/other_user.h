#ifndef KESTROLAN_TESTS_SUPPORT_OTHER_USER_H
#define KESTROLAN_TESTS_SUPPORT_OTHER_USER_H

#include <sys/types.h>

#include <string>

namespace testing_support {

// The unprivileged user nobody with the group nogroup, for the tests of
// files that belong to another user than the one running the program.
struct other_user {
    uid_t uid = 0;
    gid_t gid = 0;
};

// Finds nobody and nogroup and makes sure that this process may give a file
// in the current directory to them (it runs as root, and they are mapped in
// its user namespace): true, or false with why (for the message of a
// skipped test).
bool find_other_user(other_user& user, std::string& why);

}  // namespace testing_support

#endif
