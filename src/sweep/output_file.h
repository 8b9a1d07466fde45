#ifndef KESTROLAN_SWEEP_OUTPUT_FILE_H
#define KESTROLAN_SWEEP_OUTPUT_FILE_H

#include <string>

namespace sweep {

// A file that the sweep writes (the CSV or the SVG), or standard output ("-").
// The path is taken relative to the directory the program was started in and
// made absolute before the program changes to its working directory (-C).
class output_file {
public:
    output_file() = default;
    // option: the option's name for the messages; given: the path as written.
    output_file(const std::string& option, const std::string& given);

    bool is_wanted() const { return !given.empty(); }
    bool is_stdout() const { return given == "-"; }
    const std::string& get_option() const { return option; }
    const std::string& get_given() const { return given; }
    const std::string& get_path() const { return path; }

private:
    std::string option;
    std::string given;
    std::string path;  // absolute
};

// Before the first level, in the working directory: 0 the outputs may be
// written, 1 one of them is refused (message says why): it names an input of
// the run (the input data file, the soil file, the column file, a table, by
// any spelling or link), both name the same file, it is a directory, or its
// directory is missing or not writable.
int check_outputs(const output_file& csv, const output_file& svg, const std::string& column_file,
                  std::string& message);

// Writes the bytes to the file: through a uniquely named temporary file beside
// it, renamed into place once complete, so that the old file stays whole until
// then and no cut file is left; the temporary file is removed on every failure,
// and an interrupt while writing is a failure. Standard output is written directly. 0 written, 1 failed
// (message says why; nothing of the file is left).
int write_output(const output_file& out, const std::string& bytes, std::string& message);

}  // namespace sweep

#endif
