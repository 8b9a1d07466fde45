/*
 * Gives tests a disposable place to work and a way to run the built programs there. The state
 * shared by these helpers is the process's current directory: ScopedWorkDir moves it to a new
 * temporary directory, and relative paths in the file and copy functions then resolve there. Make
 * that object first and keep it alive while they are used. The run_cli overloads pass to
 * run_program_cli, whose child process inherits the directory, and hand back its status and
 * output.
 */
#include "support/workdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "io/koi8r.h"
#include "io/text_lines.h"
#include "support/exec_args.h"

namespace fs = std::filesystem;

namespace testing_support {

ScopedWorkDir::ScopedWorkDir()
{
    previous_ = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "kestrolan-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy of the
    // template.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    dir_ = buf.data();
    fs::current_path(dir_);
}

ScopedWorkDir::~ScopedWorkDir()
{
    // The error_code overloads keep the destructor from throwing on a file system error. The
    // directory is left before it is removed, so the process does not stay in a deleted one.
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(dir_, ec);
}

void write_file(const std::string& path, const std::string& content)
{
    fs::path p(path);
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string& path)
{
    return fs::exists(path);
}

std::vector<std::string> directory_entries(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // directory_iterator gives entries in no specified order; sorting makes comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string repo_path(const std::string& relative)
{
    return (fs::path(KESTROLAN_SOURCE_DIR) / relative).string();
}

void copy_working_dir(const std::string& relative)
{
    fs::path from = fs::path(KESTROLAN_SOURCE_DIR) / relative;
    fs::copy(from / "dan", "dan", fs::copy_options::recursive);
    fs::remove("dan/report.txt");
    copy_tables();
}

std::vector<std::string> shipped_working_dirs()
{
    std::vector<std::string> examples;
    for (const fs::directory_entry& e : fs::directory_iterator(repo_path("examples")))
        if (fs::exists(e.path() / "dan" / "inpdata.txt"))
            examples.push_back("examples/" + e.path().filename().string());
    std::sort(examples.begin(), examples.end());
    // "." goes in front only after the examples are sorted.
    std::vector<std::string> dirs{"."};
    dirs.insert(dirs.end(), examples.begin(), examples.end());
    return dirs;
}

void copy_from_repo(const std::string& relative_dir)
{
    fs::copy(repo_path(relative_dir), relative_dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void copy_tables()
{
    fs::create_directories("tables");
    copy_from_repo("tables");
}

// rdbuf(new) returns the buffer it replaces, which old_ keeps. buffer_ must stay declared before
// old_, since members are initialized in that order. Only this process's std::cout is redirected,
// not descriptor 1, so a child's output is not captured.
CaptureStdout::CaptureStdout() : old_(std::cout.rdbuf(buffer_.rdbuf())) {}

CaptureStdout::~CaptureStdout()
{
    std::cout.rdbuf(old_);
}

CliResult run_cli(const std::vector<std::string>& args, const std::string& input)
{
    return run_program_cli(KESTROLAN_BIN, args, input);
}

CliResult run_cli(const std::vector<std::string>& args, const std::string& input,
                  const std::function<void()>& in_child)
{
    return run_program_cli(KESTROLAN_BIN, args, input, in_child);
}

// Uses temporary files instead of pipes, so the child can write any amount before the parent reads
// it.
CliResult run_program_cli(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input, const std::function<void()>& in_child)
{
    CliResult result;
    char out_name[] = "/tmp/kestrolan-out-XXXXXX";
    char err_name[] = "/tmp/kestrolan-err-XXXXXX";
    char in_name[] = "/tmp/kestrolan-in-XXXXXX";
    int out_fd = mkstemp(out_name);
    int err_fd = mkstemp(err_name);
    int in_fd = mkstemp(in_name);
    if (write(in_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write standard input");
    // The descriptor's offset is shared with the child; without the rewind the program would start
    // reading at the end of the input.
    lseek(in_fd, 0, SEEK_SET);

    std::vector<std::string> argv_strings;
    argv_strings.push_back(program);
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    const exec_args command(std::move(argv_strings));

    std::cout.flush();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        in_child();
        // execv returns only on failure. 127 is the shell's status for a command not found, and
        // _exit skips the exit handlers and stream buffers copied from the parent.
        execv(command.program(), command.argv());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    // Death by a signal becomes 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    close(in_fd);
    close(out_fd);
    close(err_fd);
    result.out = read_file(out_name);
    result.err = read_file(err_name);
    unlink(out_name);
    unlink(err_name);
    unlink(in_name);
    return result;
}

std::vector<std::string> lines_of(const std::string& text)
{
    // The leading :: picks the global function; without it this one would call itself.
    return ::lines_of(text);
}

std::string k(const std::string& utf8)
{
    return koi8r(utf8);
}

// Finds the n-th '<' and replaces up to the next '>'. In "<1> <dan/geolch1.txt>" with n = 2, the
// brackets are at 0 and 4 and the close at 20, so the 15 characters from 5 are replaced. A failed
// ASSERT leaves only this function, before anything is written.
void set_input_value(int n, const std::string& value)
{
    std::string text = read_file("dan/inpdata.txt");
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find('<', i == 0 ? 0 : at + 1);
        ASSERT_NE(at, std::string::npos) << "no value " << n;
    }
    std::size_t close = text.find('>', at);
    ASSERT_NE(close, std::string::npos) << "value " << n << " is not closed";
    text.replace(at + 1, close - at - 1, value);
    write_file("dan/inpdata.txt", text);
}

}  // namespace testing_support
