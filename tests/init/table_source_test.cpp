#include <gtest/gtest.h>

#include <unistd.h>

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

// A directory whose tables cannot even be looked at may well hold them: the
// message gives the system's reason after it. One that is not there, or a
// file in a directory's place, keeps the message alone.
struct UnreadableCase {
    const char* name;
    void (*lay_out)();  // makes "d" as the case needs it
    bool needs_permissions;  // root passes any permission check
    std::string after;  // what follows the directory's name in the message
};

void PrintTo(const UnreadableCase& c, std::ostream* os)
{
    *os << c.name;
}

void all_tables_in(const std::string& dir)
{
    fs::create_directories(dir);
    for (const std::string& name : init::table_files())
        write_file(dir + "/" + name, "0\n");
}

const UnreadableCase kUnreadable[] = {
    {"missing", [] {}, false, ""},
    {"a_file", [] { write_file("d", "0\n"); }, false, ""},
    {"link_loop", [] { fs::create_directory_symlink("d", "d"); }, false,
     " (Too many levels of symbolic links)"},
    {"not_searchable",
     [] {
         all_tables_in("d");
         fs::permissions("d", fs::perms::owner_read | fs::perms::owner_write);
     },
     true, " (Permission denied)"},
};

class FindTablesUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(FindTablesUnreadable, GivesTheReasonWhereTheTablesMayBeThere)
{
    const UnreadableCase& c = GetParam();
    if (c.needs_permissions && geteuid() == 0)
        GTEST_SKIP() << "runs as root, whom no permission stops";
    ScopedWorkDir dir;
    c.lay_out();
    std::string found;
    std::string message;
    EXPECT_EQ(init::find_tables({"d", "/nowhere/b"}, found, message), 1);
    // Searchable again, so that the working directory can be removed.
    std::error_code ec;
    fs::permissions("d", fs::perms::owner_all, ec);
    EXPECT_EQ(message,
              "cannot find the code tables (tabl1svp.txt, tabl1svg.txt, tabl2_f.txt, tabl6.txt, "
              "tabl7.txt) in d" +
                  c.after + " or /nowhere/b; is kestrolan installed completely?");
    EXPECT_EQ(found, "");
}

INSTANTIATE_TEST_SUITE_P(Directories, FindTablesUnreadable, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
