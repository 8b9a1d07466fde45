/*
 * Replaces a file through a temporary one beside it, renamed over the target only once its bytes
 * are synced, so a failed write leaves the old content whole. An existing target that is not a
 * regular file, such as a pipe or device, is written directly instead. Both routes go through
 * write_all, which polls the interrupt flag before each write.
 */
#include "app/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/interrupts.h"

namespace fs = std::filesystem;

int write_all(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // An interrupt stops the writing at once: a reader on a pipe may never
        // take the rest.
        if (interrupt_signal() != 0) {
            errno = EINTR;
            return 1;
        }
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return 1;
        }
        // A write may be partial: if 4096 of 10000 bytes go out, the next pass sends 5904 from
        // offset 4096.
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {

// The permissions a newly created file gets (0666 less the umask), or those
// of the file being replaced.
mode_t mode_for(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once; 022 gives 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

output_failure write_in_place(const std::string& path, const std::string& bytes, int& error)
{
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return output_failure::write;
    }
    int failed = write_all(fd, bytes);
    // Taken before close, which may change errno.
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
    // Following symbolic links makes the rename replace the file linked to, not the link; a path
    // that does not exist yet is kept as given.
    std::error_code ec;
    fs::path real = fs::canonical(path, ec);
    return ec ? path : real.string();
}

}  // namespace

output_failure replace_file(const std::string& given, const std::string& bytes, int& error)
{
    error = 0;
    const std::string path = final_path(given);
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return write_in_place(path, bytes, error);
    const fs::path target(path);
    // Sharing the target's directory keeps the rename within one file system.
    std::string name =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = errno;
        return output_failure::create;
    }
    int failed = 0;
    // mkstemp creates the file with mode 0600, so the permissions are set explicitly.
    if (fchmod(fd, mode_for(path)) != 0 || write_all(fd, bytes) != 0 || fsync(fd) != 0) {
        error = errno;
        failed = 1;
    }
    if (close(fd) != 0 && !failed) {
        error = errno;
        failed = 1;
    }
    output_failure outcome = failed ? output_failure::write : output_failure::none;
    // An interrupt outranks a write error and prevents the rename even when every byte was
    // written.
    if (interrupt_signal() != 0)
        outcome = output_failure::interrupted;
    if (outcome == output_failure::none && std::rename(temp.data(), path.c_str()) != 0) {
        error = errno;
        outcome = output_failure::write;
    }
    if (outcome != output_failure::none)
        unlink(temp.data());
    return outcome;
}
