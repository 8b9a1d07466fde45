#ifndef KESTROLAN_APP_REPORT_GUARD_H
#define KESTROLAN_APP_REPORT_GUARD_H

#include <string>

// True when the report path names one of the calculation's own input files:
// the input data file, the soil characteristics file, the geological column
// file or anything in the tables directory. The run deletes the old report at
// its start and writes the new one over it, so such a name would destroy that
// input. Paths are compared as the file system resolves them ("dan/./x" and a
// link to it are the same file).
bool report_names_an_input(const std::string& report, const std::string& column_file);

// True when the two paths name one file as the file system resolves them: the
// same spelling, another spelling of it ("dan/../dan/x"), or a link to it.
// Neither file needs to exist.
bool names_the_same_file(const std::string& a, const std::string& b);

#endif
