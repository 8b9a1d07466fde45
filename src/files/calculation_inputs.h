#ifndef KESTROLAN_FILES_CALCULATION_INPUTS_H
#define KESTROLAN_FILES_CALCULATION_INPUTS_H

#include <string>
#include <vector>

#include "files/named_file.h"

// The files of a calculation that its report, or any output of a companion,
// must never replace: the input data file, the soil characteristics file, the
// geological column file, the five code tables, anything else in the tables
// directory and the directory itself, and whatever else the caller names (the
// report of value 5 for a companion, a borehole list). The run deletes the old
// report at its start and writes the new one over it, so a report of such a
// name would destroy that input; a companion's output would replace it.
//
// An output and an input are one file when, links followed, they are one
// device and inode (by any spelling, a symbolic or a hard link: a table that
// is a link to a file elsewhere is that file); a name that names nothing yet
// compares by the name the file system resolves it to. Each input is looked
// at once, however many outputs are checked against it. Every program checks
// its outputs through this one class.
class calculation_inputs {
public:
    // column_file: value 4 of the input data file ("" when not known);
    // others: more files of the run that no output may name ("" are skipped).
    explicit calculation_inputs(const std::string& column_file,
                                const std::vector<std::string>& others = {});

    // True when the target names one of these files (or the tables directory).
    bool named_by(named_file& target);

private:
    bool in_tables(named_file& target);

    // The input data file, the soil file, the column file, the tables, the
    // others: compared one by one.
    std::vector<named_file> m_files;
    named_file m_tables{"tables"};
};

#endif
