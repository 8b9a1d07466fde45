/*
 * Runs kestrolan-site as a user would and checks its status, its two output streams and the files
 * it writes. Most tests start from a new work directory holding the example site of three
 * boreholes, so they may damage its files freely. Status 0 means the run succeeded, 1 that a
 * borehole could not be calculated or the list could not be read, and 2 that the arguments or the
 * content of the list were refused. The expected numbers belong to the example site and change
 * with its data.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "site/site_fixture.h"
#include "sweep/sweep_fixture.h"

namespace {

using namespace testing_support;
using namespace site_testing;
namespace fs = std::filesystem;

// Two sections for three boreholes give the six matrix rows the tests count on; 4 to 14 m by 0.5 m
// is 21 lengths for each.
const std::vector<std::string> kLoadRun = {"-C", "site", "--sides", "0.30,0.35", "--load", "900",
                                           "--lengths", "4:14:0.5"};

// The arguments are taken by value, so adding to them leaves the shared kLoadRun as it was.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Results must be put out in a fixed order and not as threads finish. The two runs also cover both
// spellings of the option, -j 1 and -j8.
TEST(SiteCli, OneThreadAndEightThreadsWriteTheSameBytes)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    CliResult one = run_site_cli(with(kLoadRun, {"-j", "1", "--csv", "1.csv", "--json", "1.json",
                                                 "--html", "1.html"}));
    CliResult eight = run_site_cli(with(kLoadRun, {"-j8", "--csv", "8.csv", "--json", "8.json",
                                                   "--html", "8.html"}));
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(eight.status, 0) << eight.err;
    // The runs write to different file names, so equal console texts also require that those names
    // are not printed.
    EXPECT_EQ(one.out, eight.out);
    EXPECT_EQ(one.err, eight.err);
    for (const char* ext : {".csv", ".json", ".html"}) {
        // Two empty outputs would pass the comparison that follows, so each is first shown to have
        // content.
        EXPECT_FALSE(read_file(std::string("1") + ext).empty()) << ext;
        EXPECT_EQ(read_file(std::string("1") + ext), read_file(std::string("8") + ext)) << ext;
    }
}

TEST(SiteCli, TheConsoleShowsTheMatrixAndTheSiteAnswers)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    CliResult r = run_site_cli(kLoadRun);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0].compare(0, 8, "Borehole"), 0);
    // Two head lines, then a row per borehole and section.
    EXPECT_EQ(lines[2].compare(0, 20, "BH-1      0.30x0.30 "), 0) << lines[2];
    // Rows go by borehole first and section second: after two head lines, the second section of
    // the third borehole is at index 2 + 2 x 2 + 1 = 7.
    EXPECT_EQ(lines[7].compare(0, 20, "BH-3      0.35x0.35 "), 0) << lines[7];
    EXPECT_NE(r.out.find("3 of 3 boreholes calculated; load 900.00 kN, lengths 4.00 to 14.00 m "
                         "every 0.5 m below the ground at the pile head.\n"),
              std::string::npos);
    // Within 14 m the thin pile never carries the load at BH-2: an answer, not a failure.
    EXPECT_NE(r.out.find("\nBH-2      0.30x0.30  not reached "), std::string::npos) << r.out;
    // A section that one borehole cannot satisfy within the range gets no governing length; the
    // line names the borehole that stands in the way.
    EXPECT_NE(r.out.find("Section 0.30x0.30 by SNiP: BH-2 does not reach 900.00 kN within the "
                         "range.\n"),
              std::string::npos);
    // The length is counted from the ground at the pile head: 150.50 - 139.00 = 11.50 m for BH-2.
    EXPECT_NE(r.out.find("Section 0.35x0.35 by SNiP: governing borehole BH-2, length 11.50 m "
                         "(upper tip level 139.00 m); one length for the site "),
              std::string::npos);
    EXPECT_NE(r.out.find("Least concrete by SNiP, one length for the site: section "),
              std::string::npos);
    EXPECT_NE(r.out.find("Least concrete by Coulomb, a length per borehole: section "),
              std::string::npos);
    // The shortest piles of the fill are under 3 m: their levels failed, as the sweep shows them.
    EXPECT_NE(r.out.find("Borehole BH-2, section 0.30x0.30, level 146.50 m: Pile length must be "
                         "higher than 3 meters!"),
              std::string::npos);
    // Levels that fail inside the range are part of the answer: they appear on standard output,
    // the status stays 0 and the error stream stays empty.
    EXPECT_EQ(r.err, "");
}

TEST(SiteCli, ABoreholeThatCannotBeCalculatedIsMarkedAndTheOthersAreCalculated)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    // Two different failures: BH-2 loses its column file, while the column of BH-3 can be read but
    // its second level, 149.0, lies above the first, 148.0.
    fs::remove("site/boreholes/bh2.txt");
    write_file("site/boreholes/bh3.txt", "{\n1 148.0\n2 149.0\n}\n");
    CliResult r = run_site_cli({"-C", "site", "--csv", "out.csv", "--workdirs", "wd"});
    // The status reports the failures even though BH-1 was calculated and the outputs were
    // written.
    EXPECT_EQ(r.status, 1);
    const std::string missing =
        "File boreholes/bh2.txt not found or such directory not created.";
    EXPECT_NE(r.out.find("BH-2      0.35x0.35  not calculated: " + missing), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("1 of 3 boreholes calculated."), std::string::npos);
    EXPECT_NE(r.out.find("Borehole BH-2 not calculated: " + missing + "\n"), std::string::npos);
    EXPECT_NE(r.out.find("Borehole BH-3 not calculated: ERROR: in file boreholes/bh3.txt: layer 2"),
              std::string::npos)
        << r.out;
    // The site answer is still given, drawn from the one borehole left.
    EXPECT_NE(r.out.find("Section 0.35x0.35: lowest N by SNiP "), std::string::npos);
    const auto rows = sweep_testing::csv_rows(read_file("out.csv"));
    // The header and one row per borehole: a failed borehole keeps its row, with no in the third
    // column and the reason in the eighth.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][2], "yes");
    EXPECT_EQ(rows[2][2], "no");
    EXPECT_EQ(rows[2][7], missing);
    // The working directory of the failed borehole fails as the site said.
    fs::current_path("wd/BH-2");
    // The working directory is written for the failed borehole as well, and kestrolan -c run
    // inside it must stop with the same message. That only works if the missing column is left
    // missing there.
    CliResult k = run_cli({"-c"});
    EXPECT_EQ(k.status, 1);
    EXPECT_NE(k.out.find(missing), std::string::npos) << k.out;
}

// One refused command line; message is what follows the program's name on the error stream, and
// more text may come after it.
struct refused_case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string message;
};

TEST(SiteCli, RefusesArgumentsAndListsWithAMessage)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    // The level holds a capital letter O in place of a zero, easily overlooked in a list.
    write_file("site/bad.csv", "name,column,mouth_level\nA,a.txt,15O.2\n");
    write_file("site/dup.csv", "name,column,mouth_level\nA,a.txt,150\nA,b.txt,150\n");
    // Exists before the run, so that --workdirs has a directory it must refuse.
    fs::create_directory("taken");
    // The list is looked up under the -C directory, but output paths start from where the program
    // was called: hence bad.csv beside site/boreholes/bh3.txt. Outputs are compared as files and
    // not as spellings, so o.txt and ./o.txt clash, and so does an output with a column file that
    // only the list names. Control bytes in an argument are shown escaped, such as \x1B. The range
    // from 1e308 to -1e308 must be refused before its number of levels is turned into an int.
    const refused_case cases[] = {
        {"unknown option", {"--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {"load without a range", {"-C", "site", "--load", "900"}, 2,
         "--load needs a range of tip levels"},
        {"range without a load", {"-C", "site", "--lengths", "4:10:1"}, 2,
         "a range of tip levels answers a load: give --load"},
        {"from without to", {"-C", "site", "--load", "900", "--from", "140"}, 2,
         "a range of tip levels needs both --from and --to"},
        {"both kinds of range",
         {"-C", "site", "--load", "9", "--from", "140", "--to", "130", "--lengths", "4:10:1"}, 2,
         "give either --from and --to or --lengths, not both"},
        {"lengths not growing", {"-C", "site", "--load", "9", "--lengths", "10:4:1"}, 2,
         "option --lengths: the lengths must grow"},
        {"lengths not three numbers", {"-C", "site", "--load", "9", "--lengths", "4:10"}, 2,
         "option --lengths: '4:10' is not FROM:TO:STEP"},
        {"zero threads", {"-C", "site", "-j", "0"}, 2, "option -j: '0' is not a number of threads"},
        {"threads with a control byte", {"-C", "site", "-j", "2\x1b"}, 2,
         "option -j: '2\\x1B' is not a number of threads"},
        {"lengths with a byte-order mark",
         {"-C", "site", "--load", "9", "--lengths", "\xEF\xBB\xBF" "4:10:1"}, 2,
         "option --lengths: '\\xEF\\xBB\\xBF4:10:1' is not FROM:TO:STEP"},
        {"threads beyond an int", {"-C", "site", "-j", "1e20"}, 2,
         "option -j: '1e20' is not a number of threads"},
        {"a sweep's longest pile", {"-C", "site", "--sides", "0.30:12,0.35"}, 2,
         "the sections take no longest pile in kestrolan-site (0.30x0.30 has one)"},
        {"a value that is the next option", {"-C", "site", "--csv", "--json", "x"}, 2,
         "option --csv needs a value"},
        {"two outputs on standard output", {"-C", "site", "--csv", "-", "--json", "-"}, 2,
         "only one of --csv, --json and --html can write to standard output"},
        {"a level that is no number", {"-C", "site", "--boreholes", "bad.csv"}, 2,
         "bad.csv, line 2, column 3 (mouth_level): '15O.2' is not a number"},
        {"a name listed twice", {"-C", "site", "--boreholes", "dup.csv"}, 2,
         "dup.csv, line 3, column 1 (name): the borehole A is listed twice"},
        {"no list", {"-C", "site", "--boreholes", "none.csv"}, 1,
         "none.csv: cannot read the borehole list: No such file or directory"},
        {"an output over a column file", {"-C", "site", "--csv", "site/boreholes/bh3.txt"}, 2,
         "--csv site/boreholes/bh3.txt: names an input of the calculation"},
        {"an output over the list", {"-C", "site", "--html", "site/boreholes.csv"}, 2,
         "--html site/boreholes.csv: names an input of the calculation"},
        {"two outputs one file", {"-C", "site", "--csv", "o.txt", "--json", "./o.txt"}, 2,
         "--csv o.txt and --json ./o.txt name the same file"},
        {"workdirs that exist", {"-C", "site", "--workdirs", "taken"}, 2,
         "--workdirs taken: exists; give a new directory"},
        {"a step finer than the levels",
         {"-C", "site", "--load", "900", "--from", "145", "--to", "140", "--step", "0.001"}, 2,
         "--step 0.001 m is finer than the resolution of the levels, 0.01 m (the calculation "
         "holds a level to five significant digits; at 145 m that is 0.01 m)"},
        {"lengths finer than the levels", {"-C", "site", "--load", "900", "--lengths", "4:10:0.001"},
         2, "--lengths: the step 0.001 m is finer than the resolution of the levels, 0.01 m"},
        {"levels whose count is more than an int holds",
         {"-C", "site", "--load", "900", "--from", "1e308", "--to", "-1e308"}, 2,
         "--step 0.5 m is finer than the resolution of the levels, 99999999999999993925"},
        {"an output where the working directories go",
         {"-C", "site", "--csv", "wd", "--workdirs", "./wd"}, 2,
         "--csv wd and --workdirs ./wd name the same file"},
    };
    // All cases share one site, which works because a refused run must leave the files as they
    // are.
    for (const refused_case& c : cases) {
        CliResult r = run_site_cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find("kestrolan-site: " + c.message), std::string::npos)
            << c.what << "\n" << r.err;
        // Standard output may be piped as data, so a refusal must put nothing there.
        EXPECT_EQ(r.out, "") << c.what;
    }
    EXPECT_FALSE(file_exists("site/boreholes/bh3.txt.csv"));
    // The list still begins with its header, so the case that aimed --html at it did not write
    // over it.
    EXPECT_EQ(read_file("site/boreholes.csv").compare(0, 4, "name"), 0);
}

// A dash as the file name sends the data to standard output, and the console text has to move away
// or it would end up among the rows.
TEST(SiteCli, DataOnStandardOutputPutsTheConsoleOnTheErrorStream)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    CliResult r = run_site_cli({"-C", "site", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.compare(0, 28, "borehole,section,calculated,"), 0) << r.out;
    // The header and three boreholes make exactly 4 rows; a stray console line would raise the
    // count.
    EXPECT_EQ(sweep_testing::csv_rows(r.out).size(), 4u);
    EXPECT_NE(r.err.find("3 of 3 boreholes calculated."), std::string::npos);
}

TEST(SiteCli, HelpAndVersion)
{
    for (const char* arg : {"-h", "--help"}) {
        CliResult r = run_site_cli({arg});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.compare(0, 21, "Usage: kestrolan-site"), 0);
    }
    for (const char* arg : {"-V", "--version"}) {
        CliResult r = run_site_cli({arg});
        EXPECT_EQ(r.status, 0);
        // The version number itself is not compared, so a new release does not break the test.
        EXPECT_EQ(r.out.compare(0, 27, "kestrolan-site (Kestrolan) "), 0) << r.out;
    }
}

}  // namespace

namespace {

// By upper tip levels the grounds at the pile heads differ: the longest pile
// governs, and one length for the site is the deepest tip any borehole needs,
// whose concrete is summed over the boreholes' own heads.
TEST(SiteCli, ByLevelsTheLongestPileGovernsAndTheDeepestTipServesTheSite)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    // No --step is given, so the run relies on the default that the console line names, 0.5 m: 29
    // levels from 146 down to 132.
    CliResult r = run_site_cli({"-C", "site", "--sides", "0.30,0.35", "--load", "900", "--from",
                                "146", "--to", "132"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("load 900.00 kN, upper tip levels 146.00 to 132.00 m every 0.5 m.\n"),
              std::string::npos);
    // The ground at the head of BH-3 is 147.50, so its tip at 135.50 makes a pile of 12.00 m.
    EXPECT_NE(r.out.find("BH-3      0.30x0.30     135.50   12.00 "), std::string::npos) << r.out;
    // BH-2 governs with 150.50 - 136.00 = 14.50 m, although BH-3 has the deeper tip. With a length
    // per borehole, the piles measured to their lower tips, 0.3 m further down, are 12.8, 14.8 and
    // 12.3 m, together 39.9 m, and 0.09 m² x 39.9 m = 3.591 m³. One tip level for all has to be
    // the deepest, 135.50, which lengthens the other two piles.
    EXPECT_NE(r.out.find("Section 0.30x0.30 by SNiP: governing borehole BH-2, length 14.50 m "
                         "(upper tip level 136.00 m); one length for the site 3.816 m³, a length "
                         "per borehole 3.591 m³.\n"),
              std::string::npos)
        << r.out;
    // 0.09 m² x ((150.00 - 135.20) + (150.50 - 135.20) + (147.50 - 135.20)) m = 3.816 m³.
    EXPECT_NE(r.out.find("Least concrete by SNiP, one length for the site: section 0.30x0.30, "
                         "upper tip level 135.50 m at every borehole, 3.816 m³.\n"),
              std::string::npos);
}

}  // namespace
