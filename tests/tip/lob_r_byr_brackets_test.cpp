// The brackets of the bored-pile tip calculation: h/d, the friction angle and
// the diameter in sand (Table 6), depth and IL in silty clay (Table 7), with
// the expected coefficients worked out from the table's numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "io/koi8r.h"
#include "tip/lob_r_byr_fixture.h"

namespace {

using namespace lob_r_byr_testing;

// ---- h/d, at a friction angle of 30 degrees --------------------------------
// At 30 degrees each row of Table 6 is the mean of its 29 and 31 columns:
// alpha3 for h/d 4: 0.83, 5: 0.80, 7.5: 0.75, 10: 0.715, 22.5: 0.62, 25: 0.61.

struct RatioCase {
    double h;  // with d = 1 m, h/d = h
    const char* low;
    const char* high;
    double alpha3;
    bool beyond_50;
};

std::ostream& operator<<(std::ostream& o, const RatioCase& c) { return o << "h/d " << c.h; }

class RatioBracketTest : public BoredTipTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RatioBracketTest, RowsAndAlpha3)
{
    const RatioCase c = GetParam();
    one_sand(30.0);
    BoredRun r = run(100.0 - c.h);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.after(kRatioMin), c.low);
    EXPECT_EQ(r.after(kRatioMax), c.high);
    EXPECT_NEAR(r.number_after(kAlpha3), c.alpha3, 0.0005);
    EXPECT_EQ(r.console, c.beyond_50 ? "Otnoshenie glybini zalogeniya nignego konca svai k "
                                       "diametry bolshe 50!\n"
                                     : "");
}

INSTANTIATE_TEST_SUITE_P(
    Table6, RatioBracketTest,
    ::testing::Values(RatioCase{4.0, "  4.000\n", "  5.000\n", 0.83, false},
                      RatioCase{5.0, "  5.000\n", "  7.500\n", 0.80, false},  // later rule
                      RatioCase{6.25, "  5.000\n", "  7.500\n", 0.775, false},
                      RatioCase{10.0, " 10.000\n", " 12.500\n", 0.715, false},
                      // 22.5..25: 0.62 - 1.5 * 0.01 / 2.5
                      RatioCase{24.0, " 22.500\n", " 25.000\n", 0.614, false},
                      RatioCase{25.0, " 25.000\n", " 25.000\n", 0.61, false},
                      RatioCase{30.0, " 25.000\n", " 30.000\n", 0.61, false},  // lambda itself
                      RatioCase{50.0, " 25.000\n", " 25.000\n", 0.61, true},
                      RatioCase{60.0, " 25.000\n", " 25.000\n", 0.61, true}));

// The ratio and the clay depth take a tolerance of 0.00001 below their first
// breakpoints; the ground is put at those depths above a tip at 0.0 so that
// the depth is exactly the value written.
TEST_F(BoredTipTest, RatioJustUnder4IsAccepted)
{
    pl.set_otm_prirodnaya(3.99999);
    pl.set_otm_y_golovi_svai(3.99999);
    soil(1, 3, 20.0, 30.0, 0.0);
    add_layer(1, -100.0);
    BoredRun r = run(0.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.after(kRatioMin), "  4.000\n");
    EXPECT_EQ(r.after(kRatioMax), "  5.000\n");
    EXPECT_NEAR(r.number_after(kAlpha3), 0.83, 0.0005);
}

TEST_F(BoredTipTest, ClayDepthJustUnder3IsAccepted)
{
    pl.set_otm_prirodnaya(2.99999);
    pl.set_otm_y_golovi_svai(2.99999);
    soil(1, 7, 19.0, 18.0, 0.3);
    add_layer(1, -100.0);
    BoredRun r = run(0.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.after(kDepthMin), "  3.000\n");
    // 3 m row: 500, 5 m row: 650, 0.00001 m short of the 3 m row.
    EXPECT_NEAR(r.r, 500.0 - 0.00001 * 150 / 2, 1e-9);
}

TEST_F(BoredTipTest, RatioBelow4Fails)
{
    one_sand(30.0);
    BoredRun r = run(100.0 - 3.9999);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "Otnoshenie glybini zalogeniya nignego konca svai k diametry menshe 4!\n");
    EXPECT_FALSE(r.has(kRatio));
    EXPECT_EQ(r.text.size(), 20u);  // the header and the depth only
}

// Without a diameter the ratio h/d is unbounded and the diameter term of the
// formula would vanish: a rectangular bored pile in sand is refused.
TEST_F(BoredTipTest, SandUnderAPileWithoutADiameterIsRefused)
{
    pl.set_diameter(0.0);
    pl.set_razmer1(1.0);
    pl.set_razmer2(1.0);
    one_sand(30.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Pile diameter must be greater than 0 for a bored pile in sand (ratio of tip "
              "depth to diameter).\n");
    EXPECT_FALSE(r.has(kRatio));
    EXPECT_EQ(r.after("Площадь сечения сваи, м2: "), "  1.000\n");
}

// The same rectangular pile over silty clay needs no diameter.
TEST_F(BoredTipTest, ClayUnderAPileWithoutADiameterIsComputed)
{
    pl.set_diameter(0.0);
    pl.set_razmer1(1.0);
    pl.set_razmer2(0.5);
    one_clay(0.3);
    BoredRun r = run(90.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NEAR(r.ra, 950 * 0.5, 1e-9);
}

// ---- friction angle, at h/d = 10 --------------------------------------------

struct AngleCase {
    double fi;
    int status;
    const char* low;   // "<none>" when the angle step failed
    const char* high;
    double alpha1;     // NAN when not written
    const char* console;
};

std::ostream& operator<<(std::ostream& o, const AngleCase& c) { return o << "phi " << c.fi; }

class AngleBracketTest : public BoredTipTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AngleBracketTest, ColumnsAndAlpha1)
{
    const AngleCase c = GetParam();
    one_sand(c.fi);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.console, c.console);
    EXPECT_EQ(r.after(kAngleMin), c.low);
    EXPECT_EQ(r.after(kAngleMax), c.high);
    if (std::isnan(c.alpha1))
        EXPECT_FALSE(r.has(kAlpha1));
    else
        EXPECT_NEAR(r.number_after(kAlpha1), c.alpha1, 0.0005);
}

const char* const kFiLow = "Ygol vnytrennego treniya pod pyatoi svai menshe 23 gradysov!\n";
const char* const kFiHigh = "Ygol vnytrennego treniya pod pyatoi svai bolshe 39 gradysov!\n";

INSTANTIATE_TEST_SUITE_P(
    Table6, AngleBracketTest,
    ::testing::Values(
        AngleCase{23.0, 0, " 23.000\n", " 25.000\n", 9.5, ""},  // the table's first column
        AngleCase{24.0, 0, " 23.000\n", " 25.000\n", 11.05, ""},
        AngleCase{25.0, 0, " 25.000\n", " 27.000\n", 12.6, ""},  // later rule
        AngleCase{31.0, 0, " 31.000\n", " 33.000\n", 34.6, ""},
        AngleCase{38.0, 0, " 37.000\n", " 39.000\n", 135.5, ""},
        AngleCase{39.0, 0, " 37.000\n", " 39.000\n", 163.0, ""},  // the table's last column
        // Accepted by the angle check, but alpha1 = 9.5 - 0.00001 * 3.1 / 2 = 9.4999845
        // lies below the table's own smallest value by more than the tolerance.
        AngleCase{22.99999, 1, " 23.000\n", " 25.000\n", NAN, "ERROR in SetAlpha1()\n"},
        AngleCase{39.00001, 1, " 37.000\n", " 39.000\n", NAN, "ERROR in SetAlpha1()\n"},
        AngleCase{39.00002, 1, "<none>", "<none>", NAN, kFiHigh},
        AngleCase{22.9, 1, "<none>", "<none>", NAN, kFiLow}));

TEST_F(BoredTipTest, AngleThatIsNotANumberFails)
{
    one_sand(NAN);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, "ERROR: Angle of internal friction under the pile tip is not a number.\n");
    EXPECT_FALSE(r.has(kAngleMin));
}

// ---- diameter, at 30 degrees and h/d = 10 -----------------------------------
// alpha4 at 30 degrees: 0.265 for 0.8 m and less, 0.215 for 4.0 m.

struct DiameterCase {
    double d;
    int status;
    double alpha4;  // NAN when not written
    std::string console;
};

std::ostream& operator<<(std::ostream& o, const DiameterCase& c) { return o << "d " << c.d; }

class DiameterBracketTest : public BoredTipTest,
                            public ::testing::WithParamInterface<DiameterCase> {};

TEST_P(DiameterBracketTest, Alpha4)
{
    const DiameterCase c = GetParam();
    pl.set_diameter(c.d);
    one_sand(30.0);
    BoredRun r = run(100.0 - 10 * c.d);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.console, c.console);
    EXPECT_TRUE(r.has(kAlpha3));
    if (std::isnan(c.alpha4))
        EXPECT_FALSE(r.has(kAlpha4));
    else
        EXPECT_NEAR(r.number_after(kAlpha4), c.alpha4, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(
    Table6, DiameterBracketTest,
    ::testing::Values(DiameterCase{0.5, 0, 0.265, ""}, DiameterCase{0.8, 0, 0.265, ""},
                      DiameterCase{2.4, 0, 0.24, ""},  // halfway
                      DiameterCase{4.0, 0, 0.215, ""},
                      DiameterCase{4.01, 1, NAN,
                                   koi8r("Диаметр больше 4 м!\n") + "ERROR in SetAlpha4()\n"}));

// ---- the table's end values pass the range checks ----------------------------
// Each case puts one or more coefficients exactly on an end of Table 6 and is
// computed to the end, R checked against formula (12) by hand.

struct EndCase {
    double fi, d, h;
    double a1, a2, a3, a4;
};

std::ostream& operator<<(std::ostream& o, const EndCase& c)
{
    return o << "phi " << c.fi << " d " << c.d << " h " << c.h;
}

class TableEndsTest : public BoredTipTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TableEndsTest, AreAccepted)
{
    const EndCase c = GetParam();
    pl.set_diameter(c.d);
    one_sand(c.fi);
    BoredRun r = run(100.0 - c.h);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_NEAR(r.number_after(kAlpha1), c.a1, 0.0005);
    EXPECT_NEAR(r.number_after(kAlpha2), c.a2, 0.0005);
    EXPECT_NEAR(r.number_after(kAlpha3), c.a3, 0.0005);
    EXPECT_NEAR(r.number_after(kAlpha4), c.a4, 0.0005);
    // One soil of 20 kN/m3 all the way: gamma1 = gamma = 20.
    const double R = 0.75 * c.a4 * (c.a1 * 20 * c.d + c.a2 * c.a3 * 20 * c.h);
    EXPECT_NEAR(r.r, R, 1e-9 * R);
}

INSTANTIATE_TEST_SUITE_P(
    Table6, TableEndsTest,
    ::testing::Values(
        // 23 degrees, h/d 25: the smallest alpha1, alpha2, alpha3; d 1 m: alpha4
        // 0.34 + 0.2 * (0.34 - 0.25) / -3.2.
        EndCase{23.0, 1.0, 25.0, 9.5, 18.6, 0.44, 0.334375},
        // 23 degrees, d 0.8: the largest alpha4.
        EndCase{23.0, 0.8, 20.0, 9.5, 18.6, 0.44, 0.34},
        // 39 degrees, h/d 4: the largest alpha1, alpha2, alpha3.
        EndCase{39.0, 1.0, 4.0, 163.0, 260.0, 0.87, 0.216875},
        // 39 degrees, d 4.0: the smallest alpha4.
        EndCase{39.0, 4.0, 16.0, 163.0, 260.0, 0.87, 0.17}));

// ---- silty clay: depth and IL ------------------------------------------------

struct ClayCase {
    double h;
    double il;
    const char* h_low;
    const char* h_high;
    const char* il_low;
    const char* il_high;
    double R;
};

std::ostream& operator<<(std::ostream& o, const ClayCase& c) { return o << "h " << c.h << " IL " << c.il; }

class ClayBracketTest : public BoredTipTest, public ::testing::WithParamInterface<ClayCase> {};

TEST_P(ClayBracketTest, CellAndResistance)
{
    const ClayCase c = GetParam();
    one_clay(c.il);
    BoredRun r = run(100.0 - c.h);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.after(kDepthMin), c.h_low);
    EXPECT_EQ(r.after(kDepthMax), c.h_high);
    EXPECT_EQ(r.after(kILMin), c.il_low);
    EXPECT_EQ(r.after(kILMax), c.il_high);
    EXPECT_NEAR(r.r, c.R, 1e-6);
}

// Table 7 rows used: 3 m: 850 750 650 500 ..., 5 m: 1000 850 750 650 ...,
// 7 m: 1150 1000 850 750, 10 m: 1350 1200 1050 950 800 700 600,
// 20 m: .. 1900 .., 30 m: 3300 3000 2600 2300, 40 m: 4500 4000 3500 3000.
INSTANTIATE_TEST_SUITE_P(
    Table7, ClayBracketTest,
    ::testing::Values(
        ClayCase{3.0, 0.3, "  3.000\n", "  5.000\n", "  0.200\n", "  0.300\n", 500.0},
        ClayCase{5.0, 0.3, "  5.000\n", "  7.000\n", "  0.200\n", "  0.300\n", 650.0},  // later
        ClayCase{6.0, 0.3, "  5.000\n", "  7.000\n", "  0.200\n", "  0.300\n", 700.0},
        ClayCase{10.0, 0.3, " 10.000\n", " 12.000\n", "  0.200\n", "  0.300\n", 950.0},
        ClayCase{20.0, 0.2, " 20.000\n", " 30.000\n", "  0.100\n", "  0.200\n", 1900.0},
        ClayCase{35.0, 0.3, " 30.000\n", " 40.000\n", "  0.200\n", "  0.300\n", 2650.0},
        ClayCase{40.0, 0.3, " 40.000\n", " 40.000\n", "  0.200\n", "  0.300\n", 3000.0},
        ClayCase{45.0, 0.3, " 40.000\n", " 40.000\n", "  0.200\n", "  0.300\n", 3000.0},
        ClayCase{10.0, 0.0, " 10.000\n", " 12.000\n", "  0.000\n", "  0.100\n", 1350.0},
        ClayCase{10.0, 0.1, " 10.000\n", " 12.000\n", "  0.000\n", "  0.100\n", 1200.0},
        ClayCase{10.0, 0.55, " 10.000\n", " 12.000\n", "  0.500\n", "  0.600\n", 650.0}));

TEST_F(BoredTipTest, ClayTipShallowerThan3mFails)
{
    one_clay(0.3);
    BoredRun r = run(100.0 - 2.9);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Depth of the pile tip in silty clay is less than 3 m: Table 7 has no value "
              "for it.\n");
    EXPECT_FALSE(r.has("Параметры интерполяции:\n"));
}

TEST_F(BoredTipTest, ClayWithNegativeILFails)
{
    one_clay(-0.1);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Molding index (IL) in bottom IGE (in which pile tip situated) is less than 0 "
              "or not a number: Table 7 has no value for it.\n");
    EXPECT_FALSE(r.has("Параметры интерполяции:\n"));
}

// The layer that holds the tip is found without tolerance. A tip a hair above
// the bottom of a soft layer bears (with tolerance) on the clay below, but is
// still held by the soft layer, which fails the calculation.
TEST_F(BoredTipTest, SoftLayerHoldingTheTipFailsTheClay)
{
    soil(1, 7, 19.0, 18.0, 0.7);
    soil(2, 7, 19.0, 18.0, 0.5);
    add_layer(1, 90.0);
    add_layer(2, 0.0);
    BoredRun r = run(90.000005);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "Molding index (IL) in bottom IGE (in which pile tip situated)\n"
              "is larger than 0.6. Such soil can't be used as pile foundation\n");
    EXPECT_EQ(r.text.at(9), "  0.500\n");  // the header shows the layer below
    EXPECT_FALSE(r.has("Параметры интерполяции:\n"));

    // A tip exactly on the bottom is held by no layer: no test, the clay carries.
    BoredRun on = run(90.0);
    EXPECT_EQ(on.status, 0) << on.console;
}

}  // namespace
