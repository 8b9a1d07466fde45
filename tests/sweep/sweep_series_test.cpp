/*
 * Checks a sweep over several pile sections by comparing the tool's CSV rows, printed lines and
 * SVG plot with values obtained another way: single-section runs of the same tool, or volumes
 * worked out here. The tests that run the tool first open a ScopedWorkDir, because the input,
 * rows.csv and the plot are all reached by relative names. CSV text becomes rows of cells, and
 * rows_of_section cuts one section out so that it lines up with a run that has no section column.
 * The tie between equal piles is tested without the tool, on level results built in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/workdir.h"
#include "sweep/load_answer.h"
#include "sweep/sweep_cli.h"
#include "sweep/sweep_fixture.h"
#include "sweep/xml_check.h"

namespace {

using namespace testing_support;
using namespace sweep_testing;

using rows_t = std::vector<std::vector<std::string>>;

// Each call writes the same rows.csv and reads it back at once, so a later call can't disturb rows
// already returned. A nonzero status is recorded as a failure but doesn't stop the caller, so runs
// that are meant to fail call run_sweep_cli directly.
rows_t sweep_rows(std::vector<std::string> args)
{
    args.push_back("--csv");
    args.push_back("rows.csv");
    run_result r = run_sweep_cli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return csv_rows(read_file("rows.csv"));
}

// The rows of one section of a series, without their section cell.
rows_t rows_of_section(const rows_t& rows, const std::string& label)
{
    rows_t out;
    // Starts at 1 to skip the header. Dropping the section cell moves every column one to the
    // left: the status is cell 10 in a series row and cell 9 in the result.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i][0] == label)
            out.emplace_back(rows[i].begin() + 1, rows[i].end());
    return out;
}

std::string fixed(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

// Each section of a series gives the rows that a sweep of the input with that
// section gives; the input's other values stay.
TEST(SweepSeries, EachSectionAsASweepOfThatInput)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    const std::string input = read_file("dan/inpdata.txt");
    rows_t series = sweep_rows({"--to", "135", "--sides", "0.30,0.35,0.4"});
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(series[0][0], "section");
    // One header plus 24 levels for each of the three sections: 146.50 down to 135.00 in steps of
    // 0.5 m.
    EXPECT_EQ(series.size(), 1 + 3 * 24u);
    // The input's own section is 0.35 x 0.35.
    rows_t plain = sweep_rows({"--to", "135"});
    EXPECT_EQ(rows_of_section(series, "0.35x0.35"), rows_t(plain.begin() + 1, plain.end()));
    for (const char* side : {"0.30", "0.4"}) {
        // Both sides are replaced starting from the saved input, not from the file of the previous
        // pass, so nothing carries over between passes.
        write_file("dan/inpdata.txt", with_value(with_value(input, 6, side), 7, side));
        rows_t alone = sweep_rows({"--to", "135"});
        // Labels have two decimals. For "0.4" side[3] is the terminating zero, so a "0" is added;
        // "0.30" is kept. The next line doubles it to "0.40x0.40".
        std::string label = std::string(side) + (side[3] ? "" : "0");
        label += "x" + label;
        EXPECT_EQ(rows_of_section(series, label), rows_t(alone.begin() + 1, alone.end())) << label;
    }
    // The loop leaves a 0.4 m section in the input file; the original goes back before the next
    // run.
    write_file("dan/inpdata.txt", input);

    run_result r = run_sweep_cli({"--to", "135", "--sides", "0.30,0.35,0.4"});
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_GE(lines.size(), 4u);
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves the
    // rest of the line open.
    EXPECT_EQ(lines[0].rfind("Section    Upper tip  Depth", 0), 0u) << lines[0];
    EXPECT_EQ(lines[3].rfind("0.30x0.30     146.50   3.50", 0), 0u) << lines[3];
    EXPECT_EQ(lines.back(), "72 of 72 levels calculated.");
}

// A round series on a bored pile whose tip goes into sand: the sand formula
// needs the diameter, so a square section fails there with its message.
TEST(SweepSeries, RoundAndSquareSectionsOfABoredPile)
{
    ScopedWorkDir dir;
    make_bored_sand();
    rows_t round = sweep_rows({"--from", "88", "--to", "86", "--diameters", "0.6,0.8"});
    // Five levels per diameter, 88 to 86 in steps of 0.5 m. The second section therefore starts at
    // row 6, and the fixed indexes below rely on this size.
    ASSERT_EQ(round.size(), 1 + 2 * 5u);
    EXPECT_EQ(round[1][0], "d0.60");
    EXPECT_EQ(round[6][0], "d0.80");
    for (std::size_t i = 1; i < round.size(); ++i)
        EXPECT_EQ(round[i][10], "ok") << i;
    // The input's own diameter is 0.8 m.
    rows_t plain = sweep_rows({"--from", "88", "--to", "86"});
    EXPECT_EQ(rows_of_section(round, "d0.80"), rows_t(plain.begin() + 1, plain.end()));

    // The run reports failure yet still writes its CSV, with a header and one row for each of the
    // five levels; the message stands in the status cell.
    run_result r = run_sweep_cli({"--from", "88", "--to", "86", "--sides", "0.6", "--csv", "sq.csv"});
    EXPECT_EQ(r.status, 1);
    rows_t square = csv_rows(read_file("sq.csv"));
    ASSERT_EQ(square.size(), 6u);
    EXPECT_EQ(square[1][10], "ERROR: Pile diameter must be greater than 0 for a bored pile in sand "
                             "(ratio of tip depth to diameter).");
}

// With a load: per section where N first reaches it and that pile's concrete,
// then the lightest pile that carries it, worked out here from the CSV.
TEST(SweepSeries, LeastConcreteFromTheRows)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    const std::vector<std::string> sides = {"0.30", "0.35", "0.40"};
    const double head = 150.0;
    const double point = 0.3;
    const double load = 1200;
    rows_t rows = sweep_rows({"--sides", "0.3,0.35,0.4", "--load", "1200"});
    run_result r = run_sweep_cli({"--sides", "0.3,0.35,0.4", "--load", "1200"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 8 and 9 are the positions of the two N values in a full series row; in the rows of one
    // section they are read at column - 1.
    for (int column : {8, 9}) {
        const bool snip = column == 8;
        const std::string n_name = snip ? "N by SNiP" : "N by Coulomb";
        std::string best_label;
        double best_volume = 0;
        std::string best_level;
        std::string best_n;
        for (const std::string& s : sides) {
            const std::string label = s + "x" + s;
            rows_t own = rows_of_section(rows, label);
            const double a = std::strtod(s.c_str(), nullptr);
            for (const std::vector<std::string>& row : own) {
                // Levels that failed are passed over, as are those whose N is below the load; N
                // equal to the load is enough.
                if (row[9] != "ok" || std::strtod(row[column - 1].c_str(), nullptr) < load)
                    continue;
                const double level = std::strtod(row[0].c_str(), nullptr);
                // The concrete reaches 0.3 m below the upper tip level. For a 0.30 m side at
                // 146.50 that is 0.09 * (150 - 146.2) = 0.342 m³.
                const double volume = a * a * (head - (level - point));
                EXPECT_EQ(line_starting(r.out, "Section " + label + ": " + n_name),
                          "Section " + label + ": " + n_name + " reaches 1200.00 kN first at the "
                          "upper tip level " + fixed(level, 2) + " m (depth " +
                          fixed(head - level, 2) + " m), " + n_name + " = " + row[column - 1] +
                          " kN; concrete " + fixed(volume, 3) + " m³.");
                // The strict comparison keeps the section listed first when two volumes are equal,
                // the same rule the tool follows.
                if (best_label.empty() || volume < best_volume) {
                    best_label = label;
                    best_volume = volume;
                    best_level = fixed(level, 2);
                    best_n = row[column - 1];
                }
                // Only the first level that carries the load counts for a section; later rows
                // would just give a longer pile.
                break;
            }
        }
        ASSERT_FALSE(best_label.empty());
        const std::string head_text = std::string("Least concrete by ") + (snip ? "SNiP" : "Coulomb") + ": ";
        EXPECT_EQ(line_starting(r.out, head_text),
                  head_text + best_label + ", upper tip level " + best_level + " m, " +
                      fixed(best_volume, 3) + " m³ (" + n_name + " = " + best_n + " kN).");
    }

    // A load that no section reaches is an answer, not an error, so the status stays 0.
    run_result none = run_sweep_cli({"--sides", "0.3,0.35", "--load", "99999"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(line_starting(none.out, "Least concrete by SNiP: "),
              "Least concrete by SNiP: no section carries 99999.00 kN at any level from 146.50 m "
              "to 130.50 m.");
    EXPECT_EQ(line_starting(none.out, "Least concrete by Coulomb: "),
              "Least concrete by Coulomb: no section carries 99999.00 kN at any level from "
              "146.50 m to 130.50 m.");
    EXPECT_NE(line_starting(none.out, "Section 0.30x0.30: N by SNiP reaches 99999.00 kN at no "
                                      "level from 146.50 m to 130.50 m; the largest is "),
              "");
    // Without a series the answers stay as they were: no section lines.
    run_result plain = run_sweep_cli({"--load", "1200"});
    EXPECT_EQ(line_starting(plain.out, "Least concrete"), "");
    EXPECT_EQ(line_starting(plain.out, "Section"), "");
}

// Builds a calculated level whose two N values, the last two fields of the row, are both n. The
// lower tip equals the upper one and the depth is 10 - level, so the concrete is simply area * (10
// - level).
sweep::level_result carrying(double level, double n)
{
    char line[512];
    std::snprintf(line, sizeof line,
                  "2\t5.0\t%.3f\t0.5\t3\t1\t2\t3\t4\t5\t120.5\t7\t8\t9\t0.5\t11\t130.25\t400.5\t"
                  "1\t1\t%.2f\t%.2f",
                  level, n, n);
    sweep::side_row row;
    EXPECT_EQ(row.read_last(std::string(line) + "\n" + std::string(175, '-') + "\n"), 0);
    sweep::level_result r(level, 10 - level);
    r.set_lower_tip(level);
    r.set_row(row);
    return r;
}

// Two piles of the same concrete: the one listed first is named.
TEST(SweepSeries, EqualConcreteNamesTheFirstListed)
{
    std::vector<sweep::section_sweep> s = {
        {"0.40x0.40", 0.16, {carrying(5, 100), carrying(4, 300)}},   // 0.16 * 6 = 0.96
        {"0.30x0.30", 0.09, {carrying(5, 100), carrying(0, 300)}},   // 0.09 * 10 = 0.90
        {"d0.30", 0.09, {carrying(5, 100), carrying(0, 300)}},       // the same as 0.30x0.30
    };
    // At 250 kN the levels with N = 100 drop out, leaving 0.96, 0.90 and 0.90 m³; the first 0.90
    // is named.
    EXPECT_EQ(sweep::least_concrete(s, 250, true, 2, 10),
              "Least concrete by SNiP: 0.30x0.30, upper tip level 0.00 m, 0.900 m³ "
              "(N by SNiP = 300.00 kN).");
    // At 50 kN each pile already carries at level 5: 0.16 * 5 = 0.80 against 0.09 * 5 = 0.45
    // twice, again a tie.
    EXPECT_EQ(sweep::least_concrete(s, 50, false, 2, 10),
              "Least concrete by Coulomb: 0.30x0.30, upper tip level 5.00 m, 0.450 m³ "
              "(N by Coulomb = 100.00 kN).");
}

// The plot of a series: N by SNiP of each section in its own colour, a point
// per level that calculated, and a legend naming every section.
TEST(SweepSeries, PlotWithOneCurvePerSection)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli({"--from", "148", "--to", "135", "--sides", "0.3,0.35,0.4",
                                  "--load", "1000", "--svg", "series.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    // find_all collects pointers into this tree, so root must outlive the lists below and stay
    // unchanged while they are used.
    xml_element root;
    const std::string svg = read_file("series.svg");
    ASSERT_EQ(parse_xml(svg, root), "") << svg;
    std::vector<const xml_element*> groups;
    find_all(root, "g", groups);
    std::vector<std::string> labels;
    std::vector<std::string> colours;
    for (const xml_element* g : groups) {
        // Groups without data-section are not curves of a section and are skipped.
        if (g->attributes.count("data-section") == 0)
            continue;
        labels.push_back(g->attributes.at("data-section"));
        std::vector<const xml_element*> lines;
        find_all(*g, "polyline", lines);
        ASSERT_EQ(lines.size(), 1u);
        colours.push_back(lines[0]->attributes.at("stroke"));
        std::vector<const xml_element*> markers;
        find_all(*g, "circle", markers);
        EXPECT_EQ(markers.size(), 24u);  // 148.0 to 147.0 are 3 m or shorter
        std::vector<const xml_element*> crosses;
        find_all(*g, "path", crosses);
        // 148 to 135 gives 27 levels: 24 circles for those that calculated and 3 crosses for those
        // that did not.
        EXPECT_EQ(crosses.size(), 3u);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.30x0.30", "0.35x0.35", "0.40x0.40"}));
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_NE(colours[1], colours[2]);
    std::vector<const xml_element*> texts;
    find_all(root, "text", texts);
    int named = 0;
    // Counts only texts that equal a label in full, so a longer caption containing one doesn't add
    // to the total.
    for (const xml_element* t : texts)
        for (const std::string& l : labels)
            named += t->text == l ? 1 : 0;
    EXPECT_EQ(named, 3);
}

}  // namespace
