#include "sweep/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/report_guard.h"
#include "app/interrupts.h"

namespace sweep {

namespace fs = std::filesystem;

namespace {

std::string reason()
{
    return std::strerror(errno);
}

std::string absolute_path(const std::string& given)
{
    std::error_code ec;
    fs::path p = fs::absolute(given, ec);
    return ec ? given : p.lexically_normal().string();
}

int check_one(const output_file& out, const std::string& column_file, std::string& message)
{
    if (!out.is_wanted() || out.is_stdout())
        return 0;
    const std::string head = out.get_option() + " " + out.get_given() + ": ";
    if (report_names_an_input(out.get_path(), column_file)) {
        message = head + "names an input of the calculation; it is left as it is";
        return 1;
    }
    std::error_code ec;
    if (fs::is_directory(out.get_path(), ec)) {
        message = head + "is a directory";
        return 1;
    }
    const fs::path dir = fs::path(out.get_path()).parent_path();
    if (!fs::is_directory(dir, ec)) {
        message = head + "the directory " + dir.string() + " does not exist";
        return 1;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        message = head + "cannot write in the directory " + dir.string() + " (" + reason() + ")";
        return 1;
    }
    return 0;
}

// The permissions a newly created file gets (0666 less the umask), or those
// of the file being replaced.
mode_t mode_for(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int fail(const output_file& out, const std::string& what, std::string& message)
{
    const std::string name = out.is_stdout() ? out.get_option() + " output to standard output"
                                             : out.get_given();
    message = "cannot write " + name + ": " + what;
    if (interrupt_signal() != 0)
        message = "interrupted while writing " + name;
    return 1;
}

}  // namespace

output_file::output_file(const std::string& option, const std::string& given)
    : option(option), given(given), path(given == "-" || given.empty() ? given : absolute_path(given))
{
}

int check_outputs(const output_file& csv, const output_file& svg, const std::string& column_file,
                  std::string& message)
{
    if (check_one(csv, column_file, message) != 0 || check_one(svg, column_file, message) != 0)
        return 1;
    if (csv.is_wanted() && svg.is_wanted() && !csv.is_stdout() && !svg.is_stdout() &&
        paths_name_same_file(csv.get_path(), svg.get_path())) {
        message = "--csv " + csv.get_given() + " and --svg " + svg.get_given() +
                  " name the same file";
        return 1;
    }
    return 0;
}

int write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR && interrupt_signal() == 0)
                continue;
            return 1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// A path that exists and is no regular file (a terminal, /dev/null, a named
// pipe) is written in place: renaming a file onto it would replace the device
// or the pipe itself, and it holds no old contents to keep whole.
int write_in_place(const output_file& out, const std::string& path, const std::string& bytes,
                   std::string& message)
{
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0)
        return fail(out, reason(), message);
    int status = write_all(fd, bytes);
    std::string what = status != 0 ? reason() : "";
    if (close(fd) != 0 && status == 0) {
        what = reason();
        status = 1;
    }
    return status != 0 ? fail(out, what, message) : 0;
}

// Where the bytes go: a link is followed, so that the file it names is
// replaced and the link stays a link.
std::string final_path(const output_file& out)
{
    std::error_code ec;
    fs::path real = fs::canonical(out.get_path(), ec);
    return ec ? out.get_path() : real.string();
}

}  // namespace

int write_output(const output_file& out, const std::string& bytes, std::string& message)
{
    if (out.is_stdout()) {
        if (write_all(STDOUT_FILENO, bytes) != 0)
            return fail(out, reason(), message);
        return 0;
    }
    const std::string path = final_path(out);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return write_in_place(out, path, bytes, message);
    const fs::path target(path);
    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return fail(out, reason(), message);
    int status = 0;
    std::string what;
    if (fchmod(fd, mode_for(path)) != 0 || write_all(fd, bytes) != 0 || fsync(fd) != 0) {
        what = reason();
        status = 1;
    }
    if (close(fd) != 0 && status == 0) {
        what = reason();
        status = 1;
    }
    if (status == 0 && interrupt_signal() != 0)
        status = 1;
    if (status == 0 && std::rename(temp.data(), path.c_str()) != 0) {
        what = reason();
        status = 1;
    }
    if (status != 0) {
        unlink(temp.data());
        return fail(out, what, message);
    }
    return 0;
}

}  // namespace sweep
