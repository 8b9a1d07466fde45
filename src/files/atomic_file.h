#ifndef KESTROLAN_FILES_ATOMIC_FILE_H
#define KESTROLAN_FILES_ATOMIC_FILE_H

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "files/interrupts.h"

// Writes all of the bytes to the file descriptor: 0 written, 1 failed (errno
// tells why). After catch_interrupts() an interrupt stops it at once (errno
// EINTR): a reader on a pipe may never take the rest.
int write_all(int fd, std::string_view bytes);

// A file that appears whole or not at all: the bytes go into a new, uniquely
// named temporary file in the target's directory (.kst-XXXXXX.tmp: hidden, of
// one length whatever the target is called, so that a target name of up to
// 255 bytes still leaves room for it), which is then renamed onto the target.
// Until then the temporary file is removed on every failure, when the object
// goes (also when an exception passes), and when an ending signal comes (see
// files/interrupts.h). Every write, the flush to the disk when asked for, and
// the close are checked; the first failure is kept.
class atomic_file {
public:
    // target: the path to put the file at, links already followed by the
    // caller (the rename replaces whatever the path itself names).
    explicit atomic_file(const std::string& target);
    ~atomic_file();
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    // Creates the temporary file: 0, or 1 (error() says why). A new file
    // gets the permissions of a new file (0666 less the umask). Given the
    // stat of the file it replaces (taken while that was there), it takes
    // over that file's owner and group where the caller may give them (a
    // refusal for lack of permission is no failure), then exactly its
    // permissions, the set-user-id and set-group-id bits only when owner and
    // group both stayed.
    int create(const struct stat* replaced = nullptr);
    // Appends the bytes: 0, or 1 (after an interrupt too).
    int write(std::string_view bytes);
    // The temporary file as an unbuffered stream, for a writer that takes one:
    // each write goes straight to the file, so it is best handed a few large
    // pieces. A failed write is told to write_failed().
    std::FILE* stream();
    void write_failed(int error);

    // The data reach the disk before the rename (a page or a table that is
    // to survive a crash of the machine).
    void sync_before_rename() { m_sync = true; }
    // Puts the temporary file in place of the target (or of another path the
    // caller has worked out meanwhile): 0, or 1 with everything removed. With
    // no_replace a target that exists by then is left alone (EEXIST).
    int commit();
    int commit_to(const std::string& target);
    int commit_no_replace();

    // The system's reason for the first failure (an errno value; EINTR for an
    // interrupt).
    int error() const { return m_error != 0 ? m_error : EIO; }
    // The failure came from creating the temporary file.
    bool failed_to_create() const { return m_create_failed; }
    // The work stopped for an interrupt.
    bool interrupted() const;

private:
    int open_unique(const std::string& directory, const struct stat* replaced);
    int finish();
    int put_in_place(const std::string& target, bool replace);
    void fail(int error);
    void discard();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    mode_t m_mode = 0;  // the permissions taken over, when a file is replaced
    std::FILE* m_stream = nullptr;
    bool m_sync = false;
    bool m_create_failed = false;
    int m_error = 0;
    temp_guard m_guard;
};

// A new temporary name in directory (given with its slash, "" for the working
// directory), of the one fixed-length scheme of every output, files and staged
// directories alike: .kst-XXXXXX.tmp with random letters. Nothing is made; the
// caller creates it exclusively and draws a new name when it is taken.
std::string temporary_name(const std::string& directory);
// Makes a temporary file or directory of that scheme in the directory: make
// creates the path it is given exclusively (0, or an errno value); a name
// that is taken (EEXIST) is drawn anew, up to a limit. 0 with name set to
// what was made (no memory is taken once it exists), or an errno value.
int make_temporary(const std::string& directory,
                   const std::function<int(const std::string&)>& make, std::string& name);

// The directory part of a path with its slash ("" for the working directory).
std::string directory_of(const std::string& path);
// A directory named as itself: "site/" and "site//" are "site" (the root
// stays "/"), so that what goes beside it goes beside it, not into it.
std::string without_closing_slashes(std::string path);
// The directory that a path's last name stands in, as a path to give to the
// system: without its closing slashes, "." for the working directory.
std::string directory_part(const std::string& path);

// Renames from onto to, but never over anything already there (a file that
// appeared meanwhile is left alone): 0, or an errno value (EEXIST for that).
int rename_no_replace(const std::string& from, const std::string& to);

#endif
