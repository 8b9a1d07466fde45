#ifndef KESTROLAN_APP_REPORT_GUARD_H
#define KESTROLAN_APP_REPORT_GUARD_H

#include <string>

#include "files/calculation_inputs.h"

// True when the report path names one of the calculation's own input files
// (files/calculation_inputs.h, the tables included); never for an empty path.
bool report_names_an_input(const std::string& report, const std::string& column_file);

// True when the two paths name the same file as the file system resolves them
// (the same file by two spellings or through a link), whether or not it exists.
bool paths_name_same_file(const std::string& a, const std::string& b);

// Empty when the report path can take a report: a missing file, a regular
// file or a symbolic link to one of them. Otherwise (a directory, a FIFO, a
// device, a socket, a link to one of these) the message that refuses it:
// deleting such a thing and putting a file in its place is never meant. A
// link of another user in a sticky directory open to all is refused as well,
// wherever in the chain of links it stands (files/foreign_link.h).
std::string report_path_refusal(const std::string& report);

#endif
