#ifndef KESTROLAN_INIT_STAGED_WRITE_H
#define KESTROLAN_INIT_STAGED_WRITE_H

#include <string>

namespace init {

// Writes bytes into a new, uniquely named temporary file beside target
// (target.XXXXXX.tmp), every write and the close checked, with the
// permissions a new file gets under the process's umask. 0 written (its name
// in temp), 1 failed (message says why; no temporary file is left).
int write_temp_beside(const std::string& target, const std::string& bytes, std::string& temp,
                      std::string& message);

// Puts from in the place of to, but never over anything already there (a file
// that appeared meanwhile is not replaced). 0 done, 1 failed (message says
// why; from is left as it was).
int rename_no_replace(const std::string& from, const std::string& to, std::string& message);

// A new, uniquely named temporary directory beside target (.NAME-XXXXXX), with
// the permissions a new directory gets under the umask: 0 made (into temp), 1
// failed (message says why).
int make_temp_dir_beside(const std::string& target, std::string& temp, std::string& message);

}  // namespace init

#endif
