#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/in_memory.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Every file of the directory tree with its bytes.
std::map<std::string, std::string> snapshot()
{
    // Keyed by path, so two snapshots compare equal whatever order the iterator takes, and an
    // added, removed or changed file makes them differ.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("."))
        if (e.is_regular_file())
            files[e.path().string()] = read_file(e.path().string());
    return files;
}

// The console, the report and the status of kestrolan -c, against the same
// calculation run in memory; the in-memory run must not touch the directory.
void expect_same_as_cli(const std::string& what)
{
    // Taken before read(), so that reading is covered as well as calculating. The second snapshot
    // must come before run_cli, because the program itself writes dan/report.txt.
    std::map<std::string, std::string> before = snapshot();
    workdir_input input;
    // A failed ASSERT leaves only this helper; the calling test goes on with its next case.
    ASSERT_EQ(input.read(), 0) << what;
    calculation_outcome outcome = calculate_in_memory(input, input.get_pile());
    EXPECT_EQ(snapshot(), before) << what;

    CliResult cli = run_cli({"-c"});
    EXPECT_EQ(outcome.status, cli.status) << what;
    EXPECT_EQ(outcome.console, cli.out) << what;
    EXPECT_EQ(outcome.report, read_file("dan/report.txt")) << what;
}


TEST(InMemory, FailuresAsTheProgramShowsThem)
{
    // Null content means that the file is removed. Each of these faults must get past
    // input.read(), which the helper requires to return 0, and show only in the calculation.
    struct Case {
        const char* what;
        const char* file;
        const char* content;
    } cases[] = {
        {"soil file missing", "dan/geolch1.txt", nullptr},
        {"column unreadable", "dan/geolvert.txt", "{ 1 abc }"},
        {"table 2 missing", "tables/tabl2_f.txt", nullptr},
    };
    for (const Case& c : cases) {
        ScopedWorkDir dir;
        copy_working_dir(".");
        if (c.content)
            write_file(c.file, c.content);
        else
            fs::remove(c.file);
        expect_same_as_cli(c.what);
    }
}

TEST(InMemory, TheUnreadSoilFileWarningAsTheProgramShowsIt)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    std::string text = read_file("dan/inpdata.txt");
    const std::string shipped = "<dan/geolch1.txt>";
    // Guards the replace below, which would throw if find returned npos.
    ASSERT_NE(text.find(shipped), std::string::npos);
    text.replace(text.find(shipped), shipped.size(), "<dan/mysoil.txt>");
    write_file("dan/inpdata.txt", text);
    expect_same_as_cli("another soil file named");
    workdir_input input;
    ASSERT_EQ(input.read(), 0);
    // rfind from position 0 returns 0 only when the console starts with this text, so the warning
    // must come before all other output.
    EXPECT_EQ(calculate_in_memory(input, input.get_pile()).console.rfind("WARNING: The soil", 0),
              0u);
}

TEST(InMemory, AnOldReportStaysAndCalculationsDoNotShareState)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    write_file("dan/report.txt", "old report");
    workdir_input input;
    ASSERT_EQ(input.read(), 0);

    pile deeper = input.get_pile();
    deeper.set_otm_podoshvi_verh(deeper.get_otm_podoshvi_verh() - 2);
    deeper.set_otm_podoshvi_niz(deeper.get_otm_podoshvi_niz() - 2);
    calculation_outcome first = calculate_in_memory(input, input.get_pile());
    calculation_outcome other = calculate_in_memory(input, deeper);
    // Repeats the first calculation after one with another pile; anything left over from the
    // deeper pile would make its report or console differ.
    calculation_outcome again = calculate_in_memory(input, input.get_pile());

    EXPECT_EQ(read_file("dan/report.txt"), "old report");
    ASSERT_TRUE(first.is_ok()) << first.console;
    ASSERT_TRUE(other.is_ok()) << other.console;
    // Shows that the calculation in between really differed, without which the equality below
    // would prove little.
    EXPECT_GT(other.res.get_nes_spos_svai_snip(), first.res.get_nes_spos_svai_snip());
    EXPECT_EQ(again.report, first.report);
    EXPECT_EQ(again.console, first.console);
}

// The input's pile with both tip levels moved by the same amount.
pile moved(const pile& p, double by)
{
    // Works on a copy, so the input's own pile stays as read. The equal shift keeps the distance
    // between the levels: 140.0 and 139.7 moved by -1.5 become 138.5 and 138.2.
    pile q = p;
    q.set_otm_podoshvi_verh(p.get_otm_podoshvi_verh() + by);
    q.set_otm_podoshvi_niz(p.get_otm_podoshvi_niz() + by);
    return q;
}

// Calculations in a row on one read of the directory (which keeps the tables
// read cleanly) give what each gives on a fresh read.
void expect_series_as_fresh(const std::string& what)
{
    workdir_input series;
    ASSERT_EQ(series.read(), 0) << what;
    // Goes down, up and down again, then back to the start, so a calculation follows both
    // shallower and deeper ones. From a tip at 140.0 the levels are 140.0, 138.5, 140.5, 139.75
    // and 140.0.
    for (double by : {0.0, -1.5, 0.5, -0.25, 0.0}) {
        workdir_input fresh;
        ASSERT_EQ(fresh.read(), 0) << what;
        calculation_outcome a = calculate_in_memory(series, moved(series.get_pile(), by));
        calculation_outcome b = calculate_in_memory(fresh, moved(fresh.get_pile(), by));
        EXPECT_EQ(a.status, b.status) << what << " by " << by;
        EXPECT_EQ(a.console, b.console) << what << " by " << by;
        EXPECT_EQ(a.report, b.report) << what << " by " << by;
    }
}

TEST(InMemory, EveryShippedWorkingDirectoryAsTheProgramAndInASeries)
{
    for (const std::string& d : shipped_working_dirs()) {
        ScopedWorkDir dir;
        copy_working_dir(d);
        expect_same_as_cli(d);
        expect_series_as_fresh(d);
    }
}

TEST(InMemory, ATableWhoseReadingSpokeIsReadAgainEachTime)
{
    // The short file holds three numbers where Table 7 has 10 rows of 7, hence "3 of the 70". That
    // table serves bored piles in silty clay, so its case starts from another directory.
    struct Case {
        const char* what;
        const char* dir;
        const char* file;
        const char* content;  // nullptr: the file is removed
        const char* message;  // in every calculation's console
    } cases[] = {
        {"short Table 7", "examples/bored-clay", "tables/tabl7.txt", "100 200 300\n",
         "WARNING: in file tables/tabl7.txt only 3 of the 70 numbers"},
        {"no Table 2", ".", "tables/tabl2_f.txt", nullptr,
         "File tables/tabl2_f.txt not found"},
        {"no Table 1 for clay", ".", "tables/tabl1svg.txt", nullptr,
         "Can't open file tables/tabl1svg.txt"},
    };
    for (const Case& c : cases) {
        ScopedWorkDir dir;
        copy_working_dir(c.dir);
        if (c.content)
            write_file(c.file, c.content);
        else
            fs::remove(c.file);
        workdir_input input;
        ASSERT_EQ(input.read(), 0) << c.what;
        // The first pass would show the message even if the table were kept; the second and third
        // prove that it is read again.
        for (int i = 0; i < 3; ++i) {
            calculation_outcome o = calculate_in_memory(input, input.get_pile());
            EXPECT_NE(o.console.find(c.message), std::string::npos) << c.what << "\n" << o.console;
        }
        expect_series_as_fresh(c.what);
    }
}

TEST(InMemory, RefusedInputDataKeepsTheReadersMessage)
{
    // Nothing is copied into this directory, so read() fails on the input data file and its
    // message is taken from the input object, with no calculation run.
    ScopedWorkDir dir;
    workdir_input input;
    EXPECT_EQ(input.read(), 1);
    EXPECT_EQ(input.get_console(), "File dan/inpdata.txt not found or directory not created.\n");
}

// The programs beside kestrolan look a record up per layer and per element
// (a figure, a value shown): the input's soil and every copy of it come
// indexed, so that such a lookup is a binary search and a page of a long
// column takes time in proportion to it, not to its square.
TEST(InMemory, TheInputsSoilComesIndexedAndSoDoItsCopies)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    workdir_input input;
    ASSERT_EQ(input.read(), 0);
    EXPECT_TRUE(input.get_soil().get_column_falls());
    const soil_records copy = input.get_soil();
    EXPECT_TRUE(copy.get_column_falls());
    const data_geolchar* soil = copy.find_geolchar(2);
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil, &copy.getr_vec_geolchar()[1]);
}

// A level of a series whose numbers alone are taken drops its tip blocks as
// they are formed: the same console, status and results as with them, and of
// the report the side part that follows them.
TEST(InMemory, ResultsOnlyDropTheTipBlocksAndNothingElse)
{
    for (const std::string& shipped : shipped_working_dirs()) {
        ScopedWorkDir dir;
        copy_working_dir(shipped);
        workdir_input input;
        ASSERT_EQ(input.read(), 0) << shipped;
        calculation_outcome with = calculate_in_memory(input, input.get_pile(), side_table::last_row);
        workdir_input again;
        ASSERT_EQ(again.read(), 0) << shipped;
        calculation_outcome without =
            calculate_in_memory(again, again.get_pile(), side_table::results);
        EXPECT_EQ(without.status, with.status) << shipped;
        EXPECT_EQ(without.console, with.console) << shipped;
        EXPECT_EQ(without.res.get_nes_spos_svai_snip(), with.res.get_nes_spos_svai_snip()) << shipped;
        ASSERT_LE(without.report.size(), with.report.size()) << shipped;
        const std::size_t tip = with.report.size() - without.report.size();
        EXPECT_EQ(with.report.substr(tip), without.report) << shipped;
        const std::string title = k("*Определение несущей способности грунтов основания под лбом сваи*");
        EXPECT_EQ(without.report.find(title), std::string::npos) << shipped;
        // A soft soil under the tip carries nothing: no block is written there.
        if (with.is_ok() && shipped != "examples/driven-soft-tip") {
            EXPECT_NE(with.report.substr(0, tip).find(title), std::string::npos) << shipped;
        }
    }
}

}  // namespace
