#ifndef KESTROLAN_APP_REPORT_GUARD_H
#define KESTROLAN_APP_REPORT_GUARD_H

#include <string>

#include "files/named_file.h"

// The files of a calculation that its report (or any other output) must never
// replace: the input data file, the soil characteristics file, the geological
// column file and anything in the tables directory. The run deletes the old
// report at its start and writes the new one over it, so a report of such a
// name would destroy that input. Paths are compared as the file system
// resolves them ("dan/./x" and a link to it are the same file); each input is
// looked at once, however many outputs are checked against it.
class calculation_inputs {
public:
    explicit calculation_inputs(const std::string& column_file);

    // True when the target names one of these files (or the tables directory).
    bool named_by(named_file& target);

private:
    bool in_tables(named_file& target);

    named_file m_input{"dan/inpdata.txt"};
    named_file m_soil{"dan/geolch1.txt"};
    named_file m_column;
    named_file m_tables{"tables"};
};

// True when the report path names one of the calculation's own input files
// (see calculation_inputs); never for an empty path.
bool report_names_an_input(const std::string& report, const std::string& column_file);

// True when the two paths name the same file as the file system resolves them
// (the same file by two spellings or through a link), whether or not it exists.
bool paths_name_same_file(const std::string& a, const std::string& b);

// Empty when the report path can take a report: a missing file, a regular
// file or a symbolic link to one of them. Otherwise (a directory, a FIFO, a
// device, a socket, a link to one of these) the message that refuses it:
// deleting such a thing and putting a file in its place is never meant.
std::string report_path_refusal(const std::string& report);

#endif
