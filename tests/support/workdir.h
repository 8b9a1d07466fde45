#ifndef KESTROLAN_TESTS_SUPPORT_WORKDIR_H
#define KESTROLAN_TESTS_SUPPORT_WORKDIR_H

#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A fresh temporary working directory that the test runs in; the previous
// working directory is restored and the directory removed afterwards.
class ScopedWorkDir {
public:
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// Writes a file relative to the current directory, creating its directories.
void write_file(const std::string& path, const std::string& content);
// The whole file as bytes; empty when it does not exist.
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// Replaces the n-th value (counting from 1) of dan/inpdata.txt in the current
// directory, the text between its angle brackets; a failed expectation when
// the file has no such value.
void set_input_value(int n, const std::string& value);
// Names of the entries of a directory, sorted.
std::vector<std::string> directory_entries(const std::string& dir);
// Copies the shipped code tables into ./tables.
void copy_tables();
// Copies a directory of the repository (relative to its root) into the current directory.
void copy_from_repo(const std::string& relative_dir);
std::string repo_path(const std::string& relative);
// Copies a shipped working directory (the repository root's, ".", or one under
// examples/) into the current directory, without its report; the tables come
// along as real files.
void copy_working_dir(const std::string& relative);
// The shipped working directories: "." first, then examples/* in name order.
std::vector<std::string> shipped_working_dirs();

// Captures everything written to std::cout while it lives.
class CaptureStdout {
public:
    CaptureStdout();
    ~CaptureStdout();
    std::string text() const { return buffer_.str(); }

private:
    std::ostringstream buffer_;
    std::streambuf* old_;
};

struct CliResult {
    int status = -1;     // exit status of the process
    std::string out;     // standard output, bytes
    std::string err;     // standard error, bytes
};

// Runs the built kestrolan binary in the current directory with the given
// arguments and standard input; arguments are passed without a shell.
CliResult run_cli(const std::vector<std::string>& args, const std::string& input = "");
// The same, with in_child run in the child process just before the program
// starts (after its standard streams are set up): a resource limit, a closed
// or redirected descriptor.
CliResult run_cli(const std::vector<std::string>& args, const std::string& input,
                  const std::function<void()>& in_child);
// The same for any program.
CliResult run_program_cli(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "",
                          const std::function<void()>& in_child = [] {});

// A text cut at its line ends (no empty last line for a final line end).
std::vector<std::string> lines_of(const std::string& text);

// UTF-8 text of the program to the KOI8-R bytes it writes (shorthand for tests).
std::string k(const std::string& utf8);

}  // namespace testing_support

#endif
