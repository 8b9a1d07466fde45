/*
 * Checks the writing of a report, from two lists of text fragments to the bytes on disk. The tests
 * enter a ScopedWorkDir before they touch a file, since the paths are relative, and capture the
 * console before they write, because the writer prints its failures there. A write that succeeds
 * returns 0 and the file holds the new bytes alone; one that fails returns 1, prints two lines and
 * leaves the folders as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "io/fragment.h"
#include "files/run_records.h"
#include "files/vectors.h"
#include "support/workdir.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Fixes the report's name at construction, so a test only fills the lists and writes. The tip list
// goes to the file before the side list.
struct Records : io_testing::RunRecords {
    explicit Records(const std::string& report) { md->getr_filename_report() = report; }
    fragment_list& lob() { return text.tip; }
    fragment_list& bok() { return text.side; }
    int write() { return write_report(); }
};

TEST(ReportWriter, TipPartFirstThenSidePartByteForByte)
{
    ScopedWorkDir dir;
    // The writer does not make a missing folder, as the directory_missing cases below show, so the
    // test makes it.
    fs::create_directories("dan");
    Records r("dan/report.txt");
    r.lob() = {"Tip block\n", "Расчетное сопротивление R = ", format_fragment("%7.3lf", 1234.5), "\n"};
    r.bok() = {"\n" + std::string(60, '*') + "\n", "\nКоэффициент надежности gamma_k = ",
               format_fragment("%7.3lf", 1.4), format_fragment("%10.3lf\t", -2.5),
               format_fragment("%10.2lf\t", 3.0), "\xB9\n"};
    CaptureStdout out;
    ASSERT_EQ(r.write(), 0);
    EXPECT_EQ(out.text(), "");
    std::string expected;
    for (const std::string& f : fragment_texts(r.lob()))
        expected += k(f);
    for (const std::string& f : fragment_texts(r.bok()))
        expected += k(f);
    EXPECT_EQ(read_file("dan/report.txt"), expected);
    // The bytes themselves: KOI8-R letters, the number with its tab, the raw 0xB9.
    const std::string got = read_file("dan/report.txt");
    EXPECT_EQ(got.substr(0, 10), "Tip block\n");
    // The ASCII line before takes ten bytes, so the Cyrillic text begins at offset 10, one byte to
    // a letter where UTF-8 has two.
    EXPECT_EQ(got.substr(10, 3), "\xF2\xC1\xD3");  // "Рас"
    // The match spans the join of the lists: 1234.5 outgrows its width of 7, the first newline
    // ends the tip part and the second opens the side part.
    EXPECT_NE(got.find("1234.500\n\n****"), std::string::npos);
    EXPECT_NE(got.find("    -2.500\t      3.00\t\xB9\n"), std::string::npos);
    // The lists are left as they were.
    EXPECT_EQ(r.lob().size(), 4u);
    EXPECT_EQ(r.bok().size(), 6u);
}

TEST(ReportWriter, EmptyListsGiveAnEmptyFile)
{
    ScopedWorkDir dir;
    Records r("report.txt");
    CaptureStdout out;
    ASSERT_EQ(r.write(), 0);
    EXPECT_TRUE(file_exists("report.txt"));
    EXPECT_EQ(read_file("report.txt"), "");
}

TEST(ReportWriter, OldReportIsReplacedNotAppendedTo)
{
    ScopedWorkDir dir;
    // The old file has 5011 bytes and the new report 5, so appended text or a tail not cut off
    // would show.
    write_file("dan/report.txt", std::string(5000, 'o') + "old report\n");
    Records r("dan/report.txt");
    r.bok() = {"\n", "new\n"};
    CaptureStdout out;
    ASSERT_EQ(r.write(), 0);
    EXPECT_EQ(read_file("dan/report.txt"), "\nnew\n");
    EXPECT_EQ(directory_entries("dan"), std::vector<std::string>{"report.txt"});  // no temporary left
}

TEST(ReportWriter, AFileOfTheTemporaryNameIsNotTakenOver)
{
    ScopedWorkDir dir;
    // A user's file may already bear this name, so the writer can neither write into it nor remove
    // it.
    write_file("dan/report.txt.tmp", "somebody's notes\n");
    Records r("dan/report.txt");
    r.bok() = {"report\n"};
    CaptureStdout out;
    ASSERT_EQ(r.write(), 0);
    EXPECT_EQ(read_file("dan/report.txt"), "report\n");
    EXPECT_EQ(read_file("dan/report.txt.tmp"), "somebody's notes\n");
    EXPECT_EQ(directory_entries("dan"), (std::vector<std::string>{"report.txt", "report.txt.tmp"}));
}

struct FailCase {
    const char* name;
    std::string report;
    std::string reason;  // the system's reason, on the line after the designed one
};

// googletest finds this by argument-dependent lookup and shows the case's name for a failed case.
void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class ReportWriterFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(ReportWriterFails, NothingIsLeftBehind)
{
    const FailCase& c = GetParam();
    ScopedWorkDir dir;
    fs::create_directories("dan/report_dir");
    write_file("dan/report_dir/keep.txt", "kept\n");
    const std::vector<std::string> before = directory_entries("dan");
    Records r(c.report);
    r.lob() = {"tip\n"};
    r.bok() = {"side\n"};
    CaptureStdout out;
    EXPECT_EQ(r.write(), 1);
    EXPECT_EQ(out.text(), "ERROR creating file " + c.report + "\nreason: " + c.reason + "\n");
    EXPECT_EQ(directory_entries("dan"), before);
    // The case with nodir also proves that a missing folder is not created on the way.
    EXPECT_EQ(directory_entries("."), std::vector<std::string>{"dan"});
    EXPECT_EQ(directory_entries("dan/report_dir"), std::vector<std::string>{"keep.txt"});
}

// The lambda turns the case names into test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReportWriterFails, ::testing::Values(
    FailCase{"directory_missing", "nodir/report.txt", "No such file or directory"},
    FailCase{"directory_missing_inside_dan", "dan/out/report.txt", "No such file or directory"},
    // A directory is never replaced by a file, nor is anything in it touched.
    FailCase{"target_is_a_directory", "dan/report_dir", "Is a directory"},
    FailCase{"no_name", "", "No such file or directory"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

}  // namespace
