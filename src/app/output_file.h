#ifndef KESTROLAN_APP_OUTPUT_FILE_H
#define KESTROLAN_APP_OUTPUT_FILE_H

#include <string>

// How the companion programs put their outputs (a page, a CSV, a plot) in
// place: so that the named file holds either its old contents or the whole
// new text, and an interrupt (app/interrupts.h) never leaves a cut file.

// Where a write of an output failed.
enum class output_failure {
    none,
    create,       // no temporary file could be made beside the target
    write,        // writing, closing or renaming failed
    interrupted,  // an interrupt came while writing; nothing was put in place
};

// Writes all of the bytes to the file descriptor; an interrupt stops it:
// 0 written, 1 failed (errno tells why; EINTR after an interrupt).
int write_all(int fd, const std::string& bytes);

// Replaces the file at path with the bytes: a uniquely named temporary file
// beside it (the permissions of the file it replaces, or those of a new file)
// is written, flushed to the disk and renamed onto it; it is removed on every
// failure. A link is followed, so that the file it names is replaced and the
// link stays; a path that exists and is no regular file (a terminal, a device
// such as /dev/null, a named pipe) is written in place, since renaming onto it
// would replace the device or the pipe itself. On failure error holds errno.
output_failure replace_file(const std::string& path, const std::string& bytes, int& error);

#endif
