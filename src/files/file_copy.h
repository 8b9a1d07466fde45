#ifndef KESTROLAN_FILES_FILE_COPY_H
#define KESTROLAN_FILES_FILE_COPY_H

#include <string>

// Copies the regular file from to the path to, which must not exist yet
// (created exclusively): its bytes, and its permissions without the
// set-user-id and set-group-id bits. The copy is a new file of the caller's,
// so those bits would turn another user's set-id program into one of the
// caller's (root's). 0 copied, or an errno value (EINVAL when from is no
// regular file); a copy that failed is removed.
int copy_regular_file(const std::string& from, const std::string& to);

#endif
