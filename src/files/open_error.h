#ifndef KESTROLAN_FILES_OPEN_ERROR_H
#define KESTROLAN_FILES_OPEN_ERROR_H

#include <ostream>
#include <string>

// Why an input file could not be opened. A file that is not there (ENOENT, or
// ENOTDIR: a part of its path is no directory) is what the messages of the
// readers say already, in words of their own. Any other cause (too many open
// files, no permission, a link loop) means the file may well be there, and a
// message saying "not found" alone would send the user looking for a file
// that exists: the system's reason is added to it.

// The error says more than "the file is not there" (0, given where nothing
// was opened at all, says nothing).
bool open_error_tells_more(int error);

// The system's words for the error, as strerror gives them.
std::string system_reason(int error);

// After a reader's message of a file it could not open: the line
// "reason: " and the system's words, where the error tells more.
void write_open_reason(std::ostream& diag, int error);

// The same for a one-line message: ": " and the system's words, where the
// error tells more, else "".
std::string open_reason_suffix(int error);

#endif
