#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sstream>

#include "sweep/progress_line.h"
#include "sweep/sweep.h"
#include "sweep/svg_plot.h"
#include "sweep/table.h"
#include "sweep/sweep_text.h"
#include "sweep/xml_check.h"

namespace {

using namespace sweep;

using namespace sweep_testing;

// A result for a level that calculated, with N by SNiP n and N by Coulomb nk.
level_result ok_level(double level, double n, double nk)
{
    char line[512];
    std::snprintf(line, sizeof line,
                  "2\t5.0\t%.3f\t0.5\t3\t1\t2\t3\t4\t5\t120.5\t7\t8\t9\t0.5\t11\t130.25\t400.5\t"
                  "%.2f\t%.2f\t%.2f\t%.2f",
                  level, n * 1.4, nk * 1.4, n, nk);
    std::string report = std::string(line) + "\n" + std::string(175, '-') + "\n";
    side_row row;
    EXPECT_EQ(row.read_last(report), 0);
    level_result r(level, 150.0 - level);
    r.set_row(row);
    return r;
}

level_result failed_level(double level, const std::string& message)
{
    level_result r(level, 150.0 - level);
    r.set_failure(message);
    return r;
}

TEST(SweepLevels, FromDownToTheLastLevelNotBelowTo)
{
    EXPECT_EQ(sweep_levels(146.5, 140.0, 0.5),
              (std::vector<double>{146.5, 146, 145.5, 145, 144.5, 144, 143.5, 143, 142.5, 142,
                                   141.5, 141, 140.5, 140}));
    // 139.7 is not on the step: the last level is the one above it.
    std::vector<double> l = sweep_levels(146.5, 139.7, 0.5);
    ASSERT_EQ(l.size(), 14u);
    EXPECT_DOUBLE_EQ(l.back(), 140.0);
    // Tenths carry no rounding error along the sweep.
    l = sweep_levels(10, 0, 0.1);
    ASSERT_EQ(l.size(), 101u);
    EXPECT_EQ(l[37], 6.3);
    EXPECT_EQ(l.back(), 0.0);
    EXPECT_EQ(count_levels(-3.5, -20, 0.25), 67);
    EXPECT_EQ(count_levels(1, 1, 0.5), 1);
    EXPECT_EQ(count_levels(1, 2, 0.5), 0);
    EXPECT_EQ(count_levels(1e6, -1e6, 1e-6) > 10000, true);
}

TEST(SweepLoad, TheShallowestLevelWhoseNReachesTheLoad)
{
    // N by SNiP falls in a soft layer and rises again: the first level that
    // reaches the load counts, not a later one.
    std::vector<level_result> r = {
        failed_level(147.5, "Pile length must be longer than 3 meters!"),
        ok_level(146.5, 368.44, 393.99), ok_level(146.0, 401.97, 414.16),
        ok_level(145.5, 395.00, 437.70), ok_level(145.0, 473.51, 461.53),
    };
    struct {
        double load;
        int snip;
        int kylon;
    } cases[] = {
        {368.44, 1, 1},     // exactly N of the first level: it carries the load
        {368.45, 2, 1},     // a hair above: the next level
        {400.00, 2, 2},     // between two levels: the deeper one
        {401.97, 2, 2},     // exactly N at the second level
        {430.00, 4, 3},     // the soft level 145.5 does not carry it by SNiP
        {473.51, 4, -1},    // exactly the last level's N
        {473.52, -1, -1},   // beyond every level
        {100.00, 1, 1},     // the level that failed is never the answer
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shallowest_reaching(r, c.load, true), c.snip) << c.load;
        EXPECT_EQ(shallowest_reaching(r, c.load, false), c.kylon) << c.load;
    }
    EXPECT_EQ(shallowest_reaching({failed_level(140, "x")}, 1, true), -1);
}

TEST(SweepCsv, HeaderRowsAndQuotedMessages)
{
    std::vector<level_result> r = {
        ok_level(146.5, 368.44, 393.99),
        failed_level(146.2, "ERROR: a, \"quoted\" message"),
    };
    EXPECT_EQ(format_csv(r),
              "upper_tip_level_m,depth_m,ra_kN,side_snip_kN,side_coulomb_kN,fd_snip_kN,"
              "fd_coulomb_kN,n_snip_kN,n_coulomb_kN,outcome\n"
              "146.5,3.5,400.50,120.500,130.25,515.82,551.59,368.44,393.99,ok\n"
              "146.2,3.8,,,,,,,,\"ERROR: a, \"\"quoted\"\" message\"\n");
}

TEST(SweepTable, AlignedColumnsWithUnitsAndMessages)
{
    std::vector<level_result> r = {
        ok_level(146.5, 368.44, 393.99),
        failed_level(129.5, "ERROR: Pile bottom is lower than geology depth."),
    };
    std::string t = format_table(r, 2);
    std::vector<std::string> expected = {
        "Upper tip  Depth     R·A   Side SNiP  Side Coulomb  Fd SNiP  Fd Coulomb  N SNiP  N Coulomb  Outcome",
        "    level                 u·Σγcf·f·h        u·Στ·h                        Fd/γk      Fd/γk",
        "        m      m      kN          kN            kN       kN          kN      kN         kN",
        "   146.50   3.50  400.50     120.500        130.25   515.82      551.59  368.44     393.99  ok",
        "   129.50  20.50       -           -             -        -           -       -          -  "
        "ERROR: Pile bottom is lower than geology depth.",
    };
    std::string joined;
    for (const std::string& l : expected)
        joined += l + "\n";
    EXPECT_EQ(t, joined);
}

TEST(SweepTable, LevelDecimalsFollowTheInput)
{
    EXPECT_EQ(level_decimals(146.5, 0.5, 150), 2);
    EXPECT_EQ(level_decimals(146.5, 0.25, 150), 2);
    EXPECT_EQ(level_decimals(146.5, 0.125, 150), 3);
    EXPECT_EQ(level_decimals(146.5, 0.5, 150.1234), 4);
    EXPECT_EQ(level_decimals(1.0 / 3, 0.5, 150), 6);
    EXPECT_EQ(fixed_text(-0.001, 2), "0.00");
    EXPECT_EQ(fixed_text(-0.01, 2), "-0.01");
}

TEST(SweepSvg, WellFormedWithAPointPerCalculatedLevelAndCurve)
{
    std::vector<level_result> r = {
        failed_level(147.5, "Pile length must be longer than 3 meters! <&>"),
        ok_level(146.5, 368.44, 393.99), ok_level(146.0, 401.97, 414.16),
        failed_level(145.5, "a level in the middle that failed"),
        ok_level(145.0, 473.51, 461.53),
    };
    plot_setting setting;
    setting.set_head_level(150);
    setting.set_layers({column_layer(1, 151), column_layer(1, 146.5), column_layer(2, 142.0),
                        column_layer(3, 130.0)});
    setting.set_load(450);
    setting.set_subtitle("driven pile & co");
    std::string svg = format_svg(r, setting);
    xml_element root;
    ASSERT_EQ(parse_xml(svg, root), "") << svg;
    EXPECT_EQ(root.name, "svg");

    std::vector<const xml_element*> groups;
    find_all(root, "g", groups);
    int series = 0;
    for (const xml_element* g : groups) {
        if (g->attributes.count("data-series") == 0)
            continue;
        ++series;
        // The failed level in the middle breaks the curve in two.
        std::vector<const xml_element*> lines;
        find_all(*g, "polyline", lines);
        ASSERT_EQ(lines.size(), 2u) << g->attributes.at("data-series");
        int points = 0;
        for (const xml_element* p : lines) {
            std::string pts = p->attributes.at("points");
            points += 1 + static_cast<int>(std::count(pts.begin(), pts.end(), ' '));
        }
        EXPECT_EQ(points, 3);
        std::vector<const xml_element*> markers;
        find_all(*g, "circle", markers);
        EXPECT_EQ(markers.size(), 3u);
    }
    EXPECT_EQ(series, 4);

    std::vector<const xml_element*> texts;
    find_all(root, "text", texts);
    std::vector<std::string> words;
    for (const xml_element* t : texts)
        words.push_back(t->text);
    auto has = [&](const std::string& w) {
        return std::find(words.begin(), words.end(), w) != words.end();
    };
    // Layer bottoms with their IGE numbers; the layer above the pile head is left out.
    EXPECT_TRUE(has("IGE 1"));
    EXPECT_TRUE(has("IGE 2"));
    EXPECT_TRUE(has("bottom 3.50 m"));
    // IGE 2 goes on below the plot, IGE 3 lies wholly below it.
    EXPECT_TRUE(has("bottom 8.00 m, below"));
    EXPECT_FALSE(has("IGE 3"));
    EXPECT_TRUE(has("load 450.00 kN"));
    // N by SNiP reaches 450 kN first at 145.0, N by Coulomb at 145.0 too (the
    // failed level 145.5 never counts); the second label moves under the first.
    EXPECT_TRUE(has("N by SNiP reaches the load at 145.00 m"));
    EXPECT_TRUE(has("N by Coulomb reaches the load at 145.00 m"));
    EXPECT_TRUE(has("driven pile & co"));
    EXPECT_TRUE(has("Bearing resistance Fd and design load N, kN"));
    EXPECT_TRUE(has("Depth of the upper tip below the ground at the pile head, m"));
    EXPECT_EQ(std::count(words.begin(), words.end(), "IGE 1"), 1);
}

TEST(SweepSvg, NiceSteps)
{
    EXPECT_DOUBLE_EQ(nice_step(0, 1000, 8), 200);
    EXPECT_DOUBLE_EQ(nice_step(0, 3059.66, 8), 500);
    EXPECT_DOUBLE_EQ(nice_step(0, 10, 10), 1);
    EXPECT_DOUBLE_EQ(nice_step(0, 0.7, 10), 0.1);
    EXPECT_DOUBLE_EQ(nice_step(5, 5, 10), 1);
    EXPECT_EQ(xml_escape("a<b & \"c\"'"), "a&lt;b &amp; &quot;c&quot;&apos;");
}

}  // namespace

namespace {

// The progress line rewrites itself once per percent and ends with a line end;
// when it is not to be shown (no terminal) nothing at all is written.
TEST(SweepProgress, OneLineRewrittenInPlaceOrNothing)
{
    std::ostringstream shown;
    sweep::progress_line on(shown, 201, true);
    for (int i = 1; i <= 201; ++i)
        on.level(i);
    on.end();
    const std::string text = shown.str();
    EXPECT_EQ(text.find("\rCalculating level 1 of 201 (0%)"), 0u);
    EXPECT_NE(text.find("\rCalculating level 201 of 201 (100%)\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);

    std::ostringstream hidden;
    sweep::progress_line off(hidden, 201, false);
    for (int i = 1; i <= 201; ++i)
        off.level(i);
    off.end();
    EXPECT_EQ(hidden.str(), "");
}

// A terminal write that an interrupt cut short fails the stream; the line is
// still ended, so that the message after it is seen.
class failing_once : public std::stringbuf {
protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (!failed) {
            failed = true;
            return 0;
        }
        return std::stringbuf::xsputn(s, n);
    }

private:
    bool failed = false;
};

TEST(SweepProgress, AnInterruptedWriteDoesNotSilenceWhatFollows)
{
    failing_once buffer;
    std::ostream terminal(&buffer);
    sweep::progress_line line(terminal, 400, true);
    line.level(1);
    ASSERT_FALSE(terminal.good());
    line.end();
    terminal << "kestrolan-sweep: interrupted after 1 of 400 levels\n";
    EXPECT_EQ(buffer.str(), "\nkestrolan-sweep: interrupted after 1 of 400 levels\n");
}

}  // namespace
