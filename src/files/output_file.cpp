#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/interrupts.h"
#include "files/report_file.h"

namespace fs = std::filesystem;

namespace {

output_failure write_in_place(const std::string& path, const std::string& bytes, int& error)
{
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return output_failure::write;
    }
    int failed = write_all(fd, bytes);
    error = errno;
    if (close(fd) != 0 && !failed) {
        error = errno;
        failed = 1;
    }
    if (interrupt_signal() != 0)
        return output_failure::interrupted;
    return failed ? output_failure::write : output_failure::none;
}

std::string final_path(const std::string& path)
{
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    if (!ec)
        return real.string();
    // A link to a file not there yet: the file is made where the link points,
    // and the link stays, as kestrolan makes its report.
    const report_path p = inspect_report_path(path);
    return p.kind == report_path::missing && p.through_link ? p.target : path;
}

output_failure failure_of(const atomic_file& file, int& error)
{
    error = file.error();
    if (file.interrupted())
        return output_failure::interrupted;
    return file.failed_to_create() ? output_failure::create : output_failure::write;
}

}  // namespace

output_failure replace_file(const std::string& given, const std::string& bytes, int& error)
{
    error = 0;
    const std::string path = final_path(given);
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return write_in_place(path, bytes, error);
    atomic_file file(path);
    file.sync_before_rename();
    if (file.create(exists ? &st : nullptr) != 0 || file.write(bytes) != 0 ||
        file.commit() != 0)
        return failure_of(file, error);
    return output_failure::none;
}
