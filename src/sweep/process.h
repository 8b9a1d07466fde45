#ifndef KESTROLAN_SWEEP_PROCESS_H
#define KESTROLAN_SWEEP_PROCESS_H

#include <string>
#include <vector>

namespace sweep {

// Runs a program without a shell: the arguments go to it as they are, never
// through a command interpreter. Its working directory is workdir, its
// standard input is empty (/dev/null), and its standard output and error
// stream are written into the files out_path and err_path (created or
// replaced). Returns 0 when the program ran and ended; exit_status then holds
// its exit status, or 128 + the signal number when a signal ended it. Returns
// 1 when it could not be started (message says why, one line).
int run_program(const std::string& program, const std::vector<std::string>& args,
                const std::string& workdir, const std::string& out_path,
                const std::string& err_path, int& exit_status, std::string& message);

// The directory of the running executable (from /proc/self/exe), or "" when
// it cannot be told.
std::string own_directory();

// The whole file as bytes: 0 read, 1 it cannot be opened.
int read_whole_file(const std::string& path, std::string& bytes);

}  // namespace sweep

#endif
