/*
 * Checks how the code tables are located. table_dirs turns the program's directory and the layout
 * into an ordered list of candidates, and find_tables takes the first candidate that holds every
 * table. The candidates need not exist: a missing one is passed over, and the search fails only
 * when none is complete.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "init/table_source.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

TEST(TableDirs, InstalledProgramLooksOnlyBesideItself)
{
    // The first path is taken from the program's directory: /opt/kestrolan/bin with
    // ../share/kestrolan/tables gives /opt/kestrolan/share/kestrolan/tables. As that is not the
    // build directory /src/build, /src/tables is not offered.
    init::table_layout layout{"../share/kestrolan/tables", "/src/build", "/src/tables"};
    EXPECT_EQ(init::table_dirs("/opt/kestrolan/bin", layout),
              std::vector<std::string>{"/opt/kestrolan/share/kestrolan/tables"});
    EXPECT_EQ(init::table_dirs("", layout), std::vector<std::string>{});
}

TEST(TableDirs, ProgramInItsBuildTreeTakesTheSourceTablesToo)
{
    ScopedWorkDir dir;
    // The build directory really exists here, and the program's directory is given as the same
    // place with /. added, which must still be recognized. The installed place stays first in the
    // list and the source tables follow it.
    fs::create_directories("build");
    const std::string build = (dir.path() / "build").string();
    init::table_layout layout{"../share/kestrolan/tables", build, "/src/tables"};
    // The same directory however it is written.
    EXPECT_EQ(init::table_dirs(build + "/.", layout),
              (std::vector<std::string>{(dir.path() / "share/kestrolan/tables").string(),
                                        "/src/tables"}));
}

TEST(FindTables, FirstCompleteDirectoryWins)
{
    ScopedWorkDir dir;
    fs::create_directories("partial");
    write_file("partial/tabl2_f.txt", "0\n");
    fs::create_directories("full");
    for (const std::string& name : init::table_files())
        write_file("full/" + name, "0\n");
    // A directory where a table should be is no table.
    fs::create_directories("odd/tabl2_f.txt");
    // This directory has all the names, one of them as a directory, so a test for mere existence
    // would wrongly choose it before full.
    for (const std::string& name : init::table_files())
        if (name != "tabl2_f.txt")
            write_file("odd/" + name, "0\n");

    std::string found;
    std::string message;
    EXPECT_EQ(init::find_tables({"missing", "partial", "odd", "full"}, found, message), 0);
    EXPECT_EQ(found, "full");
    // Candidates that were passed over leave no message once a complete one is found.
    EXPECT_EQ(message, "");
}

TEST(FindTables, NoneNamesWhereItLooked)
{
    ScopedWorkDir dir;
    std::string found;
    std::string message;
    EXPECT_EQ(init::find_tables({"/nowhere/a", "/nowhere/b"}, found, message), 1);
    EXPECT_EQ(message,
              "cannot find the code tables (tabl1svp.txt, tabl1svg.txt, tabl2_f.txt, tabl6.txt, "
              "tabl7.txt) in /nowhere/a or /nowhere/b; is kestrolan installed completely?");
    // An empty list is a failure like any other, not a success with nothing found.
    EXPECT_EQ(init::find_tables({}, found, message), 1);
}

}  // namespace
