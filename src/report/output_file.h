#ifndef KESTROLAN_REPORT_OUTPUT_FILE_H
#define KESTROLAN_REPORT_OUTPUT_FILE_H

#include <string>

namespace report {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of an output
// that is being written before the program ends by the signal, and makes a
// closed pipe on standard output a failed write instead of a silent end.
void guard_outputs_against_signals();

// Writes the bytes to a new temporary file beside path and renames it onto
// path, so that path holds either its old contents or the whole new text:
// 0 written, 1 failed (message says why; no temporary file is left).
int write_output_file(const std::string& path, const std::string& bytes, std::string& message);

// Writes the bytes to standard output: 0 written, 1 failed.
int write_standard_output(const std::string& bytes, std::string& message);

}  // namespace report

#endif
