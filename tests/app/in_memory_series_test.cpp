#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/in_memory.h"
#include "side/side_table_row.h"
#include "support/workdir.h"

// A calculation that keeps only the last row of the side table, one of a
// series on one read of the directory that goes on from the walk of the
// calculations before it, against the whole calculation of the same pile:
// status, console, results, levels, and the report with the other rows of the
// side table taken out, byte for byte.

namespace {

using namespace testing_support;

// The report without the rows of its side table, except the last one of a
// calculation that completed.
std::string without_other_rows(const std::string& report, bool completed)
{
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::vector<bool> row(lines.size(), false);
    int last = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        side_table_row r;
        row[i] = r.parse(lines[i]);
        if (row[i])
            last = static_cast<int>(i);
    }
    std::string kept;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!row[i] || (completed && static_cast<int>(i) == last))
            kept += lines[i] + "\n";
    return kept;
}

std::string fixed(double x, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

// A site with a random column and soils of every kind, a random pile kind,
// section, dz and planning.
struct site {
    std::string soils;
    std::string column;
    std::string input;
    double head = 0;
};

site random_site(std::mt19937& rng)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
    site s;
    const char* const soils[] = {
        "1   19.2   21   22   0.35   0.70   1.0   0   7   n",
        "2   19.6   30   1    0.0    0.50   1.0   0   4   n",
        "3   20.1   19   45   0.20   0.75   1.0   0   7   n",
        "4   19.8   28   2    0.0    0.50   0.9   0   5   n",
        "5   19.0   17   18   0.55   0.75   1.0   0   7   n",
        "6   20.2   35   1    0.0    0.45   1.0   1   3   n",
        "7   20.0   24   15   0.30   0.70   1.0   0   7   42",
        "8   20.3   33   1    0.0    0.45   1.0   0   1   n",
    };
    s.soils = "Soils.\nIGE gamma phi c IL xi gamma_cf dense soil_kind f\n{\n";
    for (const char* line : soils)
        s.soils += std::string(line) + "\n";
    s.soils += "}\n";

    const double plans[] = {0, 0, 1.5, 3.0, 3.5, -2.0, -3.0, -4.5};
    const double natural = 100;
    s.head = natural - plans[pick(8)];
    // Layers from above the head (a fill, or a layer the head is cut into)
    // down to about 45 m below the ground.
    s.column = "{\n";
    double bottom = natural + uniform(-2.0, 3.0);
    const int layers = 1 + pick(8);
    for (int i = 0; i < layers; ++i) {
        s.column += std::to_string(1 + pick(8)) + "   " + fixed(bottom, 2) + "\n";
        bottom -= i + 1 == layers - 1 ? uniform(10, 45) : uniform(0.3, 8);
    }
    s.column += "}\n";

    const char* const dzs[] = {"0.011", "0.05", "0.1", "0.137", "0.25", "0.5", "1.0", "2.0"};
    const int kind = 1 + pick(4);
    std::string s1 = "0", s2 = "0", d = "0";
    // Bored piles are round (a square one with its tip in sand is refused).
    if (kind != 1 || pick(3) == 0) {
        const char* const diameters[] = {"0.4", "0.6", "0.8", "1.2"};
        d = diameters[pick(4)];
    } else {
        const char* const sides[] = {"0.3", "0.35", "0.4"};
        s1 = sides[pick(3)];
        s2 = pick(2) == 0 ? s1 : "0.45";
    }
    s.input = "<" + std::to_string(kind) +
              "> <dan/geolch1.txt> <dan/geolch2.txt> <dan/geolvert.txt> <dan/report.txt>\n<" +
              s1 + "> <" + s2 + "> <" + d + "> <" + dzs[pick(8)] + "> <90.0> <89.7> <" +
              fixed(natural, 1) + "> <" + fixed(s.head, 1) + ">\n<1.0> <" +
              (pick(2) == 0 ? "1.0" : "1.1") + "> <1.4> <" + std::to_string(pick(3) == 0 ? 0 : 1) +
              ">\n";
    return s;
}

// Tip levels as a sweep takes them, downwards in small steps, with jumps back
// up, repeats and levels the calculation refuses (too short a pile, below the
// column).
std::vector<double> random_levels(std::mt19937& rng, double head)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<>(a, b)(rng); };
    std::vector<double> levels;
    double level = head - uniform(2.0, 20.0);
    const double steps[] = {0.001, 0.01, 0.03, 0.1, 0.5, 2.0};
    for (int i = 0; i < 16; ++i) {
        levels.push_back(std::round(level * 1000) / 1000);
        const int what = std::uniform_int_distribution<>(0, 9)(rng);
        if (what == 0)
            level += uniform(0.01, 6.0);  // back up
        else if (what == 1)
            continue;                     // the same level again
        else if (what == 2)
            level -= uniform(5.0, 40.0);  // far down, maybe below the column
        else
            level -= steps[std::uniform_int_distribution<>(0, 5)(rng)];
    }
    return levels;
}

void expect_same_results(const results& a, const results& b, const std::string& what)
{
    EXPECT_EQ(a.get_alpha1(), b.get_alpha1()) << what;
    EXPECT_EQ(a.get_alpha2(), b.get_alpha2()) << what;
    EXPECT_EQ(a.get_alpha3(), b.get_alpha3()) << what;
    EXPECT_EQ(a.get_alpha4(), b.get_alpha4()) << what;
    EXPECT_EQ(a.get_r(), b.get_r()) << what;
    EXPECT_EQ(a.get_ra(), b.get_ra()) << what;
    EXPECT_EQ(a.get_fu(), b.get_fu()) << what;
    EXPECT_EQ(a.get_fu_kylon(), b.get_fu_kylon()) << what;
    EXPECT_EQ(a.get_nes_spos_svai_snip(), b.get_nes_spos_svai_snip()) << what;
    EXPECT_EQ(a.get_nes_spos_svai_kylon(), b.get_nes_spos_svai_kylon()) << what;
}

// What a series covered: the levels calculated to the end (the rest were
// refused with messages), and those that found a walk point before them.
struct coverage {
    int calculated = 0;
    int with_point = 0;
};

coverage expect_series_as_whole(const workdir_input& series, const std::vector<double>& levels,
                                const std::vector<double>& points, const std::string& what)
{
    coverage covered;
    for (size_t i = 0; i < levels.size(); ++i) {
        pile p = series.get_pile();
        p.set_otm_podoshvi_verh(levels[i]);
        p.set_otm_podoshvi_niz(levels[i] - points[i % points.size()]);
        const std::string at = what + ", level " + fixed(levels[i], 3);
        workdir_input fresh;
        if (fresh.read() != 0) {
            ADD_FAILURE() << at;
            return covered;
        }
        calculation_outcome whole = calculate_in_memory(fresh, p);
        if (series.get_walk_point())
            ++covered.with_point;
        calculation_outcome last = calculate_in_memory(series, p, side_table::last_row);
        EXPECT_EQ(last.status, whole.status) << at;
        EXPECT_EQ(last.console, whole.console) << at;
        EXPECT_EQ(last.report, without_other_rows(whole.report, whole.is_ok())) << at;
        expect_same_results(last.res, whole.res, at);
        EXPECT_EQ(last.pl.get_otm_podoshvi_verh(), whole.pl.get_otm_podoshvi_verh()) << at;
        EXPECT_EQ(last.pl.get_otm_podoshvi_niz(), whole.pl.get_otm_podoshvi_niz()) << at;
        if (whole.is_ok())
            ++covered.calculated;
    }
    return covered;
}

TEST(InMemorySeries, LastRowCalculationsOfRandomSitesAsWholeOnes)
{
    std::mt19937 rng(20261218);
    coverage covered;
    int levels_total = 0;
    for (int n = 0; n < 40; ++n) {
        ScopedWorkDir dir;
        copy_tables();
        site s = random_site(rng);
        write_file("dan/geolch1.txt", s.soils);
        write_file("dan/geolvert.txt", s.column);
        write_file("dan/inpdata.txt", s.input);
        workdir_input series;
        ASSERT_EQ(series.read(), 0) << s.input;
        std::vector<double> levels = random_levels(rng, s.head);
        const std::vector<double> points = {0.3, 0.3, 0.0, 1.5, 0.05};
        const coverage c = expect_series_as_whole(
            series, levels, points, "site " + std::to_string(n) + ":\n" + s.input + s.column);
        covered.calculated += c.calculated;
        covered.with_point += c.with_point;
        levels_total += static_cast<int>(levels.size());
        if (HasFailure())
            return;
    }
    // Most levels are calculated to the end; the rest are refused with
    // messages, which must match as well.
    EXPECT_GT(covered.calculated, levels_total / 2);
    EXPECT_GT(covered.with_point, levels_total / 2);
}

TEST(InMemorySeries, EveryShippedWorkingDirectoryLevelByLevel)
{
    for (const std::string& d : shipped_working_dirs()) {
        ScopedWorkDir dir;
        copy_working_dir(d);
        workdir_input series;
        ASSERT_EQ(series.read(), 0) << d;
        const double tip = series.get_pile().get_otm_podoshvi_verh();
        const double point = tip - series.get_pile().get_otm_podoshvi_niz();
        std::vector<double> levels;
        for (int k = 0; k < 12; ++k)
            levels.push_back(tip + 1.0 - 0.25 * k);
        levels.push_back(tip + 2.0);
        levels.push_back(tip - 5.0);
        expect_series_as_whole(series, levels, {point}, d);
    }
}

}  // namespace
