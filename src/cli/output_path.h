#ifndef KESTROLAN_CLI_OUTPUT_PATH_H
#define KESTROLAN_CLI_OUTPUT_PATH_H

#include <memory>
#include <string>
#include <vector>

#include "cli/start_directory.h"
#include "io/output_pieces.h"

namespace cli {

// A file that a companion program writes (a page, a CSV, a plot), or standard
// output ("-"). The path is the user's, relative to the directory the program
// was started in. Without -C that stays the working directory and the path is
// kept as given; a relative path with -C is taken through the start directory
// (cli/start_directory.h), made before the program changes into its working
// directory. No absolute name is ever formed of a working directory, whose
// name may be longer than a path may be.
class output_path {
public:
    output_path() = default;
    // option: the option's name for the messages; given: the path as written;
    // working_directory: the directory of -C ("" when not given).
    output_path(const std::string& option, const std::string& given,
                const std::string& working_directory);

    bool is_wanted() const { return !m_given.empty(); }
    bool is_stdout() const { return m_given == "-"; }
    // A file to write: wanted and not standard output.
    bool is_file() const { return is_wanted() && !is_stdout(); }
    const std::string& get_option() const { return m_option; }
    const std::string& get_given() const { return m_given; }
    const std::string& get_path() const { return m_path; }
    // A message that names files by get_path() (or beside it), with those
    // names as the user would write them from the start directory.
    std::string shown(const std::string& message) const
    {
        return m_start ? m_start->unanchored(message) : message;
    }

private:
    std::string m_option;
    std::string m_given;
    std::string m_path;  // names the file from the working directory
    std::shared_ptr<const start_directory> m_start;  // held while the path is in use
};

// Whether the outputs may be written, checked in the working directory before
// anything is calculated: 0 they may, 1 one is refused (message says why). An
// output is refused when it names a file of the calculation
// (files/calculation_inputs.h: the input data file, the soil file, the column
// file, the code tables and anything in the tables directory, the report that
// value 5 names, or one of other_files; by any spelling or link), names the
// same file as an output before it, is a directory, or lies in a directory
// that is missing or that the program may not write in.
int check_outputs(const std::vector<output_path>& outputs, const std::string& column_file,
                  const std::string& report_file, const std::vector<std::string>& other_files,
                  std::string& message);

// Writes an output: a file through files/output_file.h (whole or not at all),
// standard output directly. 0 written, 1 failed or interrupted (message says
// why, naming the output as the user gave it).
int write_output(const output_path& out, const std::string& bytes, std::string& message);
// The same with the output formed as it is written, in pieces.
int write_output(const output_path& out, const output_form& form, std::string& message);

// Writes the bytes to standard output, every write checked: 0, or 1 (message
// says why).
int write_standard_output(const std::string& bytes, std::string& message);

}  // namespace cli

#endif
