#ifndef KESTROLAN_FILES_REPORT_FILE_H
#define KESTROLAN_FILES_REPORT_FILE_H

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "files/atomic_file.h"

// What the report path names, looked at without following a final symbolic
// link first. A link is followed to its final target, which is then the file
// that the run deletes and replaces; the link itself stays. A link that
// another user may have planted in a sticky directory open to all is never
// followed (files/foreign_link.h): the path is then a foreign_link, at
// whichever link of the chain it is met, the directories on the way included.
struct report_path {
    enum kind_t { missing, regular, directory, fifo, character_device, block_device, socket,
                  other, link_loop, foreign_link };
    kind_t kind = missing;
    // The file to delete and replace (the path itself unless a link); for a
    // foreign_link (files/foreign_link.h), the link that is not followed.
    std::string target;
    bool through_link = false; // the path is a symbolic link
};

// Looks at the path; never changes anything.
report_path inspect_report_path(const std::string& name);
// Only a missing path or a regular file may take a report.
bool report_path_usable(const report_path& p);
// "a directory", "a FIFO (named pipe)" ... for the messages.
const char* report_path_kind_text(report_path::kind_t kind);

// Deletes an old report: the final target of the path when it is a regular
// file; nothing else is ever deleted. A missing file is no error. Gives the
// stat of the file deleted, so that the new report can take over its
// permissions, owner and group (nothing when there was none).
std::optional<struct stat> remove_old_report(const std::string& name);

// The report file being written: an atomic_file (files/atomic_file.h) in the
// directory of the report's final target, renamed onto the target when it is
// complete. Until then the temporary file is removed on every failure, when
// the object goes (also when an exception passes), and when the process is
// ended by a signal (files/interrupts.h); SIGXFSZ is ignored meanwhile, so
// that a write beyond the file size limit fails with EFBIG instead of killing
// the process.
class report_file {
public:
    // old_report: the stat of the report deleted at the start of the run,
    // if one was; a report still in place at create() counts instead.
    explicit report_file(const std::string& name,
                         const std::optional<struct stat>& old_report = std::nullopt);
    ~report_file();
    report_file(const report_file&) = delete;
    report_file& operator=(const report_file&) = delete;

    // Creates the temporary file, with the permissions, owner and group of
    // the report it replaces (files/atomic_file.h), or those of a new file:
    // 0, or 1 (reason() says why).
    int create();
    // The temporary file, unbuffered: each write goes straight to the file,
    // so a report is best handed over in a few large pieces.
    std::FILE* stream();
    // A write to stream() failed: keeps the system's reason of that moment.
    void write_failed(int error);
    // Closes the temporary file and puts it in place of the report: 0 or 1.
    int commit();
    // The system's reason for the first failure, as strerror gives it.
    std::string reason() const;

private:
    void fail(int error);

    std::string m_name;
    std::optional<struct stat> m_old_report;
    std::unique_ptr<atomic_file> m_file;
    int m_error = 0;
};

#endif
