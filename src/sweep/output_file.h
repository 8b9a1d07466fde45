#ifndef KESTROLAN_SWEEP_OUTPUT_FILE_H
#define KESTROLAN_SWEEP_OUTPUT_FILE_H

#include <string>

#include "cli/output_path.h"

namespace sweep {

// A file that the sweep writes (the CSV or the SVG), or standard output ("-").
using output_file = cli::output_path;

// Before the first level, in the working directory: 0 the outputs may be
// written, 1 one of them is refused (message says why; see cli::check_outputs).
int check_outputs(const output_file& csv, const output_file& svg, const std::string& column_file,
                  std::string& message);

// Writes the bytes to the file: through a uniquely named temporary file beside
// it, renamed into place once complete, so that the old file stays whole until
// then and no cut file is left; the temporary file is removed on every failure,
// and an interrupt while writing is a failure. Standard output is written
// directly. 0 written, 1 failed (message says why; nothing of the file is left).
int write_output(const output_file& out, const std::string& bytes, std::string& message);

}  // namespace sweep

#endif
