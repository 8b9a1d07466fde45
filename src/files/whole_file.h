#ifndef KESTROLAN_FILES_WHOLE_FILE_H
#define KESTROLAN_FILES_WHOLE_FILE_H

#include <string>

// The whole content of a file, as bytes: 0 read, 1 it could not be opened or
// read to its end (bytes then unchanged). Meant for the small files that are
// copied whole (inputs, tables); the caller decides which files qualify.
int read_whole_file(const std::string& path, std::string& bytes);

#endif
