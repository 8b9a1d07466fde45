#ifndef KESTROLAN_INIT_STAGED_WRITE_H
#define KESTROLAN_INIT_STAGED_WRITE_H

#include <string>

namespace init {

// Puts bytes at target, whole or not at all (files/atomic_file.h), with the
// permissions a new file gets under the process's umask, and never over
// anything already there. 0 written, 1 failed (message says why; no
// temporary file is left, and a file that appeared meanwhile is left alone).
int put_new_file(const std::string& target, const std::string& bytes, std::string& message);

// Puts the directory from in the place of to, never over anything already
// there. 0 done, 1 failed (message says why; from is left as it was).
int rename_no_replace(const std::string& from, const std::string& to, std::string& message);

// A new, uniquely named temporary directory beside target (.kst-XXXXXX.tmp,
// as every output's temporary file), with the permissions a new directory gets
// under the umask: 0 made (into temp), 1 failed (message says why).
int make_temp_dir_beside(const std::string& target, std::string& temp, std::string& message);

}  // namespace init

#endif
