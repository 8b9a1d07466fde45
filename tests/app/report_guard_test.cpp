/*
 * Checks that a report cannot take a name that leads to a file the calculation reads. One test
 * compares pairs of names, three ask whether a report name falls on an input, and the last starts
 * the program with such a name and looks at its message, status and files. The table tests lay out
 * files and links in a scratch directory and walk rows of names with the expected answer. Most
 * names are relative, so the directory must be entered before any of them is looked up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/report_guard.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

TEST(ReportGuard, AReportMayNotStandWhereAnInputIs)
{
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", "x");
    write_file("dan/geolch1.txt", "x");
    write_file("site/column.txt", "x");
    write_file("tables/tabl2_f.txt", "x");
    // The two names share one file and neither leads to the other, so resolving paths cannot match
    // them; refusing site/hard-link.txt needs a comparison of the files themselves.
    ASSERT_EQ(link("site/column.txt", "site/hard-link.txt"), 0);
    // A link's target counts from the directory that holds the link: ../dan/inpdata.txt seen from
    // site is dan/inpdata.txt.
    std::filesystem::create_symlink("../dan/inpdata.txt", "site/soft-link.txt");

    struct Case {
        const char* report;
        bool refused;
    } cases[] = {
        {"dan/report.txt", false},
        {"report.txt", false},
        {"site/other.txt", false},
        {"", false},
        {"dan/inpdata.txt", true},
        {"dan/geolch1.txt", true},
        {"site/column.txt", true},
        {"dan/./geolch1.txt", true},
        {"dan/../site/column.txt", true},
        {"site/hard-link.txt", true},
        {"site/soft-link.txt", true},
        {"tables/tabl2_f.txt", true},
        {"tables", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_names_an_input(c.report, "site/column.txt"), c.refused) << c.report;
}

namespace fs = std::filesystem;

// A working directory with every kind of name the guard meets: spellings,
// hard and symbolic links, links that lead nowhere or in a loop, a link to a
// directory, named pipes, and files that do not exist yet.
void lay_out_names()
{
    write_file("dan/inpdata.txt", "x");
    write_file("dan/geolch1.txt", "x");
    write_file("site/column.txt", "x");
    write_file("tables/tabl2_f.txt", "x");
    ASSERT_EQ(link("site/column.txt", "site/hard-link.txt"), 0);
    fs::create_symlink("../dan/inpdata.txt", "site/soft-link.txt");
    // No new.txt is made, so the link dangles. It leads to site/new.txt and not to new.txt in the
    // working directory, which two rows of TwoNamesOfOneFile tell apart.
    fs::create_symlink("new.txt", "site/to-new.txt");
    fs::create_symlink("../tables/tabl2_f.txt", "site/to-table.txt");
    fs::create_symlink("../tables/new.txt", "site/to-new-table.txt");
    // Making a link does not look at its target, so loop-a can name loop-b before that exists;
    // following either one never reaches a file.
    fs::create_symlink("loop-b", "loop-a");
    fs::create_symlink("loop-a", "loop-b");
    fs::create_symlink("site", "site-link");
    fs::create_symlink("tables", "tables-link");
    // Opening a pipe to read waits for a writer, and there is none here, so a guard that did so
    // would hang.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    // Unlike site/hard-link.txt, this second hard name is expected to count as another file.
    ASSERT_EQ(link("pipe", "pipe-hard"), 0);
}

TEST(ReportGuard, TwoNamesOfOneFile)
{
    ScopedWorkDir dir;
    lay_out_names();
    // Taken after the scratch directory is entered, so that the absolute spellings lead into it.
    const std::string here = fs::current_path().string();
    struct Case {
        const char* a;
        std::string b;
        bool same;
    } cases[] = {
        {"dan/inpdata.txt", "dan/inpdata.txt", true},
        {"dan/inpdata.txt", "./dan//inpdata.txt", true},
        {"dan/inpdata.txt", here + "/dan/inpdata.txt", true},
        {"dan/inpdata.txt", "site/soft-link.txt", true},
        {"site/column.txt", "site/hard-link.txt", true},
        {"site-link/column.txt", "site/column.txt", true},
        {"dan", "dan/", true},
        {"dan/inpdata.txt", "dan/geolch1.txt", false},
        {"dan/inpdata.txt", "dan", false},
        {"dan/inpdata.txt", "dan/inpdata.txt/", false},
        // Names of files that do not exist yet are the same where they would
        // be made under one name in one directory; a link to a file not there
        // yet leads where the file would be made.
        {"site/new.txt", "site/new.txt", true},
        {"site/new.txt", "site/../site/new.txt", true},
        {"site/new.txt", "site-link/new.txt", true},
        {"new.txt", "new.txt", true},
        {"new.txt", "./new.txt", true},
        {"site/new.txt", "site/to-new.txt", true},
        {"new.txt", "site/to-new.txt", false},
        {"site/new.txt", "site/other.txt", false},
        {"missing/new.txt", "missing/./new.txt", true},
        {"missing/new.txt", "missing/other.txt", false},
        {"site/new.txt", "dan/inpdata.txt", false},
        // A loop is a name like any other.
        {"loop-a", "loop-a", true},
        {"loop-a", "loop-b", false},
        {"loop-a", "dan/inpdata.txt", false},
        // Named pipes compare by their resolved names.
        {"pipe", "pipe", true},
        {"pipe", "./pipe", true},
        {"pipe", "pipe-hard", false},
        {"pipe", "dan/inpdata.txt", false},
        {"", "dan/inpdata.txt", false},
        {"dan/inpdata.txt", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths_name_same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
        // The answer must not depend on the order of the names, even when only one of the two
        // exists.
        EXPECT_EQ(paths_name_same_file(c.b, c.a), c.same) << c.b << " and " << c.a;
    }
}

TEST(ReportGuard, EveryKindOfNameOfAnInput)
{
    ScopedWorkDir dir;
    lay_out_names();
    const std::string here = fs::current_path().string();
    // tables/../dan/report.txt begins with tables yet ends up in dan, so it is allowed;
    // tables-link/new.txt does not exist but would be made inside tables, so it is refused.
    struct Case {
        std::string report;
        bool refused;
    } cases[] = {
        {here + "/dan/inpdata.txt", true},
        {"site-link/column.txt", true},
        {"site-link/hard-link.txt", true},
        {"dan/inpdata.txt/", false},
        {"site/to-table.txt", true},
        {"site/to-new-table.txt", false},
        {"tables-link/tabl2_f.txt", true},
        {"tables-link/new.txt", true},
        {"tables/", true},
        {"tables/sub/new.txt", true},
        {"tables/../dan/report.txt", false},
        {"tables-link", true},
        {"loop-a", false},
        {"pipe", false},
        {"site/new.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_names_an_input(c.report, "site/column.txt"), c.refused) << c.report;
}

// Without a tables directory its name still counts: a report must not take it.
TEST(ReportGuard, TheTablesNameWithoutTheDirectory)
{
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", "x");
    struct Case {
        const char* report;
        bool refused;
    } cases[] = {
        {"tables", true},
        {"tables/tabl2_f.txt", true},
        {"./tables", true},
        {"dan/report.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_names_an_input(c.report, ""), c.refused) << c.report;
}

TEST(ReportGuard, TheRunRefusesBeforeItDeletesAnything)
{
    ScopedWorkDir dir;
    copy_from_repo("dan");
    copy_tables();
    std::string input = read_file("dan/inpdata.txt");
    std::string spoiled = input;
    // 16 is the length of <dan/report.txt>, brackets included. Were the text not there, find would
    // give npos and replace would throw, so the run cannot start on an unchanged input.
    spoiled.replace(spoiled.find("<dan/report.txt>"), 16, "<dan/geolvert.txt>");
    write_file("dan/inpdata.txt", spoiled);
    std::string column = read_file("dan/geolvert.txt");

    CliResult r = run_cli({"-c"});
    // The whole output is compared, so the refusal must be all that the run prints there.
    EXPECT_EQ(r.out,
              "ERROR: The report file dan/geolvert.txt is an input file of the calculation; "
              "give the report another name (value 5 of dan/inpdata.txt).\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read_file("dan/geolvert.txt"), column);
}

}  // namespace
