#ifndef KESTROLAN_INIT_TABLE_SOURCE_H
#define KESTROLAN_INIT_TABLE_SOURCE_H

#include <string>
#include <vector>

namespace init {

// The files of the code tables that a calculation reads from tables/.
const std::vector<std::string>& table_files();

// Where an installation keeps its tables, as the build describes it.
struct table_layout {
    // The installed tables' directory relative to the installed program's
    // directory ("../share/kestrolan/tables").
    std::string from_program;
    // The directory of the program as built, and the source tables a program
    // run from there takes (the build tree has no installed tables).
    std::string build_dir;
    std::string source_tables;
};

// The directories to take the tables from, in order of preference, for a
// program running in program_dir: the installed tables relative to it (so that
// a relocated installation works), then, only for the program in its build
// tree, the source tables. An installed program never reaches into a source
// tree.
std::vector<std::string> table_dirs(const std::string& program_dir, const table_layout& layout);

// The first of dirs that holds every table file as a regular file: 0 found
// (into found), 1 none does (message names the directories looked in).
int find_tables(const std::vector<std::string>& dirs, std::string& found, std::string& message);

// The directory of the running executable (from /proc/self/exe), or "" when
// it cannot be told.
std::string program_directory();

}  // namespace init

#endif
