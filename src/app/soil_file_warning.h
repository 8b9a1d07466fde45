#ifndef KESTROLAN_APP_SOIL_FILE_WARNING_H
#define KESTROLAN_APP_SOIL_FILE_WARNING_H

#include <ostream>
#include <string>

// The soil characteristics are always read from dan/geolch1.txt; value 2 of
// the input data file names a soil file but is only held. When it names
// another file, the user would take the result for one computed from that
// file: this writes a warning line to diag saying which file is read. The
// name is compared with backslashes read as slashes and leading "./"
// removed, so "dan\geolch1.txt" and "./dan/geolch1.txt" name the file that
// is read.
void warn_unread_soil_file(const std::string& named, std::ostream& diag);

#endif
