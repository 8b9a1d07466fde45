#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "side/side_fixture.h"

namespace {

using namespace side_testing;

struct Expected {
    int ige;
    double level, h, z;
};

void expect_rows(const std::vector<Row>& rows, const std::vector<Expected>& expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].ige(), expected[i].ige);
        EXPECT_DOUBLE_EQ(rows[i].level(), expected[i].level);
        EXPECT_DOUBLE_EQ(rows[i].h(), expected[i].h);
        EXPECT_DOUBLE_EQ(rows[i].z(), expected[i].z);
    }
}

using BokfWalk = SideTest;

TEST_F(BokfWalk, WorkedExampleCutsElementsAtTheLayerBottomAndBothTipLevels)
{
    levels(0, 0, -10.0, -10.3);
    two_ige(-4.5, -12.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(console, "");
    std::vector<Row> r = rows();
    expect_rows(r, {{1, -1.0, 1, 0.5},
                    {1, -2.0, 1, 1.5},
                    {1, -3.0, 1, 2.5},
                    {1, -4.0, 1, 3.5},
                    {1, -4.5, 0.5, 4.25},
                    {2, -5.5, 1, 5.0},
                    {2, -6.5, 1, 6.0},
                    {2, -7.5, 1, 7.0},
                    {2, -8.5, 1, 8.0},
                    {2, -9.5, 1, 9.0},
                    {2, -10.0, 0.5, 9.75},
                    {2, -10.3, 0.3, 10.15}});
    // Only the last two are evaluated with the tip: the capacity columns are
    // 0 above the upper tip level (no tip calculator for this pile type, so
    // the tip term stays 0 and Fd is the side alone).
    for (size_t i = 0; i + 2 < r.size(); ++i)
        for (int col = 18; col <= 22; ++col)
            EXPECT_EQ(r[i].at(col), 0) << "row " << i + 1 << " col " << col;
    for (size_t i = r.size() - 2; i < r.size(); ++i) {
        EXPECT_EQ(r[i].at(18), 0);
        EXPECT_GT(r[i].at(19), 0);
        EXPECT_GT(r[i].at(20), 0);
        EXPECT_NEAR(r[i].at(21), r[i].at(19) / 1.4, 0.006);
    }
    EXPECT_TRUE(ends_with_closing_rule());
    // The results are those of the last element.
    EXPECT_NEAR(snip, r.back().at(19), 0.005);
    EXPECT_NEAR(kylon, r.back().at(20), 0.005);
    EXPECT_DOUBLE_EQ(res.get_nes_spos_svai_snip(), snip);
    EXPECT_DOUBLE_EQ(res.get_nes_spos_svai_kylon(), kylon);
    EXPECT_TRUE(vc.getr_text().tip.empty());
}

TEST_F(BokfWalk, RowCellsHaveTheirFormats)
{
    levels(0, 0, -10.0, -10.3);
    two_ige(-4.5, -12.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 12u);
    const Row& last = r.back();
    EXPECT_EQ(last.text[0], "2      \t");
    EXPECT_EQ(last.text[1], " 10.150\t");
    EXPECT_EQ(last.text[2], "-10.300\t");
    EXPECT_EQ(last.text[3], "  0.300\t");
    EXPECT_EQ(last.text[4], "      3\t");
    for (int col = 6; col <= 12; ++col)
        EXPECT_EQ(last.text[col - 1].size(), 11u) << col;  // "%10.3lf\t"
    EXPECT_EQ(last.text[12], " 20.000\t");
    EXPECT_EQ(last.text[13], " 10.000\t");
    EXPECT_EQ(last.text[14], " 0.5000\t");
    EXPECT_EQ(last.text[15].size(), 11u);
    for (int col = 17; col <= 21; ++col) {
        const std::string& t = last.text[col - 1];
        EXPECT_EQ(t.size(), 11u) << col;
        EXPECT_EQ(t.substr(t.size() - 4), t.substr(t.size() - 4, 3) + "\t");
        EXPECT_EQ(t[t.size() - 4], '.') << col;  // two decimals
    }
    EXPECT_EQ(last.text[21].back(), '\n');
    EXPECT_EQ(last.text[21][last.text[21].size() - 4], '.');
}

TEST_F(BokfWalk, LayerOfWholeElementsHandsOnWithoutAGap)
{
    levels(0, 0, -10.0, -10.0);
    two_ige(-2.0, -12.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    for (size_t i = 0; i < r.size(); ++i) {
        EXPECT_DOUBLE_EQ(r[i].z(), 0.5 + i);
        EXPECT_EQ(r[i].ige(), i < 2 ? 1 : 2);
    }
    // A pile without a point ends at its tip level.
    EXPECT_DOUBLE_EQ(r.back().level(), -10.0);
}

TEST_F(BokfWalk, PointLongerThanDzContinuesWithFullElementsAllEvaluatedWithTheTip)
{
    levels(0, 0, -6.0, -8.5);
    two_ige(-3.0, -12.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 9u);
    expect_rows({r.begin() + 5, r.end()},
                {{2, -6.0, 1, 5.5}, {2, -7.0, 1, 6.5}, {2, -8.0, 1, 7.5}, {2, -8.5, 0.5, 8.25}});
    for (size_t i = 5; i < r.size(); ++i)
        EXPECT_GT(r[i].at(19), 0) << i;
    EXPECT_EQ(r[4].at(19), 0);
}

TEST_F(BokfWalk, LayerAboveTheHeadIsSkippedWithAWarning)
{
    levels(0, 0, -5.0, -5.0);
    Soil s;
    add_soil(s);
    add_layer(1, 2.0);
    add_layer(1, 0.0);  // a bottom at the head level is skipped too
    add_layer(1, -8.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(console,
              "WARNING: The pile bottom level is higher than IGE bottom level.\n"
              "WARNING: The pile bottom level is higher than IGE bottom level.\n");
    std::vector<Row> r = rows();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "ВНИМАНИЕ! Отметка подошвы верхнего ИГЭ выше отметки грунта у головы сваи!\n");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_DOUBLE_EQ(r[0].z(), 0.5);
}

TEST_F(BokfWalk, FillUnderThreeMetresStartsAtTheNaturalSurface)
{
    // Fill of 2 m; the fill layer itself makes no element.
    levels(0, -2.0, -8.0, -8.0);
    Soil fill;
    fill.nazv = 9;
    add_soil(fill);
    Soil s;
    add_soil(s);
    add_layer(9, -1.0);
    add_layer(1, -12.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].ige(), 1);
    EXPECT_DOUBLE_EQ(r[0].level(), -3.0);
    EXPECT_DOUBLE_EQ(r[0].z(), 0.5);
    // No stress from the fill above the start level.
    EXPECT_DOUBLE_EQ(r[0].at(12), 19.0 * 0.5);
}

TEST_F(BokfWalk, CoulombStressAndSumsCarryDownAcrossLayers)
{
    md.set_gamma_c(0.9);
    md.set_gamma_cr(1.1);
    md.set_gamma_k(1.25);
    // A fill of 2 m above the natural surface at 0 makes the pile long enough.
    levels(2.0, 0, -2.0, -2.0);
    Soil a;
    a.nazv = 1;
    a.plotnost1 = 18.0;
    a.fi1 = 20.0;
    a.c1 = 5.0;
    a.koef_bok_davl = 0.5;
    a.gamma_cf = 0.9;
    add_soil(a);
    Soil b;
    b.nazv = 2;
    b.plotnost1 = 20.0;
    b.fi1 = 0.0;  // tau is the cohesion alone
    b.c1 = 12.0;
    b.koef_bok_davl = 0.6;
    b.gamma_cf = 1.2;
    add_soil(b);
    add_layer(1, -0.5);
    add_layer(2, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 3u);
    const double u = 1.2;
    const double pi180 = 3.14159265358979 / 180;
    // Element 1: 0.5 m of IGE 1, element 2: 1 m of IGE 2, element 3: 0.5 m of IGE 2.
    double szg1 = 18.0 * 0.5 / 2;
    double szg2 = 18.0 * 0.5 + 20.0 * 1.0 / 2;
    double szg3 = szg2 + 20.0 * 1.0 / 2 + 20.0 * 0.5 / 2;
    double tau1 = std::tan(20.0 * pi180) * szg1 * 0.5 + 5.0;
    EXPECT_DOUBLE_EQ(r[0].at(12), 4.5);
    EXPECT_DOUBLE_EQ(r[1].at(12), szg2);
    EXPECT_DOUBLE_EQ(r[2].at(12), szg3);
    EXPECT_NEAR(r[0].at(16), tau1, 0.0005);
    EXPECT_DOUBLE_EQ(r[1].at(16), 12.0);
    EXPECT_DOUBLE_EQ(r[2].at(16), 12.0);
    double sum = tau1 * 0.5 * u + 12.0 * 1.0 * u + 12.0 * 0.5 * u;
    double sum_cf = tau1 * 0.5 * u * 0.9 + 12.0 * 1.0 * u * 1.2 + 12.0 * 0.5 * u * 1.2;
    EXPECT_NEAR(r[2].at(17), sum, 0.005);
    // Fd by Coulomb weighs each term with its gamma_cf.
    EXPECT_NEAR(r[2].at(20), 0.9 * (1.1 * 0 + sum_cf), 0.005);
    EXPECT_NEAR(kylon, 0.9 * sum_cf, 1e-9);
    EXPECT_NEAR(r[2].at(22), 0.9 * sum_cf / 1.25, 0.005);
    // Fd by SNiP = gamma_c * (gamma_cR * R*A + u * sum of gamma_cf * f * h).
    double sum_fh_cf = r[0].at(9) * 0.9 + r[1].at(9) * 1.2 + r[2].at(9) * 1.2;
    EXPECT_NEAR(snip, 0.9 * u * sum_fh_cf, 0.01);
    EXPECT_NEAR(r[2].at(11), u * sum_fh_cf, 0.01);
    EXPECT_NEAR(r[2].at(10), u * (r[0].at(9) + r[1].at(9) + r[2].at(9)), 0.01);
}

TEST_F(BokfWalk, SideFrictionOfEachElementComesFromItsDepthAndSoil)
{
    // Medium sand from the ground: f of the first element at z 0.5 is half
    // of the 1 m value, 35 kPa; the next at z 1.5 halfway to 42.
    levels(0, 0, -4.0, -4.0);
    Soil sand;
    sand.vid_grynta = 3;
    sand.plotn_peska = 1;  // dense: f*h takes the factor 1.3, f does not
    add_soil(sand);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_DOUBLE_EQ(r[0].at(6), 0);
    EXPECT_DOUBLE_EQ(r[0].at(7), 35);
    EXPECT_DOUBLE_EQ(r[0].at(8), 17.5);
    EXPECT_DOUBLE_EQ(r[0].at(9), 17.5 * 1.3);
    EXPECT_DOUBLE_EQ(r[1].at(8), 38.5);
    EXPECT_DOUBLE_EQ(r[1].at(9), 38.5 * 1.3);
}

TEST_F(BokfWalk, CutOfThreeMetresOrMoreCountsDepthsFromThreeMetresAboveTheHead)
{
    levels(0, 4.0, -5.0, -5.0);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_DOUBLE_EQ(r[0].level(), -1.0);
    EXPECT_DOUBLE_EQ(r[0].z(), 3.5);
    // The stress is counted from the start level, not from the reference level.
    EXPECT_DOUBLE_EQ(r[0].at(12), 9.5);
}

TEST_F(BokfWalk, FillOfThreeMetresOrMoreStartsThreeMetresBelowTheHead)
{
    levels(0, -3.0, -8.0, -8.0);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_DOUBLE_EQ(r[0].level(), -4.0);
    EXPECT_DOUBLE_EQ(r[0].z(), 0.5);
}

TEST_F(BokfWalk, ShownSumsAndStressAreCarriedOnRoundedTheWeightedSumIsNot)
{
    md.set_dz(0.6);
    levels(0, 0, -4.2, -4.2);
    Soil s;
    s.plotnost1 = 18.777;
    s.f_text = "20.62468";  // f*h = 12.374808 kN/m per element
    add_soil(s);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].text[8], "    12.375\t");
    // Sum of f*h: 12.375, 24.750, then 24.750 + 12.374808 = 37.125 at five
    // digits, times u = 1.2; the sum with gamma_cf is never rounded:
    // 37.124424 * 1.2 = 44.549.
    EXPECT_EQ(r[0].text[9], "    14.850\t");
    EXPECT_EQ(r[1].text[9], "    29.700\t");
    EXPECT_EQ(r[2].text[9], "    44.550\t");
    EXPECT_EQ(r[2].text[10], "    44.549\t");
    // Stress: 5.6331, 16.899 (of 16.8993), then 16.899 + 11.2662 = 28.165
    // and 28.165 + 11.2662 = 39.431; carried unrounded it would be 28.166.
    EXPECT_EQ(r[0].text[11], "     5.633\t");
    EXPECT_EQ(r[1].text[11], "    16.899\t");
    EXPECT_EQ(r[2].text[11], "    28.165\t");
    EXPECT_EQ(r[3].text[11], "    39.431\t");
    // Fd by SNiP takes the unrounded weighted sum: 7 * 12.374808 * 1.2.
    EXPECT_NEAR(snip, 7 * 12.374808 * 1.2, 1e-9);
}

// --- Faults of the walk that are mended ---

TEST_F(BokfWalk, TipBelowTheLayerBottomIsReachedInTheNextLayerWithItsSoil)
{
    // Upper tip 0.5 m below the current level -9.0, the IGE bottom 0.2 m below it.
    levels(0, 0, -9.5, -9.8);
    Soil clay;
    clay.nazv = 1;
    add_soil(clay);
    Soil sand;
    sand.nazv = 2;
    sand.vid_grynta = 4;
    sand.plotnost1 = 20.0;
    add_soil(sand);
    add_layer(1, -9.2);
    add_layer(2, -20.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 12u);
    expect_rows({r.begin() + 9, r.end()},
                {{1, -9.2, 0.2, 9.1}, {2, -9.5, 0.3, 9.35}, {2, -9.8, 0.3, 9.65}});
    // The tip elements take the fine sand's friction (column 1 of the table)
    // between the 8 m and 10 m rows, 44 and 46 kPa.
    EXPECT_DOUBLE_EQ(r[10].at(5), 4);
    EXPECT_DOUBLE_EQ(r[10].at(6), 44);
    EXPECT_DOUBLE_EQ(r[10].at(7), 46);
    EXPECT_NEAR(r[10].at(8), 44 + 2 * (9.35 - 8) / 2, 1e-9);
    // and its unit weight in the stress: the middle of the 0.2 m element plus
    // its lower half and the upper half of this 0.3 m one.
    EXPECT_NEAR(r[10].at(12) - r[9].at(12), 19.0 * 0.1 + 20.0 * 0.15, 1e-9);
}

TEST_F(BokfWalk, TipStandingOnTheLayerBottomIsReachedInThatLayer)
{
    levels(0, 0, -9.5, -9.5);
    Soil a;
    a.nazv = 1;
    add_soil(a);
    Soil b;
    b.nazv = 2;
    add_soil(b);
    add_layer(1, -9.5);
    add_layer(2, -20.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r.back().ige(), 1);
    EXPECT_DOUBLE_EQ(r.back().h(), 0.5);
    EXPECT_DOUBLE_EQ(r.back().level(), -9.5);
}

TEST_F(BokfWalk, ColumnEndingAboveTheTipFailsAfterTheClosingRule)
{
    levels(0, 0, -10.0, -10.0);
    Soil s;
    add_soil(s);
    add_layer(1, -6.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console, "ERROR: Pile bottom is lower than geology depth.\nERROR (EXCEPTION)");
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_TRUE(ends_with_closing_rule());
    EXPECT_EQ(res.get_nes_spos_svai_snip(), 0);
}

TEST_F(BokfWalk, ColumnEndingBetweenTheTipLevelsFails)
{
    levels(0, 0, -6.0, -7.5);
    Soil s;
    add_soil(s);
    add_layer(1, -7.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console, "ERROR: Pile bottom is lower than geology depth.\nERROR (EXCEPTION)");
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_DOUBLE_EQ(r.back().level(), -7.0);
    EXPECT_TRUE(ends_with_closing_rule());
}

TEST_F(BokfWalk, EmptyColumnFails)
{
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console, "ERROR: Pile bottom is lower than geology depth.\nERROR (EXCEPTION)");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(ends_with_closing_rule());
}

TEST_F(BokfWalk, LayerWithoutCharacteristicsIsRejectedByItsIgeNumber)
{
    Soil s;
    add_soil(s);
    add_layer(1, -5.0);
    add_layer(4, -15.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console,
              "ERROR: IGE 4 of the geological column has no record in the soil characteristics "
              "file.\nERROR (EXCEPTION)");
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(ends_with_closing_rule());
}

TEST_F(BokfWalk, ElementThatDoesNotLowerTheRoundedLevelStopsTheWalk)
{
    // At 1523.5 m five significant digits leave 0.1 m: 0.05 m elements would
    // leave the level where it is for ever.
    levels(1523.5, 1523.5, 1510.0, 1510.0);
    md.set_dz(0.05);
    Soil s;
    add_soil(s);
    add_layer(1, 1500.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console.compare(0, 5, "ERROR"), 0) << console;
    EXPECT_NE(console.find("local datum"), std::string::npos) << console;
    EXPECT_NE(console.find("ERROR (EXCEPTION)"), std::string::npos);
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(ends_with_closing_rule());
}

TEST_F(BokfWalk, HighSiteWorksWithElementsTheLevelsCanHold)
{
    levels(1523.5, 1523.5, 1510.0, 1510.0);
    md.set_dz(0.5);
    Soil s;
    add_soil(s);
    add_layer(1, 1500.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 27u);
    EXPECT_DOUBLE_EQ(r.back().level(), 1510.0);
}

TEST_F(BokfWalk, FullElementEndingOnTheTipByRoundingIsTheTipElement)
{
    // dz 0.99999: the fourth element would end at -3.99999, which the level's
    // five digits make -4.0, the tip itself. It is made as the element down to
    // the tip, and the walk ends there instead of stepping past it.
    levels(0, 0, -4.0, -4.0);
    md.set_dz(0.99999);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].text[2], " -1.000\t");  // -0.99999 shown
    EXPECT_DOUBLE_EQ(r[1].level(), -2.0);
    EXPECT_DOUBLE_EQ(r[2].level(), -3.0);
    EXPECT_DOUBLE_EQ(r[3].level(), -4.0);
    EXPECT_DOUBLE_EQ(r[3].h(), 1.0);
    EXPECT_GT(r[3].at(19), 0);
    EXPECT_NEAR(snip, r[3].at(19), 0.005);
}

TEST_F(BokfWalk, FullElementEndingJustAboveTheTipIsTheTipElement)
{
    // A fill of 3 m puts the start at 2.5; the second element of dz 0.99999
    // would end 0.00001 m above the tip at 0.5, too close for an element of
    // its own, and the walk would step past the tip. It goes down to the tip.
    levels(5.5, 2.5, 0.5, 0.5);
    md.set_dz(0.99999);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].level(), 1.5);
    EXPECT_DOUBLE_EQ(r[1].level(), 0.5);
    EXPECT_GT(r[1].at(19), 0);
    EXPECT_DOUBLE_EQ(snip, res.get_nes_spos_svai_snip());
    EXPECT_GT(snip, 0);
}

TEST_F(BokfWalk, LastElementEndingAboveTheTipByRoundingIsRejected)
{
    // dz 2: the element down to a tip at -0.00012345 from 1.2345 m is
    // 1.2346 m at five digits and ends at -0.0001, 0.00002345 m above the tip,
    // where no capacity is counted.
    levels(3.2345, 3.2345, -0.00012345, -0.00012345);
    md.set_dz(2.0);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console,
              "ERROR: The last element ends above the upper tip level, so the pile has no "
              "capacity to give. Give the tip levels to 0.0001 m.\nERROR (EXCEPTION)");
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.back().at(19), 0);
}

TEST_F(BokfWalk, TipAtTheStartLevelIsRejected)
{
    // A fill of 3 m: the side starts 3 m below the head, 0.00001 m above the tip.
    levels(3.5, 0.5, 0.49999, 0.49999);
    Soil s;
    add_soil(s);
    add_layer(1, -10.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console,
              "ERROR: The upper tip level is at the level where the side friction starts: the "
              "pile has no side to calculate.\nERROR (EXCEPTION)");
    EXPECT_TRUE(rows().empty());
}

TEST_F(BokfWalk, SoilWithoutTableFrictionFailsUnlessTheRecordGivesF)
{
    for (int kind : {2, 6, 8, -1}) {
        SCOPED_TRACE(kind);
        vc.getr_soil().getr_vec_geolchar().clear();
        vc.getr_soil().getr_vec_geolvert().clear();
        bok().clear();
        Soil s;
        s.vid_grynta = kind;
        add_soil(s);
        add_layer(1, -12.0);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(console, "ERROR: There are no such soil type.\nERROR (EXCEPTION)");
        EXPECT_TRUE(rows().empty());
    }
    vc.getr_soil().getr_vec_geolchar().clear();
    Soil given;
    given.vid_grynta = 6;
    given.f_text = "25";
    add_soil(given);
    bok().clear();
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].at(8), 0);
    EXPECT_DOUBLE_EQ(r[0].at(9), 25);
}

TEST_F(BokfWalk, SiltyClaySofterThanTheTableFailsUnlessTheRecordGivesF)
{
    Soil s;
    s.nazv = 3;
    s.IL = 1.2;
    add_soil(s);
    add_layer(3, -12.0);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console.compare(0, 5, "ERROR"), 0);
    EXPECT_NE(console.find("IGE 3"), std::string::npos) << console;
    vc.getr_soil().getr_vec_geolchar()[0].set_f("7.5");
    vc.getr_soil().getr_vec_geolchar()[0].set_f(7.5);
    bok().clear();
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_DOUBLE_EQ(r[3].at(9), 7.5);
}

TEST_F(BokfWalk, GivenFReplacesTheTableInTheSumsButTheTableFIsShown)
{
    levels(2.0, 0, -2.0, -2.0);
    Soil s;
    s.vid_grynta = 4;
    s.plotn_peska = 1;  // the dense-sand factor does not apply to a given f
    s.f_text = "30";
    add_soil(s);
    add_layer(1, -12.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[1].at(8), 23 + (30 - 23) * 0.5);
    EXPECT_DOUBLE_EQ(r[1].at(9), 30);
    EXPECT_DOUBLE_EQ(r[1].at(10), 60 * 1.2);
}

}  // namespace
