#ifndef KESTROLAN_FILES_OUTPUT_FILE_H
#define KESTROLAN_FILES_OUTPUT_FILE_H

#include <string>

#include "io/output_pieces.h"

// How the companion programs put their outputs (a page, a CSV, a plot) in
// place: so that the named file holds either its old contents or the whole
// new text, and an interrupt (files/interrupts.h) never leaves a cut file.

// Where a write of an output failed.
enum class output_failure {
    none,
    create,       // no temporary file could be made beside the target
    write,        // writing, closing or renaming failed
    interrupted,  // an interrupt came while writing; nothing was put in place
};

// Replaces the file at path with the bytes, through an atomic_file beside it
// (files/atomic_file.h) with the owner, group and permissions of the file it
// replaces (as far as the caller may keep them), or the permissions of a new
// file, flushed to the disk before the rename. A link is
// followed, so that the file it names is replaced and the link stays; a path
// that exists and is no regular file (a terminal, a device such as
// /dev/null, a named pipe) is written in place, since renaming onto it would
// replace the device or the pipe itself. On failure error holds errno.
output_failure replace_file(const std::string& path, const std::string& bytes, int& error);
// The same with the output formed as it is written, in pieces (io/output_pieces.h),
// into the temporary file or the file written in place.
output_failure replace_file(const std::string& path, const output_form& form, int& error);

#endif
