#ifndef KESTROLAN_REPORT_OUTPUT_FILE_H
#define KESTROLAN_REPORT_OUTPUT_FILE_H

#include <string>

namespace report {

// Makes a closed pipe on standard output a failed write instead of a silent
// end of the program.
void report_closed_pipes_as_write_errors();

// Writes the bytes to a new temporary file beside path and renames it onto
// path, so that path holds either its old contents or the whole new text:
// 0 written, 1 failed (message says why; no temporary file is left). An
// interrupt (app/interrupts.h) stops the writing and fails it, before the rename.
int write_output_file(const std::string& path, const std::string& bytes, std::string& message);

// Writes the bytes to standard output: 0 written, 1 failed or interrupted.
int write_standard_output(const std::string& bytes, std::string& message);

}  // namespace report

#endif
