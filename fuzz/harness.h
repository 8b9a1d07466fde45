#ifndef KESTROLAN_FUZZ_HARNESS_H
#define KESTROLAN_FUZZ_HARNESS_H

// What every fuzz target shares: a private working directory, the files put
// into it, the console captured, and the properties that must hold for any
// input whatsoever. A property that fails writes what it saw to the real
// standard error and aborts, which libFuzzer records as a finding.

#include "app/mainclass.h"
#include "files/vectors.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <functional>
#include <string>

namespace fuzz_support {

// The files of one working directory: path (relative) to bytes.
using file_set = std::map<std::string, std::string>;

// Makes a fresh temporary directory for this process and enters it (once;
// later calls do nothing). The directory is removed when the process exits.
void enter_workdir();
// Removes everything inside the working directory.
void clear_workdir();
// Writes a file, creating the directories on its path.
void put_file(const std::string& path, const std::string& bytes);
void put_files(const file_set& files);
// The whole file; false when it cannot be read.
bool get_file(const std::string& path, std::string& bytes);

// A file of the repository (path relative to its root), read once and kept.
const std::string& repo_file(const std::string& relative);
// The five shipped code tables, as they lie under tables/.
file_set shipped_tables();
// A fixed good working directory of fuzz/workdirs/<name>: its dan/ files and the tables.
file_set base_workdir(const std::string& name);

// Everything written to std::cout and std::cerr while it lives.
class console_capture {
public:
    console_capture();
    ~console_capture();
    console_capture(const console_capture&) = delete;
    console_capture& operator=(const console_capture&) = delete;
    std::string out() const { return m_out.str(); }
    std::string err() const { return m_err.str(); }
    void release();

private:
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::streambuf* m_old_out;
    std::streambuf* m_old_err;
    bool m_released = false;
};

// Fails the run with the property that broke and what the program printed.
[[noreturn]] void fail(const std::string& property, const std::string& console);
inline void expect(bool ok, const std::string& property, const std::string& console)
{
    if (!ok)
        fail(property, console);
}

// The program's error messages begin with, or hold, "ERROR" or "Error";
// warnings ("WARNING") are not errors.
bool has_error_text(const std::string& text);
// A failure must say what failed: an error text or a missing-file message.
bool has_failure_text(const std::string& text);
// A number printed as "nan" or "inf" (in any case, with or without a sign).
bool has_non_finite_number(const std::string& text);

// A path the harness lets the program write or delete: relative, inside the
// working directory (no "..", no absolute path), not empty.
bool path_inside_workdir(const std::string& path);

// One invocation "kestrolan -c" run in-process on the files of the working
// directory as they are, with a fresh application object. Before the
// calculation, the geological column's bytes (if given) are written to the
// path that the input data file names, when that path is safe and free.
struct calc_outcome {
    bool skipped = false;    // the input data names a path outside the working directory
    int input_status = -1;   // read_input_data
    int calc_status = -1;    // mainclass::calculate (not run when the input data was refused)
    double snip = 0;         // the two bearing resistances the run left in results
    double kylon = 0;
    std::string console;
    std::string report_name;
    std::string soil_file_name;  // value 2, which a warning echoes when it is not dan/geolch1.txt
    bool report_is_input = false;  // refused: the report would have replaced an input
    std::string report_expected;  // the fragments of both lists, as the writer writes them
};
calc_outcome run_calculation(file_set& inputs, const std::string* column_bytes);

// Runs one reader of the file object on the single file `path`, laid out from
// the fuzzer's bytes, and checks what every reader must hold to: nothing on
// the error stream, result 0 or 1, an error message only with 1 and 1 only
// with a message, the file left as it was. The records stay where `read` puts them.
int run_reader(const std::string& path, const std::string& bytes,
               const std::function<int()>& read, const char* what, std::string& console);

// The properties of a whole invocation: status, messages, success summary,
// report complete or absent, inputs untouched, nothing left behind.
void check_calculation(const calc_outcome& run, const file_set& inputs);

// Convenience for the targets: the fuzzer's bytes as text.
inline std::string as_text(const uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support

#endif
