#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "site/site_fixture.h"
#include "support/json_reader.h"
#include "sweep/sweep_fixture.h"

// The contract of the site: every number of a borehole is what kestrolan -c
// gives on the working directory that the borehole stands for. The working
// directories come from --workdirs; the pile of each cell is put into their
// input data file here, by the tests' own rewriting.

namespace {

using namespace testing_support;
using namespace site_testing;
namespace fs = std::filesystem;

json_value read_json_file(const std::string& path)
{
    json_value doc;
    std::string message;
    EXPECT_TRUE(read_json(read_file(path), doc, message)) << message;
    return doc;
}

std::string six_decimals(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", x);
    return text;
}

// Runs kestrolan -c in the borehole's working directory with the section
// (side of a square) and the tip levels given; the report's last side row.
CliResult run_cell(const std::string& dir, const std::string& side, const std::string& upper,
                   const std::string& lower, std::vector<std::string>& cells)
{
    const std::string input_path = dir + "/dan/inpdata.txt";
    std::string input = read_file(input_path);
    const std::pair<int, std::string> values[] = {{6, side}, {7, side}, {8, "0"}};
    for (const auto& v : values)
        input = sweep_testing::with_value(input, v.first, v.second);
    if (!upper.empty())
        input = sweep_testing::with_value(sweep_testing::with_value(input, 10, upper), 11, lower);
    write_file(input_path, input);
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    CliResult r = run_cli({"-c"});
    cells = sweep_testing::last_side_cells(read_file("dan/report.txt"));
    fs::current_path(here);
    return r;
}

double cell(const std::vector<std::string>& cells, int column)
{
    return std::strtod(cells.at(column - 1).c_str(), nullptr);
}

const char* const kSides[] = {"0.30", "0.40"};

TEST(SiteCells, EveryLevelOfEveryBoreholeAndSectionIsWhatKestrolanGives)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    CliResult site = run_site_cli({"-C", "site", "--sides", "0.30,0.40", "--load", "900",
                                   "--lengths", "4:16:1", "--json", "out.json", "--workdirs",
                                   "wd"});
    ASSERT_EQ(site.status, 0) << site.err;
    const json_value doc = read_json_file("out.json");
    const json_value& boreholes = doc.at("boreholes");
    ASSERT_EQ(boreholes.items.size(), 3u);
    // The point length of the example: 140.0 down to 139.7.
    const double point = std::strtod("140.0", nullptr) - std::strtod("139.7", nullptr);
    int checked = 0, failed = 0;
    for (std::size_t b = 0; b < 3; ++b) {
        const std::string dir = "wd/" + boreholes.items[b].at("name").text;
        for (std::size_t s = 0; s < 2; ++s) {
            const json_value& levels = doc.at("matrix").items[b].items[s].at("levels");
            ASSERT_EQ(levels.items.size(), 13u);
            for (const json_value& l : levels.items) {
                const std::string upper = l.at("upper_tip_level").text;
                std::vector<std::string> cells;
                CliResult r = run_cell(dir, kSides[s], upper,
                                       six_decimals(l.at("upper_tip_level").number - point), cells);
                SCOPED_TRACE(dir + " side " + kSides[s] + " level " + upper);
                if (!l.at("message").is_null()) {
                    EXPECT_EQ(r.status, 1);
                    EXPECT_NE(r.out.find(l.at("message").text), std::string::npos) << r.out;
                    ++failed;
                    continue;
                }
                ASSERT_EQ(r.status, 0) << r.out;
                ASSERT_EQ(cells.size(), 22u);
                EXPECT_EQ(l.at("n_snip").number, cell(cells, 21));
                EXPECT_EQ(l.at("n_coulomb").number, cell(cells, 22));
                ++checked;
            }
        }
    }
    // The fill of BH-2 leaves its shortest piles under 3 m: they fail as kestrolan fails.
    EXPECT_GT(failed, 0);
    EXPECT_GT(checked, 60);
}

TEST(SiteCells, TheDesignPileOfEveryBoreholeAndSectionIsWhatKestrolanGives)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    CliResult site = run_site_cli({"-C", "site", "--sides", "0.30,0.40", "--json", "out.json",
                                   "--workdirs", "wd"});
    ASSERT_EQ(site.status, 0) << site.err;
    const json_value doc = read_json_file("out.json");
    for (std::size_t b = 0; b < 3; ++b) {
        const std::string dir = "wd/" + doc.at("boreholes").items[b].at("name").text;
        for (std::size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(dir + " side " + kSides[s]);
            const json_value& c = doc.at("matrix").items[b].items[s];
            std::vector<std::string> cells;
            CliResult r = run_cell(dir, kSides[s], "", "", cells);
            ASSERT_EQ(r.status, 0) << r.out;
            ASSERT_EQ(cells.size(), 22u);
            EXPECT_EQ(c.at("fd_snip").number, cell(cells, 19));
            EXPECT_EQ(c.at("fd_coulomb").number, cell(cells, 20));
            EXPECT_EQ(c.at("n_snip").number, cell(cells, 21));
            EXPECT_EQ(c.at("n_coulomb").number, cell(cells, 22));
            // The console gives Fd with more digits than the side table, to which it rounds.
            char console[32];
            std::snprintf(console, sizeof console, "%.2f",
                          sweep_testing::number_after(r.out, "Pile bearing resistance by SNiP 2.02.03-85, kN:"));
            EXPECT_EQ(console, cells.at(18));
        }
    }
}

}  // namespace
