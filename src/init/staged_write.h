#ifndef KESTROLAN_INIT_STAGED_WRITE_H
#define KESTROLAN_INIT_STAGED_WRITE_H

#include <string>

#include "files/staged_directory.h"

namespace init {

// Puts bytes at target, whole or not at all (files/atomic_file.h), with the
// permissions a new file gets under the process's umask, and never over
// anything already there. 0 written, 1 failed (message says why; no
// temporary file is left, and a file that appeared meanwhile is left alone).
int put_new_file(const std::string& target, const std::string& bytes, std::string& message);

// Makes the staging's temporary directory beside its target: 0 made, 1
// failed (message says why).
int create_staged(staged_directory& dir, std::string& message);

// Puts the staged directory in place of its target, never over anything
// already there: 0 done, 1 failed (message says why; the staging is left as
// it was, for its removal).
int put_staged_in_place(staged_directory& dir, std::string& message);

}  // namespace init

#endif
