#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/atomic_file.h"
#include "files/interrupts.h"
#include "files/report_file.h"

namespace {

output_failure write_in_place(const std::string& path, const output_form& form, int& error)
{
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return output_failure::write;
    }
    output_pieces out([fd, &error](std::string_view piece) {
        const int failed = write_all(fd, piece);
        error = errno;
        return failed;
    });
    form(out);
    int failed = out.finish();
    if (close(fd) != 0 && !failed) {
        error = errno;
        failed = 1;
    }
    if (interrupt_signal() != 0)
        return output_failure::interrupted;
    return failed ? output_failure::write : output_failure::none;
}

// The file that the path names once its links are followed, as kestrolan
// follows its report's: the file a link names is replaced and the link stays,
// and a link to a file not there yet makes it where the link points. Only the
// links of the last name are followed here; the directories on the way are
// the system's to resolve, once none of them is a link planted by others.
// False for a link that another user may have planted (files/foreign_link.h).
bool final_path(const std::string& path, std::string& final)
{
    const report_path p = inspect_report_path(path);
    if (p.kind == report_path::foreign_link)
        return false;
    final = p.kind == report_path::link_loop ? path : p.target;
    // The system's own links to open files (/dev/stdout on a pipe) name no
    // file by their text ("pipe:[...]"), but the system follows them: such a
    // path is written where the system takes it.
    struct stat st;
    if (p.kind == report_path::missing && p.through_link && stat(path.c_str(), &st) == 0 &&
        !S_ISREG(st.st_mode))
        final = path;
    return true;
}

output_failure failure_of(const atomic_file& file, int& error)
{
    error = file.error();
    if (file.interrupted())
        return output_failure::interrupted;
    return file.failed_to_create() ? output_failure::create : output_failure::write;
}

// The output formed into the temporary file: 0, or 1 (the file keeps the reason).
int write_form(atomic_file& file, const output_form& form)
{
    output_pieces out([&file](std::string_view piece) { return file.write(piece); });
    form(out);
    return out.finish();
}

}  // namespace

output_failure replace_file(const std::string& given, const std::string& bytes, int& error)
{
    return replace_file(given, [&bytes](output_pieces& out) { out << bytes; }, error);
}

output_failure replace_file(const std::string& given, const output_form& form, int& error)
{
    error = 0;
    std::string path;
    if (!final_path(given, path)) {
        error = EACCES;
        return output_failure::create;
    }
    struct stat st;
    const bool exists = stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return write_in_place(path, form, error);
    atomic_file file(path);
    file.sync_before_rename();
    if (file.create(exists ? &st : nullptr) != 0 || write_form(file, form) != 0 ||
        file.commit() != 0)
        return failure_of(file, error);
    return output_failure::none;
}
