#ifndef KESTROLAN_FILES_WHOLE_FILE_H
#define KESTROLAN_FILES_WHOLE_FILE_H

#include <string>

// The whole content of a file, as bytes: 0 read, else the system's error of
// the opening or the reading that failed (EIO where it gave none); bytes are
// then unchanged. Meant for the small files that are copied whole (inputs,
// tables); the caller decides which files qualify.
int read_whole_file(const std::string& path, std::string& bytes);

#endif
