/*
 * Checks how a longest pile length and a required load shape the answers of the built sweep
 * program. Each test copies the root example into a fresh directory, runs the program there, and
 * reads back its console text, CSV, JSON or SVG. Some expectations are fixed figures for that
 * example, while others are taken from the CSV of the same run, so that the outputs are held
 * against one another. Changing the shipped example therefore changes the expected numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/json_reader.h"
#include "support/workdir.h"
#include "sweep/sweep_cli.h"
#include "sweep/sweep_fixture.h"
#include "sweep/xml_check.h"

namespace {

using namespace testing_support;
using namespace sweep_testing;

using rows_t = std::vector<std::vector<std::string>>;

// The root example: ground at the pile head 150 m, point 0.3 m, so the pile
// of the upper tip level L is 150.3 - L long.
const std::vector<std::string> kSeries = {"--sides", "0.30:12,0.35,0.40", "--max-length", "14",
                                          "--to", "131", "--load", "1200"};

// Takes args by value, so the shared kSeries stays as it is for the next test.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Finds a row of a series CSV, where the section is column 0 and the level column 1. Both are
// compared as text, so the level must be spelled as the CSV writes it: "138", not "138.00". The
// pointer refers into rows and is valid only while rows lives unchanged; nullptr means no such
// row.
const std::vector<std::string>* row_at(const rows_t& rows, const std::string& section,
                                       const std::string& level)
{
    for (const std::vector<std::string>& row : rows)
        if (row.size() > 1 && row[0] == section && row[1] == level)
            return &row;
    return nullptr;
}

// A level whose pile is longer than its section's longest shows its numbers
// with the outcome saying so; a pile of just the longest length competes.
TEST(SweepMaxLength, ALongerPileIsShownButDoesNotCompete)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    struct {
        const char* sides;
        const char* level;
        const char* outcome;
    } cases[] = {
        {"0.30:12", "138.5", "ok"},                       // 11.8 m
        {"0.30:12", "138", "ok; longer than 12 m"},       // 12.3 m
        {"0.30:11.8", "138.5", "ok"},                     // exactly the longest
        {"0.30:11.799", "138.5", "ok; longer than 11.799 m"},
        {"0.30", "131", "ok; longer than 14 m"},          // --max-length for every section
        {"0.30:20", "131", "ok"},                         // a size's own before --max-length
    };
    // Level 131 is a pile of 150.3 - 131 = 19.3 m: too long for the general 14 m, but within a
    // section's own 20 m.
    for (const auto& c : cases) {
        run_result r = run_sweep_cli({"--sides", c.sides, "--max-length", "14", "--to", "131",
                                      "--csv", "rows.csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        rows_t rows = csv_rows(read_file("rows.csv"));
        const std::vector<std::string>* row = row_at(rows, "0.30x0.30", c.level);
        ASSERT_NE(row, nullptr) << c.sides << " " << c.level;
        EXPECT_EQ(row->back(), c.outcome) << c.sides << " " << c.level;
        // Column 8 of a series CSV is N by SNiP. It must be filled even when the pile is too long
        // to compete.
        EXPECT_FALSE((*row)[8].empty()) << "the numbers of a longer pile stay";
        // The console's table says it the same way.
        std::string table_line;
        // The console line is recognized by its section, whose name is 9 characters long, and by
        // the N from the CSV standing between spaces.
        for (const std::string& line : lines_of(r.out))
            if (line.compare(0, 9, "0.30x0.30") == 0 && line.find(" " + (*row)[8] + " ") !=
                                                          std::string::npos)
                table_line = line;
        EXPECT_GE(table_line.size(), std::string(c.outcome).size());
        // The outcome contains spaces, so it is compared with the end of the line instead of being
        // split into words. "ok; longer than 12 m" is checked against the last 20 characters; a
        // plain "ok" fails if a remark follows it.
        EXPECT_EQ(table_line.substr(table_line.size() - std::string(c.outcome).size()), c.outcome)
            << table_line;
    }
}

// Only the piles that can be made compete: the 0.30 m section carries the
// load only longer than 12 m, the 0.35 m one by SNiP only longer than 14 m.
TEST(SweepMaxLength, TheLoadIsAnsweredByTheShorterPiles)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli(with(kSeries, {"--csv", "rows.csv"}));
    ASSERT_EQ(r.status, 0) << r.err;
    rows_t rows = csv_rows(read_file("rows.csv"));
    // The deepest level within each limit: 138.5 is 11.8 m long and the next, 138, already 12.3 m;
    // for the other section 136.5 is 13.8 m and 136 is 14.3 m. The largest N expected below comes
    // from these rows, not from the deeper ones that the table also shows.
    const std::vector<std::string>* at_12 = row_at(rows, "0.30x0.30", "138.5");
    const std::vector<std::string>* at_14 = row_at(rows, "0.35x0.35", "136.5");
    ASSERT_NE(at_12, nullptr);
    ASSERT_NE(at_14, nullptr);
    EXPECT_EQ(line_starting(r.out, "Section 0.30x0.30: N by SNiP"),
              "Section 0.30x0.30: N by SNiP reaches 1200.00 kN at no level from 146.50 m to "
              "131.00 m with a pile of at most 12 m; the largest is " + (*at_12)[8] +
                  " kN, at 138.50 m.");
    EXPECT_EQ(line_starting(r.out, "Section 0.35x0.35: N by SNiP"),
              "Section 0.35x0.35: N by SNiP reaches 1200.00 kN at no level from 146.50 m to "
              "131.00 m with a pile of at most 14 m; the largest is " + (*at_14)[8] +
                  " kN, at 136.50 m.");
    // The volume is the section's area times the pile's length: 0.40 x 0.40 x (150.3 - 139) = 0.16
    // x 11.3 = 1.808.
    EXPECT_EQ(line_starting(r.out, "Least concrete by SNiP"),
              "Least concrete by SNiP: 0.40x0.40, upper tip level 139.00 m, 1.808 m³ (N by SNiP "
              "= 1211.97 kN).");
    // Each method gets its own answer. By Coulomb the 0.35 m section reaches the load within 14 m:
    // 0.1225 x 12.8 = 1.568.
    EXPECT_EQ(line_starting(r.out, "Least concrete by Coulomb"),
              "Least concrete by Coulomb: 0.35x0.35, upper tip level 137.50 m, 1.568 m³ (N by "
              "Coulomb = 1212.83 kN).");

    // No section within its longest pile: said so.
    r = run_sweep_cli({"--sides", "0.30,0.35", "--max-length", "5", "--to", "131", "--load",
                       "1200"});
    // A limit of 5 m still admits the levels from 146.50 m (3.8 m long) to 145.50 m (4.8 m), so
    // here it is the load that no section reaches.
    EXPECT_EQ(line_starting(r.out, "Least concrete by SNiP"),
              "Least concrete by SNiP: no section carries 1200.00 kN at any level from 146.50 m "
              "to 131.00 m within its longest pile.");
    // The input's own section, and a longest pile shorter than every level.
    r = run_sweep_cli({"--max-length", "10", "--load", "1200", "--csv", "own.csv"});
    rows = csv_rows(read_file("own.csv"));
    // Without --sides the CSV has no section column, so the level is column 0 and N by SNiP column
    // 7, one less than in a series. Level 140.5 is a pile of 9.8 m, the last within 10 m; 140
    // would be 10.3 m.
    std::string n_at_10;
    for (const std::vector<std::string>& row : rows)
        n_at_10 = row[0] == "140.5" ? row[7] : n_at_10;
    EXPECT_EQ(line_starting(r.out, "Load 1200.00 kN: N by SNiP"),
              "Load 1200.00 kN: N by SNiP reaches it at no level from 146.50 m to 130.50 m with a "
              "pile of at most 10 m; the largest is " + n_at_10 + " kN, at 140.50 m.");
    r = run_sweep_cli({"--max-length", "3", "--load", "1200"});
    // Even the first level, 146.50 m, needs 3.8 m of pile. Nothing lies within 3 m, so there is no
    // largest value to name and the message says so instead.
    EXPECT_EQ(line_starting(r.out, "Load 1200.00 kN: N by SNiP"),
              "Load 1200.00 kN: N by SNiP reaches it at no level from 146.50 m to 130.50 m with a "
              "pile of at most 3 m (no level calculated within it).");
}

// Gives one shared empty value for a missing name, so nested lookups can go on and the expectation
// at the end reports the failure. The result may refer into v, which must outlive it.
const json_value& member(const json_value& v, const std::string& key)
{
    static const json_value none;
    return v.has(key) ? v.at(key) : none;
}

// The JSON holds the CSV's rows by the CSV's names and digits, the answers
// and the least concrete pile with the console's lines.
TEST(SweepJson, TheTableAndTheAnswersAsTheOtherOutputsGiveThem)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli(with(kSeries, {"--csv", "rows.csv", "--json", "out.json"}));
    ASSERT_EQ(r.status, 0) << r.err;
    json_value doc;
    std::string message;
    ASSERT_TRUE(read_json(read_file("out.json"), doc, message)) << message;
    EXPECT_EQ(member(doc, "head_level_m").text, "150");
    EXPECT_EQ(member(doc, "point_length_m").text, "0.3");
    EXPECT_EQ(member(doc, "load_kN").text, "1200");

    rows_t rows = csv_rows(read_file("rows.csv"));
    const json_value& sections = member(doc, "sections");
    ASSERT_EQ(sections.items.size(), 3u);
    // One CSV row index runs on through all sections, since the CSV lists them one after another;
    // it starts at 1 to pass over the header.
    std::size_t row = 1;
    for (const json_value& s : sections.items) {
        for (const json_value& level : member(s, "levels").items) {
            ASSERT_LT(row, rows.size());
            EXPECT_EQ(member(s, "section").text, rows[row][0]);
            // Column 0, the section, is checked on the enclosing JSON object; the other columns
            // are looked up in the level by their header names. The last one, the outcome, is a
            // string and the rest are numbers. That holds because every level in this range
            // calculates: the shortest pile is 3.8 m.
            for (std::size_t i = 1; i < rows[0].size(); ++i) {
                const json_value& v = member(level, rows[0][i]);
                EXPECT_EQ(v.kind, i + 1 == rows[0].size() ? json_value::string_kind
                                                          : json_value::number_kind)
                    << rows[0][i];
                EXPECT_EQ(v.text, rows[row][i]) << rows[0][i] << " of row " << row;
            }
            // A level that is calculated but too long has an outcome beginning with "ok", so only
            // the exact text counts as competing.
            const bool ok = rows[row].back() == "ok";
            EXPECT_EQ(member(level, "competes").boolean, ok) << row;
            ++row;
        }
    }
    // With the bound checked inside the loop, this shows that the JSON has neither more nor fewer
    // levels than the CSV.
    EXPECT_EQ(row, rows.size());
    // The first section has its own length from "0.30:12"; the second falls back to --max-length.
    EXPECT_EQ(member(sections.items[0], "max_length_m").text, "12");
    EXPECT_EQ(member(sections.items[1], "max_length_m").text, "14");
    EXPECT_EQ(member(sections.items[0], "area_m2").text, "0.09");

    const json_value& a30 = member(member(sections.items[0], "answers"), "snip");
    EXPECT_FALSE(member(a30, "reached").boolean);
    // The JSON must repeat the console's sentence word for word, also for a load that is not
    // reached.
    EXPECT_EQ(member(a30, "text").text, line_starting(r.out, "Section 0.30x0.30: N by SNiP"));
    const json_value& a35 = member(member(sections.items[1], "answers"), "coulomb");
    EXPECT_TRUE(member(a35, "reached").boolean);
    EXPECT_EQ(member(a35, "upper_tip_level_m").text, "137.5");
    EXPECT_EQ(member(a35, "n_kN").text, "1212.83");
    EXPECT_EQ(member(a35, "concrete_m3").text, "1.568");
    EXPECT_EQ(member(a35, "text").text, line_starting(r.out, "Section 0.35x0.35: N by Coulomb"));

    const json_value& least = member(member(doc, "least_concrete"), "snip");
    EXPECT_EQ(member(least, "section").text, "0.40x0.40");
    EXPECT_EQ(member(least, "upper_tip_level_m").text, "139");
    EXPECT_EQ(member(least, "length_m").text, "11.3");
    EXPECT_EQ(member(least, "n_kN").text, "1211.97");
    EXPECT_EQ(member(least, "concrete_m3").text, "1.808");
    EXPECT_EQ(member(least, "text").text, line_starting(r.out, "Least concrete by SNiP"));
}

// Without a load or a series the JSON has no answers; a level that did not
// calculate has nulls where the CSV has empty cells, and its message.
TEST(SweepJson, TheInputsOwnSectionToStandardOutput)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli({"--from", "148", "--to", "146", "--json", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The whole of standard output is parsed as JSON below, so the summary has to go to the error
    // stream.
    EXPECT_NE(r.err.find("levels calculated."), std::string::npos) << "the summary goes beside";
    json_value doc;
    std::string message;
    ASSERT_TRUE(read_json(r.out, doc, message)) << message << r.out;
    EXPECT_TRUE(member(doc, "load_kN").is_null());
    // has() tells a name that is absent from one that is present with null, which member() alone
    // would not make clear.
    EXPECT_FALSE(doc.has("least_concrete"));
    const json_value& s = member(doc, "sections").items.at(0);
    EXPECT_TRUE(member(s, "section").is_null());
    EXPECT_TRUE(member(s, "max_length_m").is_null());
    EXPECT_FALSE(s.has("answers"));
    // Level 148 is a pile of 2.3 m, under the 3 m minimum, while the last level, 146, gives 4.3 m
    // and calculates.
    const json_value& first = member(s, "levels").items.at(0);
    EXPECT_EQ(member(first, "upper_tip_level_m").text, "148");
    EXPECT_TRUE(member(first, "n_snip_kN").is_null());
    EXPECT_EQ(member(first, "outcome").text, "Pile length must be longer than 3 meters!");
    EXPECT_FALSE(member(first, "competes").boolean);
    EXPECT_EQ(member(first, "length_m").text, "2.3");
    EXPECT_EQ(member(member(s, "levels").items.back(), "outcome").text, "ok");
}

// The series plot rings the lightest pile by SNiP and names it; without a
// load there is none.
TEST(SweepSvg, TheLeastConcretePileIsMarked)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli(with(kSeries, {"--svg", "plot.svg"}));
    ASSERT_EQ(r.status, 0) << r.err;
    xml_element root;
    const std::string svg = read_file("plot.svg");
    // parse_xml returns an empty string on success. The element pointers collected afterwards
    // point into root, so it must outlive them.
    ASSERT_EQ(parse_xml(svg, root), "");
    std::vector<const xml_element*> groups;
    find_all(root, "g", groups);
    const xml_element* marker = nullptr;
    for (const xml_element* g : groups)
        if (g->attributes.count("class") && g->attributes.at("class") == "least-concrete")
            marker = g;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->attributes.at("data-least-concrete"), "0.40x0.40");
    std::vector<const xml_element*> rings;
    find_all(*marker, "circle", rings);
    ASSERT_EQ(rings.size(), 1u);
    // The ring stands on the level's marker of its section's curve.
    bool on_curve = false;
    // The ring must share its centre with a circle in one of the section's groups. The coordinates
    // are compared as text, so both must be written with the same digits.
    for (const xml_element* g : groups) {
        if (g->attributes.count("data-section") == 0 ||
            g->attributes.at("data-section") != "0.40x0.40")
            continue;
        std::vector<const xml_element*> points;
        find_all(*g, "circle", points);
        for (const xml_element* p : points)
            on_curve = on_curve || (p->attributes.at("cx") == rings[0]->attributes.at("cx") &&
                                    p->attributes.at("cy") == rings[0]->attributes.at("cy"));
    }
    EXPECT_TRUE(on_curve);
    std::vector<const xml_element*> texts;
    find_all(*marker, "text", texts);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "least concrete by SNiP:");
    EXPECT_EQ(texts[1]->text, "0.40x0.40 to 139.00 m, 1.808 m³");

    // With neither a load nor a length limit, the plot has no mark of either kind.
    r = run_sweep_cli({"--sides", "0.30,0.35", "--to", "131", "--svg", "plain.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file("plain.svg").find("least-concrete"), std::string::npos);
    EXPECT_EQ(read_file("plain.svg").find("longest-pile"), std::string::npos);
}

// The y of the marker of a section's level at the given depth ("11.500").
double marker_y(const std::vector<const xml_element*>& groups, const std::string& section,
                const std::string& depth)
{
    for (const xml_element* g : groups) {
        if (g->attributes.count("data-section") == 0 || g->attributes.at("data-section") != section)
            continue;
        std::vector<const xml_element*> points;
        find_all(*g, "circle", points);
        for (const xml_element* p : points) {
            std::vector<const xml_element*> titles;
            find_all(*p, "title", titles);
            if (!titles.empty() && titles[0]->text.find("depth " + depth + " m") != std::string::npos)
                return std::stod(p->attributes.at("cy"));
        }
    }
    // No marker matched: a y of -1 stands for that.
    return -1;
}

// A longest pile is a line across at the depth where the pile reaches it,
// one line for the sections that share a length.
TEST(SweepSvg, TheLongestPilesAreLinesAcross)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli(with(kSeries, {"--svg", "plot.svg"}));
    ASSERT_EQ(r.status, 0) << r.err;
    xml_element root;
    ASSERT_EQ(parse_xml(read_file("plot.svg"), root), "");
    std::vector<const xml_element*> groups;
    find_all(root, "g", groups);
    std::vector<std::string> names;
    std::vector<double> ys;
    for (const xml_element* g : groups) {
        if (g->attributes.count("class") == 0 || g->attributes.at("class") != "longest-pile")
            continue;
        std::vector<const xml_element*> texts;
        std::vector<const xml_element*> lines;
        find_all(*g, "text", texts);
        find_all(*g, "line", lines);
        ASSERT_EQ(texts.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        names.push_back(texts[0]->text);
        // The line runs across, so one end gives its height.
        ys.push_back(std::stod(lines[0]->attributes.at("y1")));
    }
    // An ASSERT, since ys[0] and ys[1] are read below. The last two sections share the 14 m of
    // --max-length and so one line, with both names in its label.
    ASSERT_EQ(names, (std::vector<std::string>{"0.30x0.30: longest pile 12 m",
                                               "0.35x0.35, 0.40x0.40: longest pile 14 m"}));
    // 12 m of pile, point 0.3 m: the upper tip 11.7 m deep; 14 m: 13.7 m.
    EXPECT_GT(ys[0], marker_y(groups, "0.30x0.30", "11.500"));
    // SVG's y grows downwards, so a greater y is deeper. With levels every 0.5 m, the line at 11.7
    // m must fall between the markers at 11.5 and 12 m, and the one at 13.7 m between 13.5 and 14
    // m.
    EXPECT_LT(ys[0], marker_y(groups, "0.30x0.30", "12.000"));
    EXPECT_GT(ys[1], marker_y(groups, "0.40x0.40", "13.500"));
    EXPECT_LT(ys[1], marker_y(groups, "0.40x0.40", "14.000"));

    // The input's own section.
    r = run_sweep_cli({"--max-length", "12", "--to", "131", "--svg", "own.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The leading ">" ties the match to the start of the text element: with a single section the
    // label carries no section name.
    EXPECT_NE(read_file("own.svg").find(">longest pile 12 m</text>"), std::string::npos);
}

}  // namespace
