#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/terminal_run.h"
#include "support/workdir.h"
#include "sweep/sweep.h"
#include "sweep/sweep_cli.h"
#include "sweep/sweep_fixture.h"
#include "sweep/xml_check.h"

namespace {

using namespace testing_support;
using namespace sweep_testing;
namespace fs = std::filesystem;

// The tests address CSV cells by number in this order: 0 is the level, 1 the depth, 2 to 8 the
// results and 9 the outcome.
const char* const kHeader =
    "upper_tip_level_m,depth_m,ra_kN,side_snip_kN,side_coulomb_kN,fd_snip_kN,fd_coulomb_kN,"
    "n_snip_kN,n_coulomb_kN,outcome";

// A working directory for a test: a shipped one, or one the tests make.
struct work_case {
    // Becomes the last part of the GoogleTest name, so it must be unique and hold just letters,
    // digits and underscores.
    std::string name;
    std::string shipped;                  // "" for a made one
    // When set, this fills the directory and shipped is ignored.
    std::function<void()> make;
};

// Test names in listings show the working directory, not the bytes of the case.
void PrintTo(const work_case& c, std::ostream* os)
{
    *os << c.name;
}

// Call this after ScopedWorkDir is made, since the tests then read and change the files by
// relative path.
void set_up(const work_case& c)
{
    if (c.make)
        c.make();
    else
        copy_working_dir(c.shipped);
}

// Turns each directory into a valid test name: "." becomes "root" and "examples/bored-clay"
// becomes "bored_clay". A path without a slash is kept whole, because npos + 1 wraps to 0.
std::vector<work_case> all_work_cases()
{
    std::vector<work_case> cases;
    for (const std::string& d : shipped_working_dirs()) {
        std::string name = d == "." ? "root" : d.substr(d.find('/') + 1);
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        cases.push_back({name, d, nullptr});
    }
    // The "made_" prefix keeps these names apart from those of shipped examples such as
    // bored_clay; GoogleTest rejects duplicate names.
    cases.push_back({"made_bored_sand", "", make_bored_sand});
    cases.push_back({"made_bored_clay", "", make_bored_clay});
    return cases;
}

// The working directory as kestrolan reads it (for its levels).
sweep::sweep_input read_input()
{
    sweep::sweep_input in;
    // Holds back what read() prints, so that it appears in the test log just when the read fails.
    CaptureStdout quiet;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_EQ(in.read(), 0) << quiet.text();
    return in;
}

// Writes a level in plain decimal notation for the command line or the input file. The rounding
// error is at most half a millionth, within the 1e-6 tolerance used for levels.
std::string six_decimals(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    return buf;
}

// Every file under a directory with its bytes.
std::map<std::string, std::string> snapshot(const std::string& root)
{
    std::map<std::string, std::string> files;
    // Non-regular entries are skipped, which matters for the named pipe one test puts in dan/:
    // opening it for reading would block without a writer. Keys start with the given root, so "."
    // gives "./out.csv".
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[e.path().string()] = read_file(e.path().string());
    return files;
}

// Breaks a padded table line into its cells: a run of spaces gives empty parts in split, and these
// are dropped.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> w;
    for (const std::string& part : split(line, ' '))
        if (!part.empty())
            w.push_back(part);
    return w;
}

// Holds no state; the parameter alone selects the working directory.
class SweepAgainstKestrolan : public ::testing::TestWithParam<work_case> {};

// The sweep's numbers for every level are the numbers that kestrolan -c reports
// and prints for an input with that tip level; a level that kestrolan refuses
// is refused by the sweep with kestrolan's message. The range runs from a pile
// too short down past the bottom of the column, so both kinds of level appear.
TEST_P(SweepAgainstKestrolan, EveryLevelAsKestrolanCalculatesIt)
{
    ScopedWorkDir dir;
    set_up(GetParam());
    // Read before the loop below rewrites the input file, so the levels and the point length are
    // those of the original input.
    sweep::sweep_input in = read_input();
    ASSERT_FALSE(in.get_layers().empty());
    // A depth of 2.5 m is under the 3 m minimum, so the first row must be a refusal.
    const double from = in.get_head_level() - 2.5;
    const double to = in.get_column_bottom() - 0.5;
    // Aims at about 24 steps, rounded to a tenth of a metre and not below 0.1. A range of 19 m
    // gives 19 / 24 = 0.79, hence a step of 0.8 m.
    const double step = std::max(0.1, std::round((from - to) / 24 * 10) / 10);

    run_result sweep = run_sweep_cli({"--from", six_decimals(from), "--to", six_decimals(to),
                                      "--step", six_decimals(step), "--csv", "out.csv"});
    ASSERT_EQ(sweep.status, 0) << sweep.out << sweep.err;
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
    ASSERT_GE(rows.size(), 10u);
    ASSERT_EQ(rows[0].size(), 10u);
    // The first row is the header, so it is taken off before the comparison with the program's own
    // count of levels.
    EXPECT_EQ(rows.size() - 1, static_cast<std::size_t>(sweep::count_levels(from, to, step)));

    // Each pass edits this untouched text, so changes from one level do not carry over to the
    // next.
    const std::string original = read_file("dan/inpdata.txt");
    // The distance between the upper and the lower tip level. It stays fixed while the tip moves,
    // so just the depth of the pile changes.
    const double point = in.get_upper_tip() - in.get_lower_tip();
    int ok = 0;
    int failed = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        ASSERT_EQ(row.size(), 10u) << i;
        const double level = std::strtod(row[0].c_str(), nullptr);
        EXPECT_NEAR(std::strtod(row[1].c_str(), nullptr), in.get_head_level() - level, 1e-6);
        // The expected level is worked out from the row number and not from the row before, so a
        // drift that builds up over the rows would show.
        EXPECT_NEAR(level, from - (i - 1) * step, 1e-6);

        // Value 10 takes the upper tip level and value 11 the lower one. The CSV text goes in
        // unchanged, so kestrolan reads the very digits that the sweep reported.
        write_file("dan/inpdata.txt",
                   with_value(with_value(original, 10, row[0]), 11, six_decimals(level - point)));
        run_result kr = run_kestrolan_cli({"-c"});
        // Adds the level and kestrolan's output to any failure in the rest of this pass.
        SCOPED_TRACE(GetParam().name + " level " + row[0] + "\n" + kr.out);
        if (row[9] == "ok") {
            ++ok;
            ASSERT_EQ(kr.status, 0);
            // The report is read after the status check, so a run that failed cannot be compared
            // through a report left by an earlier level.
            std::vector<std::string> cells = last_side_cells(read_file("dan/report.txt"));
            ASSERT_EQ(cells.size(), 22u);
            // These cells are compared as text, so the sweep must match the report in rounding and
            // number of decimals too.
            EXPECT_EQ(row[2], cells[17]);  // R·A
            EXPECT_EQ(row[3], cells[10]);  // u·Σ γcf·f·h
            EXPECT_EQ(row[4], cells[16]);  // Σ τ·h·u
            EXPECT_EQ(row[5], cells[18]);  // Fd by SNiP
            EXPECT_EQ(row[6], cells[19]);  // Fd by Coulomb
            EXPECT_EQ(row[7], cells[20]);  // N by SNiP
            EXPECT_EQ(row[8], cells[21]);  // N by Coulomb
            // The console prints Fd to six significant digits.
            double fd = std::strtod(row[5].c_str(), nullptr);
            double fdk = std::strtod(row[6].c_str(), nullptr);
            // The tolerance adds half a unit of the second decimal to the rounding of six
            // significant digits. For Fd = 800 it is 0.005 + 0.008 = 0.013 kN.
            EXPECT_NEAR(number_after(kr.out, "Pile bearing resistance by SNiP 2.02.03-85, kN: "), fd,
                        0.005 + 1e-5 * std::fabs(fd));
            EXPECT_NEAR(number_after(kr.out, "Pile bearing resistance by Kylon, kN: "), fdk,
                        0.005 + 1e-5 * std::fabs(fdk));
            // The console table shows the same numbers.
            bool shown = false;
            for (const std::string& line : lines_of(sweep.out)) {
                // The level is matched as a number and the first two cells are left out of the
                // text comparison, because the table writes 143.00 where the CSV writes 143. From
                // the third cell on, both must agree exactly.
                std::vector<std::string> w = words(line);
                if (w.size() == 10 && std::fabs(std::strtod(w[0].c_str(), nullptr) - level) < 1e-6)
                    shown = std::vector<std::string>(w.begin() + 2, w.end()) ==
                            std::vector<std::string>(row.begin() + 2, row.end());
            }
            EXPECT_TRUE(shown) << sweep.out;
        } else {
            ++failed;
            EXPECT_NE(kr.status, 0);
            // A refused level has empty result cells in the CSV, not zeros.
            for (int c = 2; c <= 8; ++c)
                EXPECT_EQ(row[c], "") << c;
            // Each part of the sweep's message is a line kestrolan printed.
            for (const std::string& part : split(row[9], ';')) {
                // Splitting "a; b" at the semicolon leaves a space before the second part, which
                // would spoil the search in kestrolan's output.
                std::string said = trim(part);
                EXPECT_FALSE(said.empty());
                EXPECT_NE(kr.out.find(k(said)), std::string::npos) << said;
            }
        }
    }
    // The pile 2.5 m long and the levels below the column do not calculate.
    EXPECT_GE(failed, 2);
    // Without a lower bound the test could pass with hardly any level compared.
    EXPECT_GE(ok, 5);
    // A find result of 0 means that the outcome begins with this text; row 1 is the shallowest
    // level.
    EXPECT_EQ(rows[1][9].find("Pile length must be"), 0u) << rows[1][9];
    EXPECT_NE(rows.back()[9], "ok");
    // The summary must agree with the count made in this loop, not just with the number of CSV
    // rows.
    EXPECT_NE(sweep.out.find(std::to_string(ok) + " of " + std::to_string(rows.size() - 1) +
                             " levels calculated.\n"),
              std::string::npos);
}

// The lambda replaces GoogleTest's running numbers with the case name, so a listing ends in names
// such as "/root".
INSTANTIATE_TEST_SUITE_P(WorkingDirs, SweepAgainstKestrolan, ::testing::ValuesIn(all_work_cases()),
                         [](const ::testing::TestParamInfo<work_case>& info) {
                             return info.param.name;
                         });

class SweepDefaults : public ::testing::TestWithParam<work_case> {};

// Without options the sweep runs from 3.5 m below the ground at the pile head
// down to the input's lower tip level (or the lowest level the column allows),
// every 0.5 m.
TEST_P(SweepDefaults, RunOnEveryWorkingDirectory)
{
    ScopedWorkDir dir;
    set_up(GetParam());
    sweep::sweep_input in = read_input();
    run_result r = run_sweep_cli({"--csv", "out.csv"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
    ASSERT_GE(rows.size(), 2u);
    double to = std::max(in.get_lower_tip(), in.get_lowest_level());
    double first = std::strtod(rows[1][0].c_str(), nullptr);
    double last = std::strtod(rows.back()[0].c_str(), nullptr);
    EXPECT_NEAR(first, in.get_head_level() - 3.5, 1e-9);
    EXPECT_GE(last, to - 1e-6);
    EXPECT_LT(last - 0.5, to - 1e-6);
    for (std::size_t i = 2; i < rows.size(); ++i)
        EXPECT_NEAR(std::strtod(rows[i][0].c_str(), nullptr), first - 0.5 * (i - 1), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(WorkingDirs, SweepDefaults, ::testing::ValuesIn(all_work_cases()),
                         [](const ::testing::TestParamInfo<work_case>& info) {
                             return info.param.name;
                         });

// The root example's default sweep, as CSV rows.
std::vector<std::vector<std::string>> root_rows()
{
    // Needs the root example in the current directory and leaves rows.csv there. Without a load
    // the range is 146.5 down to 140.0.
    run_result r = run_sweep_cli({"--csv", "rows.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    return csv_rows(read_file("rows.csv"));
}

// Compares text, so the level must be written as in the CSV: "143", not "143.00". The header is
// skipped, and -1 means that no row has this level.
int row_of(const std::vector<std::vector<std::string>>& rows, const std::string& level)
{
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i][0] == level)
            return static_cast<int>(i);
    return -1;
}

// The output has one answer for SNiP and one for Coulomb; which selects between them. An empty
// result makes the caller's comparison fail.
std::string answer_line(const std::string& out, const std::string& which)
{
    for (const std::string& line : lines_of(out))
        if (line.compare(0, 5, "Load ") == 0 && line.find(which) != std::string::npos)
            return line;
    return "";
}

// The loads are taken from the sweep's own CSV, so the test checks the choice of level without
// fixed resistance values. N grows with depth around 143 m, which the cases rely on.
TEST(SweepLoad, TheShallowestLevelAtAndBetweenLevels)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    std::vector<std::vector<std::string>> rows = root_rows();
    int at = row_of(rows, "143");
    // Greater than 1, not 0: the row above must also be a level and not the header.
    ASSERT_GT(at, 1);
    const std::string n = rows[at][7];         // N by SNiP at 143.0
    const std::string n_above = rows[at - 1][7];  // at 143.5
    const std::string nk = rows[at][8];
    char between[32];
    // A load halfway between N at 143.5 and N at 143.0 is more than the upper level carries, so
    // the answer is the sampled level 143.0; nothing is interpolated.
    std::snprintf(between, sizeof between, "%.2f",
                  (std::strtod(n.c_str(), nullptr) + std::strtod(n_above.c_str(), nullptr)) / 2);
    char past[32];
    // One hundredth above N at 143.0 is enough to rule that level out, so the answer moves one
    // step down to 142.5, which is 7.5 m below the ground at 150.0.
    std::snprintf(past, sizeof past, "%.2f", std::strtod(n.c_str(), nullptr) + 0.01);

    struct {
        std::string load;
        std::string level;
        std::string depth;
    } cases[] = {
        {n, "143.00", "7.00"},        // N at the level equals the load
        {between, "143.00", "7.00"},  // between two levels: the deeper one
        {past, "142.50", "7.50"},     // a hundredth more: the next level
        {n_above, "143.50", "6.50"},
    };
    for (const auto& c : cases) {
        run_result r = run_sweep_cli({"--load", c.load});
        ASSERT_EQ(r.status, 0) << r.err;
        // The case writes "143.00" and the CSV "143", so the row is found by value. It stays -1
        // without a match, which the assertion after the loop catches.
        int expected_row = -1;
        for (std::size_t j = 1; j < rows.size(); ++j)
            if (std::fabs(std::strtod(rows[j][0].c_str(), nullptr) -
                          std::strtod(c.level.c_str(), nullptr)) < 1e-9)
                expected_row = static_cast<int>(j);
        ASSERT_GT(expected_row, 0);
        char load[32];
        std::snprintf(load, sizeof load, "%.2f", std::strtod(c.load.c_str(), nullptr));
        EXPECT_EQ(answer_line(r.out, "N by SNiP"),
                  std::string("Load ") + load +
                      " kN: N by SNiP reaches it first at the upper tip level " + c.level +
                      " m (depth " + c.depth + " m), N by SNiP = " + rows[expected_row][7] +
                      " kN.")
            << c.load;
    }

    run_result r = run_sweep_cli({"--load", nk});
    EXPECT_EQ(answer_line(r.out, "N by Coulomb"),
              "Load " + nk + " kN: N by Coulomb reaches it first at the upper tip level 143.00 m"
              " (depth 7.00 m), N by Coulomb = " + nk + " kN.");

    // Beyond the deepest level: said plainly, with the most the range gives.
    r = run_sweep_cli({"--load", "5000", "--to", "140"});
    // A load that no level reaches is still a successful run. The explicit --to 140 makes the
    // range end where root_rows ends, so its last row supplies the expected maxima; with a load
    // the default range would go deeper.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(answer_line(r.out, "N by SNiP"),
              "Load 5000.00 kN: N by SNiP reaches it at no level from 146.50 m to 140.00 m; "
              "the largest is " + rows.back()[7] + " kN, at 140.00 m.");
    EXPECT_EQ(answer_line(r.out, "N by Coulomb"),
              "Load 5000.00 kN: N by Coulomb reaches it at no level from 146.50 m to 140.00 m; "
              "the largest is " + rows.back()[8] + " kN, at 140.00 m.");
}

// The input's own tip level gives exactly the report of kestrolan -c on the
// unchanged working directory.
TEST(SweepCsv, HeaderAndTheRowOfTheInputsOwnLevel)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result k = run_kestrolan_cli({"-c"});
    ASSERT_EQ(k.status, 0) << k.out;
    std::vector<std::string> cells = last_side_cells(read_file("dan/report.txt"));
    ASSERT_EQ(cells.size(), 22u);
    // Removed so that the check at the end can tell whether the sweep wrote a report of its own.
    fs::remove("dan/report.txt");

    run_result r = run_sweep_cli({"--csv", "table.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string csv = read_file("table.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')), kHeader);
    // The report cells are put into the CSV's column order. Level and depth come without trailing
    // zeros: 140 and 10.
    std::string expected = "140,10," + cells[17] + "," + cells[10] + "," + cells[16] + "," +
                           cells[18] + "," + cells[19] + "," + cells[20] + "," + cells[21] +
                           ",ok\n";
    EXPECT_NE(csv.find("\n" + expected), std::string::npos) << csv;
    // The input's own level is also the default lower limit of the upper tip here, so its row must
    // end the file.
    EXPECT_EQ(csv.substr(csv.size() - expected.size()), expected);
    // The user's working directory gets no report from the sweep.
    EXPECT_FALSE(file_exists("dan/report.txt"));
}

TEST(SweepSvg, TheRootExamplePlotWithLevelsThatFailed)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    // From 147.5 to 128.5 every metre there are 20 levels, or 21 rows with the header. The level
    // 147.5 is too shallow, and 129.5 and 128.5 lie below the column's bottom at 130.0, which
    // leaves 17 that calculate.
    run_result r = run_sweep_cli({"--from", "147.5", "--to", "128.5", "--step", "1", "--load",
                                  "1000", "--svg", "plot.svg", "--csv", "plot.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("plot.csv"));
    ASSERT_EQ(rows.size(), 21u);
    int ok = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        ok += rows[i][9] == "ok" ? 1 : 0;
    EXPECT_EQ(ok, 17);

    xml_element root;
    std::string svg = read_file("plot.svg");
    ASSERT_EQ(parse_xml(svg, root), "") << svg;
    ASSERT_EQ(root.name, "svg");
    std::vector<const xml_element*> groups;
    find_all(root, "g", groups);
    int series = 0;
    for (const xml_element* g : groups) {
        // Other groups of the drawing carry no data-series attribute and are not counted as
        // curves.
        if (g->attributes.count("data-series") == 0)
            continue;
        ++series;
        std::vector<const xml_element*> lines;
        find_all(*g, "polyline", lines);
        ASSERT_EQ(lines.size(), 1u);  // the failed levels are at both ends
        std::vector<std::string> pts = words(lines[0]->attributes.at("points"));
        EXPECT_EQ(pts.size(), 17u);
        std::vector<const xml_element*> markers;
        find_all(*g, "circle", markers);
        EXPECT_EQ(markers.size(), 17u);
        // Depth downwards: the points go down the picture level by level.
        double y_before = -1;
        for (const std::string& p : pts) {
            // A point is written "x,y", and y grows downwards in SVG, so an increasing y means a
            // deeper level. The start value of -1 lets a first point at y = 0 pass.
            double y = std::strtod(p.substr(p.find(',') + 1).c_str(), nullptr);
            EXPECT_GT(y, y_before);
            y_before = y;
        }
    }
    EXPECT_EQ(series, 4);
    std::vector<const xml_element*> paths;
    find_all(root, "path", paths);
    EXPECT_EQ(paths.size(), 3u);  // one cross per level that did not calculate

    std::vector<const xml_element*> texts;
    find_all(root, "text", texts);
    // The line end after each text takes part in the search, so "IGE 1" cannot be satisfied by a
    // longer label such as "IGE 10".
    std::string all;
    for (const xml_element* t : texts)
        all += t->text + "\n";
    for (const char* label : {"IGE 1\n", "bottom 3.50 m\n", "IGE 2\n", "bottom 8.00 m\n",
                              "IGE 3\n", "bottom 20.00 m\n", "load 1000.00 kN\n",
                              "Bearing resistance Fd and design load N, kN\n",
                              "Depth of the upper tip below the ground at the pile head, m\n"})
        EXPECT_NE(all.find(label), std::string::npos) << label;
}

// The message is stored without the program name in front and without any closing hint; the tests
// add these, as they differ between the two kinds of refusal.
struct argument_case {
    std::vector<std::string> args;
    std::string message;
};

// Refused arguments: a clear message on the error stream, nothing on standard
// output, exit status 2, and no calculation.
TEST(SweepArguments, RefusedWithStatusTwo)
{
    const argument_case cases[] = {
        {{"--calc"}, "unknown option '--calc'"},
        {{"--step", "0"}, "option --step: the step must be greater than 0 m, not 0"},
        {{"--step", "-1"}, "option --step: the step must be greater than 0 m, not -1"},
        {{"--from", "140", "--to", "141"},
         "--from (the first, highest tip level) must be above --to (the last, lowest)"},
        {{"--from", "140", "--to", "140"},
         "--from (the first, highest tip level) must be above --to (the last, lowest)"},
        {{"--to", "1e"}, "option --to: '1e' is not a number (write a decimal point)"},
        {{"--load", "half"}, "option --load: 'half' is not a number (write a decimal point)"},
        {{"--from"}, "option --from needs a value"},
        {{"--csv", "--svg", "plot.svg"}, "option --csv needs a value"},
        {{"--svg=--x"}, "option --svg needs a value"},
        {{"--csv", "-", "--svg", "-"}, "--csv and --svg cannot both write to standard output"},
        {{"--sides", "0.3,0,0.4"},
         "option --sides: a side must be greater than 0 m and at most 10 m, not 0"},
        {{"-C"}, "option -C needs a value"},
        {{"--sides", "0.2,0.25,0.3,0.35,0.4,0.45,0.5,0.55,0.6,0.65,0.7,0.75,0.8"},
         "at most 12 sections in a series, not 13"},
    };
    for (bool with_input : {false, true}) {
        ScopedWorkDir dir;
        if (with_input)
            copy_working_dir(".");
        for (const argument_case& c : cases) {
            run_result r = run_sweep_cli(c.args);
            EXPECT_EQ(r.status, 2) << c.message;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "kestrolan-sweep: " + c.message + "\nTry 'kestrolan-sweep --help'.\n");
        }
        EXPECT_FALSE(file_exists("dan/report.txt"));
    }
}

// Range errors that only the input can show.
TEST(SweepArguments, ARangeAgainstTheInputsDefaults)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    const argument_case cases[] = {
        {{"--from", "139.7"},
         "--from 139.700 m must be above the default --to 139.700 m (the lower tip level of "
         "the input, or the lowest level the column allows if that is higher)"},
        {{"--to", "146.5"},
         "the default --from 146.500 m must be above --to 146.500 m (3.5 m below the ground at "
         "the pile head)"},
        {{"--to", "0", "--step", "0.01"},
         "the range from 146.500 m to 0.000 m every 0.01 m has 14651 levels, more than "
         "10000; take a larger --step"},
        {{"--step", "0.005"},
         "--step 0.005 m is finer than the resolution of the levels, 0.01 m (the calculation "
         "holds a level to five significant digits; at 146.5 m that is 0.01 m)"},
        {{"--from", "99.5", "--to", "95", "--step", "0.0001"},
         "--step 0.0001 m is finer than the resolution of the levels, 0.001 m (the calculation "
         "holds a level to five significant digits; at 99.5 m that is 0.001 m)"},
    };
    for (const argument_case& c : cases) {
        run_result r = run_sweep_cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "kestrolan-sweep: " + c.message + "\n");
    }
}

TEST(SweepArguments, HelpNeedsNoWorkingDirectory)
{
    // The directory stays empty, so help that looked for an input first would fail here.
    ScopedWorkDir dir;
    run_result r = run_sweep_cli({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Usage: kestrolan-sweep [-C DIR] [--from LEVEL] [--to LEVEL] [--step M]"), 0u);
    EXPECT_EQ(r.err, "");
}

// A working directory that kestrolan refuses: the sweep says what kestrolan
// says, with exit status 1, and calculates nothing.
TEST(SweepWorkingDir, RefusedAsKestrolanRefusesIt)
{
    // spoil damages one thing in a fresh copy of the root example; name identifies the case in
    // failure messages.
    struct refusal {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"no input data file", [] { fs::remove("dan/inpdata.txt"); }},
        {"no dan directory", [] { fs::remove_all("dan"); }},
        {"a decimal comma",
         [] {
             write_file("dan/inpdata.txt", with_value(read_file("dan/inpdata.txt"), 6, "0,35"));
         }},
        {"a gamma_k of 0",
         [] { write_file("dan/inpdata.txt", with_value(read_file("dan/inpdata.txt"), 16, "0")); }},
        {"too few values", [] { write_file("dan/inpdata.txt", "<1> <dan/geolch1.txt>\n"); }},
        {"no soil characteristics", [] { fs::remove("dan/geolch1.txt"); }},
        {"no geological column", [] { fs::remove("dan/geolvert.txt"); }},
        {"a column bottom above the one before",
         [] { write_file("dan/geolvert.txt", "{\n1 146.5\n2 148.0\n3 130.0\n}\n"); }},
    };
    for (const refusal& c : cases) {
        // A new directory for each case keeps one kind of damage from hiding the next.
        ScopedWorkDir dir;
        copy_working_dir(".");
        c.spoil();
        run_result k = run_kestrolan_cli({"-c"});
        run_result r = run_sweep_cli({"--csv", "out.csv"});
        EXPECT_EQ(k.status, 1) << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        // Checked before the prefix comparison below, which an empty message would pass.
        ASSERT_FALSE(r.err.empty()) << c.name;
        // kestrolan reports on standard output and the sweep on its error stream. The sweep's text
        // must be the beginning of kestrolan's, byte for byte; kestrolan may print more after it.
        EXPECT_EQ(k.out.substr(0, r.err.size()), r.err) << c.name;
        EXPECT_FALSE(file_exists("out.csv")) << c.name;
    }
}

// An input that names a soil file other than the one read: the warning of
// kestrolan -c, once, before the table; the levels calculate as before.
TEST(SweepWorkingDir, UnreadSoilFileWarnedOnce)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    write_file("dan/inpdata.txt", with_value(read_file("dan/inpdata.txt"), 2, "dan/other.txt"));
    run_result k = run_kestrolan_cli({"-c"});
    run_result r = run_sweep_cli({});
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(k.out.compare(0, 9, "WARNING: "), 0) << k.out;
    // The whole error stream must equal kestrolan's first line with its line end, so a warning
    // repeated for each level would fail.
    EXPECT_EQ(r.err, k.out.substr(0, k.out.find('\n') + 1));
    EXPECT_NE(r.out.find("14 of 14 levels calculated.\n"), std::string::npos);
}

TEST(SweepWorkingDir, NoLevelThatCalculatesGivesStatusOne)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    // Every pile 3 m long or shorter from the ground at its head (150.0).
    run_result r = run_sweep_cli({"--from", "147.9", "--to", "147", "--step", "0.3", "--csv",
                                  "out.csv"});
    // The levels are 147.9, 147.6, 147.3 and 147.0. The last has a depth of exactly 3.00 m and is
    // refused too, as the length must be more than 3 m. The table and the CSV are still written,
    // although the status is 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kestrolan-sweep: no level calculated\n");
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][9], "Pile length must be longer than 3 meters!") << rows[i][0];
    EXPECT_NE(r.out.find("0 of 4 levels calculated.\n"), std::string::npos);
    bool shown = false;
    for (const std::string& line : lines_of(r.out)) {
        std::vector<std::string> w = words(line);
        // A refused level shows seven dashes in place of its results, then the message, which
        // words() breaks up as well.
        if (!w.empty() && w[0] == "147.00")
            shown = w == std::vector<std::string>{"147.00", "3.00", "-", "-", "-", "-", "-",
                                                  "-", "-", "Pile", "length", "must", "be",
                                                  "longer", "than", "3", "meters!"};
    }
    EXPECT_TRUE(shown) << r.out;
}

// The sweep calculates in memory: every file of the working directory, its
// report included, stays as it was, and nothing is created but the CSV.
TEST(SweepWorkingDir, LeavesTheWorkingDirectoryAsItIs)
{
    ScopedWorkDir dir;
    // Stands beside the working directory and not in it, so temporary files can be looked for
    // separately from the snapshot.
    fs::create_directory("private-tmp");
    fs::create_directory("work");
    fs::current_path("work");
    copy_working_dir(".");
    write_file("dan/report.txt", "an old report\n");
    // An unrelated file in dan/ that cannot be read as a file: no concern of the sweep.
    ASSERT_EQ(mkfifo("dan/pipe", 0600), 0);
    std::map<std::string, std::string> before = snapshot(".");
    const char* old_tmp = std::getenv("TMPDIR");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old_tmp ? old_tmp : "";
    setenv("TMPDIR", (dir.path() / "private-tmp").c_str(), 1);
    run_result r = run_sweep_cli({"--csv", "out.csv", "--svg", "out.svg", "--load", "900"});
    // Restored before the checks, so later tests in this process see the old environment. A
    // variable that was not set is removed again, not left empty.
    if (old_tmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(r.status, 0) << r.err;
    std::map<std::string, std::string> after = snapshot(".");
    // Erasing returns 1 if the file was there, so this proves that the output was written and also
    // takes it out of the comparison.
    EXPECT_EQ(after.erase("./out.csv"), 1u);
    EXPECT_EQ(after.erase("./out.svg"), 1u);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(fs::is_empty(dir.path() / "private-tmp"));
}

// The geological column is read where kestrolan reads it, inside the working
// directory or outside it, and every level is calculated as kestrolan does.
TEST(SweepWorkingDir, ColumnFileInsideAndOutside)
{
    ScopedWorkDir dir;
    fs::create_directory("work");
    fs::current_path("work");
    copy_working_dir(".");
    const std::string input = read_file("dan/inpdata.txt");
    const std::string column = read_file("dan/geolvert.txt");
    write_file("../geolvert.txt", column);
    write_file("geology/column1.txt", column);
    // With the usual file gone, a run that ignored the path in the input could not succeed by
    // reading it.
    fs::remove("dan/geolvert.txt");
    // A path below the directory, one to its parent, one that goes down and back up, and an
    // absolute one; the last three name the same file.
    const std::string places[] = {"geology/column1.txt", "../geolvert.txt",
                                  "dan/../../geolvert.txt", (dir.path() / "geolvert.txt").string()};
    for (const std::string& path : places) {
        write_file("dan/inpdata.txt", with_value(input, 4, path));
        run_result r = run_sweep_cli({"--from", "140", "--to", "139", "--csv", "out.csv"});
        EXPECT_EQ(r.status, 0) << path << r.err;
        std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
        // 140, 139.5 and 139 at the default step, plus the header.
        ASSERT_EQ(rows.size(), 4u) << path;
        run_result k = run_kestrolan_cli({"-c"});
        ASSERT_EQ(k.status, 0) << path << k.out;
        std::vector<std::string> cells = last_side_cells(read_file("dan/report.txt"));
        ASSERT_EQ(cells.size(), 22u);
        // The input's own tip level is 140, so kestrolan's report belongs to the first level of
        // this range.
        EXPECT_EQ(rows[1][7], cells[20]) << path;
        // Otherwise the next path could be compared with this path's report.
        fs::remove("dan/report.txt");
    }
}

// A long sweep: a 30 m point in thin elementary layers, every level walked
// anew, and ten sections: ten thousand levels of milliseconds each.
void lay_out_long_sweep()
{
    copy_working_dir(".");
    std::string input = with_value(read_file("dan/inpdata.txt"), 9, "0.011");
    write_file("dan/inpdata.txt", with_value(input, 11, "110.0"));
    write_file("dan/geolvert.txt", "{\n1 146.5\n2 142.0\n3 -500.0\n}\n");
}

// One Ctrl-C on the terminal stops a shell loop over the sweep: the sweep
// dies by SIGINT after cleaning up, so the shell knows that the user asked
// to stop, and stops too instead of going on to the next round.
TEST(SweepWorkingDir, OneCtrlCStopsAShellLoop)
{
    if (access("/bin/bash", X_OK) != 0)
        GTEST_SKIP() << "the loop is a bash loop; bash is not installed";
    ScopedWorkDir dir;
    lay_out_long_sweep();
    const std::string loop =
        std::string("for i in 1 2 3; do echo \"round $i\"; '") + KESTROLAN_SWEEP_BIN +
        "' --from 140 --to 130.01 --step 0.01 --csv out.csv --sides "
        "0.2,0.25,0.3,0.35,0.4,0.45,0.5,0.55,0.6,0.65 > /dev/null; done; echo finished";
    int master = -1;
    const pid_t pid = start_on_terminal({"/bin/bash", "-c", loop}, master);
    ASSERT_GE(pid, 0);
    // Ctrl-C as the user types it, once the sweep shows its progress: the
    // terminal sends SIGINT to the shell and to the sweep alike.
    std::string terminal = read_terminal(master, "Calculating level ");
    const bool sent = terminal.find("Calculating level ") != std::string::npos;
    if (sent) {
        const char ctrl_c = '\x03';
        ASSERT_EQ(write(master, &ctrl_c, 1), 1);
    }
    terminal += read_terminal(master, "");
    close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(sent) << terminal;
    EXPECT_NE(terminal.find("round 1"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("round 2"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("finished"), std::string::npos) << terminal;
    EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGINT) << wstatus;
    EXPECT_FALSE(file_exists("out.csv"));
}

// Stopped in the middle (a termination request), the sweep ends after the
// level in hand, writes no output at all and dies by the signal. The
// request is sent once the sweep shows on its terminal that it is calculating
// levels; the sweep has work for far longer than it can take to get there.
TEST(SweepWorkingDir, AnInterruptStopsTheSweepAndWritesNothing)
{
    ScopedWorkDir dir;
    lay_out_long_sweep();
    const std::vector<std::string> argv = {KESTROLAN_SWEEP_BIN, "--from", "140", "--to", "130.01",
                                           "--step", "0.01", "--csv", "out.csv", "--sides",
                                           "0.2,0.25,0.3,0.35,0.4,0.45,0.5,0.55,0.6,0.65"};
    int master = -1;
    const pid_t pid = start_on_terminal(argv, master, "/dev/null");
    ASSERT_GE(pid, 0);
    std::string terminal = read_terminal(master, "Calculating level ");
    const bool sent = terminal.find("Calculating level ") != std::string::npos;
    if (sent)
        kill(pid, SIGTERM);
    terminal += read_terminal(master, "");
    close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(sent) << terminal;
    ASSERT_TRUE(WIFSIGNALED(wstatus)) << wstatus;
    EXPECT_EQ(WTERMSIG(wstatus), SIGTERM);
    const std::size_t at = terminal.find("kestrolan-sweep: interrupted after ");
    ASSERT_NE(at, std::string::npos) << terminal;
    EXPECT_NE(terminal.find(" of 10000 levels", at), std::string::npos) << terminal;
    const auto entries = fs::directory_iterator(".");
    EXPECT_EQ(std::distance(fs::begin(entries), fs::end(entries)), 2);  // dan and tables only
}

}  // namespace
