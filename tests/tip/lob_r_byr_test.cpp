// The bored-pile tip calculator: soil case, statuses, header and tip depth,
// the two table files, and the whole block of one sand and one clay case
// checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "io/koi8r.h"
#include "io/utf8_width.h"
#include "tip/lob_r_byr_fixture.h"

namespace {

using namespace lob_r_byr_testing;
using testing_support::read_file;
using testing_support::write_file;

const double kPi = 3.14159265358979;

// Sand by hand: pile kind 2, d = 0.6 m, ground at 100.0, tip at 91.9 (h = 8.1 m).
// Loam (18 kN/m3) down to 96.0, then medium sand (20 kN/m3, phi 32) down to 80.0.
// Table 6 at 32 degrees lies halfway between the 31 and 33 columns:
//   alpha1 = (34.6 + 48.6) / 2 = 41.6, alpha2 = (64.0 + 87.6) / 2 = 75.8,
//   h/d = 13.5 lies 0.4 of the way from 12.5 (0.715) to 15 (0.695): alpha3 = 0.707,
//   d <= 0.8: alpha4 = (0.26 + 0.25) / 2 = 0.255.
// Mean unit weight: (18 * 4 + 20 * 4.1) / 8.1 = 154 / 8.1; times h it is 154.
// R (12) = 0.75 * 0.255 * (41.6 * 20 * 0.6 + 75.8 * 0.707 * 154) = 1673.849 kPa.
class SandByHand : public BoredTipTest {
protected:
    SandByHand()
    {
        pl.set_diameter(0.6);
        soil(1, 7, 18.0, 20.0, 0.3);
        soil(2, 3, 20.0, 32.0, 0.0);
        add_layer(1, 96.0);
        add_layer(2, 80.0);
    }
    const double tip = 91.9;
    const double sum = 41.6 * 20 * 0.6 + 75.8 * 0.707 * 154.0;
    const double area = kPi * 0.3 * 0.3;
};

TEST_F(SandByHand, Formula12WholeBlockFragmentByFragment)
{
    res.set_alpha1(0);
    BoredRun r = run(tip);
    const double R = 0.75 * 0.255 * sum;
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.kod, 2);
    EXPECT_NEAR(r.r, R, 1e-9 * R);
    EXPECT_NEAR(r.ra, R * area, 1e-9 * R);
    EXPECT_NEAR(res.get_ra(), R * area, 1e-9 * R);
    EXPECT_EQ(res.get_alpha1(), 0.0);  // the calculator keeps its coefficients to itself

    const std::vector<std::string> expected = {
        kTitle, "3    \n",
        "Отметка природной поверхности грунта, м: ", "100.000\n",
        "Отметка острия сваи, м: ", " 91.900\n",
        "Отметка грунта у головы сваи, м: ", "100.000\n",
        "Показатель текучести: ", "  0.000\n",
        "Плотность песка: ", "0      \n",
        "Площадь сечения сваи, м2: ", "  0.283\n",
        "Диаметр сваи, м: ", "  0.600\n",
        "Вид грунта под нижним концом сваи: ", "2      \n",
        kDepth1, "  8.100\n",
        "Угол внутреннего трения под пятой сваи, град: ", " 32.000\n",
        "Интерполируем между:\n",
        kAngleMin, " 31.000\n",
        kAngleMax, " 33.000\n",
        "Удельный вес грунта под лбом сваи: ", " 20.000\n",
        kRatio, " 13.500\n",
        "Интерполируем между:\n",
        kRatioMin, " 12.500\n",
        kRatioMax, " 15.000\n",
        kAlpha1, " 41.600\n",
        kAlpha2, " 75.800\n",
        kAlpha3, "  0.707\n",
        kAlpha4, "  0.255\n",
        kGamma, " 19.012\n",
        "Величина расчетного сопротивления основания под нижним концом сваи\n",
        kSandR12, "  1673.849\n",
        kRA, "   473.270\n\n\n",
    };
    EXPECT_EQ(r.text, expected);
}

TEST_F(SandByHand, Formula13IsLargerByOneOverThreeQuarters)
{
    pl.set_vid_svai(3);
    BoredRun r = run(tip);
    const double R = 0.255 * sum;
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.kod, 3);
    EXPECT_NEAR(r.r, R, 1e-9 * R);
    EXPECT_EQ(r.after(kSandR13), "  2231.799\n");
    EXPECT_FALSE(r.has(kSandR12));
    EXPECT_EQ(r.after(kRA), "   631.026\n\n\n");
}

// Kind 4 over sand takes formula (12), as kind 2 does.
TEST_F(SandByHand, Kind4OverSandIsComputedAsCase2)
{
    pl.set_vid_svai(4);
    BoredRun r = run(tip);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.kod, 2);
    EXPECT_EQ(r.after("Вид грунта под нижним концом сваи: "), "2      \n");
    EXPECT_EQ(r.after(kSandR12), "  1673.849\n");
}

// With the report off the class writes one fragment, the tip depth, and
// Get_R_A writes nothing; the results are the same.
TEST_F(SandByHand, PrintflagZeroLeavesOnlyTheTipDepth)
{
    md.set_printflag(0);
    BoredRun r = run(tip);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.text, std::vector<std::string>{"  8.100\n"});
    EXPECT_NEAR(r.r, 0.75 * 0.255 * sum, 1e-6);
    EXPECT_NEAR(r.ra, 0.75 * 0.255 * sum * area, 1e-6);
}

TEST_F(SandByHand, PrintflagOneFragmentCount)
{
    BoredRun r = run(tip);
    // header 18, depth label and value 2, interpolation 16, alphas 8,
    // mean unit weight 2, R 3, R*A 2.
    EXPECT_EQ(r.text.size(), 51u);
}

TEST_F(SandByHand, HeaderRulesAreAsLongAsTheTitle)
{
    BoredRun r = run(tip);
    ASSERT_FALSE(r.text.empty());
    const std::string& head = r.text[0];
    size_t first = head.find('\n');
    size_t second = head.find('\n', first + 1);
    size_t third = head.find('\n', second + 1);
    EXPECT_EQ(head.substr(0, first), std::string(65, '*'));
    EXPECT_EQ(utf8_width(head.substr(first + 1, second - first - 1)), 65u);
    EXPECT_EQ(head.substr(second + 1, third - second - 1), std::string(65, '*'));
}

// A tip at or a hair below a layer bottom counts as lying in the upper layer
// for the mean unit weight: 18 over 4 m, 20 over 4.1 m against 4.100005 m.
TEST_F(SandByHand, MeanUnitWeightTakesAHairBelowABottomAsTheUpperLayer)
{
    pl.set_diameter(0.5);
    BoredRun r = run(95.999995);
    ASSERT_EQ(r.status, 0) << r.console;
    // The tip layer is the sand, but the weight is the loam's alone.
    EXPECT_EQ(r.after("Удельный вес грунта под лбом сваи: "), " 20.000\n");
    EXPECT_EQ(r.after(kGamma), " 18.000\n");
}

// Silty clay by hand: h = 13.5 m between the 12 and 15 m rows, IL 0.25
// between the 0.2 and 0.3 columns:
//   12 m: 1250 - 0.5 * (1250 - 1100) = 1175,  15 m: 1500 - 0.5 * (1500 - 1300) = 1400,
//   R = 1175 + 1.5 * (1400 - 1175) / 3 = 1287.5 kPa; d = 1: A = pi / 4.
class ClayByHand : public BoredTipTest {
protected:
    ClayByHand()
    {
        soil(1, 3, 18.0, 30.0, 0.0);
        soil(2, 7, 19.0, 18.0, 0.25);
        add_layer(1, 95.0);
        add_layer(2, 60.0);
    }
    const double tip = 86.5;
};

TEST_F(ClayByHand, WholeBlockFragmentByFragment)
{
    BoredRun r = run(tip);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.kod, 4);
    EXPECT_NEAR(r.r, 1287.5, 1e-9);
    EXPECT_NEAR(r.ra, 1287.5 * kPi * 0.25, 1e-9);
    // Mean unit weight (18 * 5 + 19 * 8.5) / 13.5 = 251.5 / 13.5, written but not used.
    const std::vector<std::string> expected = {
        kTitle, "7    \n",
        "Отметка природной поверхности грунта, м: ", "100.000\n",
        "Отметка острия сваи, м: ", " 86.500\n",
        "Отметка грунта у головы сваи, м: ", "100.000\n",
        "Показатель текучести: ", "  0.250\n",
        "Плотность песка: ", "0      \n",
        "Площадь сечения сваи, м2: ", "  0.785\n",
        "Диаметр сваи, м: ", "  1.000\n",
        "Вид грунта под нижним концом сваи: ", "4      \n",
        kDepth1, " 13.500\n",
        "Параметры интерполяции:\n",
        kDepthMin, " 12.000\n",
        kDepthMax, " 15.000\n",
        kILMin, "  0.200\n",
        kILMax, "  0.300\n",
        kGamma, " 18.630\n",
        "Величина расчетного сопротивления грунта под нижним концом сваи\n",
        kClayR, "  1287.500\n",
        kRA, "  1011.200\n\n\n",
    };
    EXPECT_EQ(r.text, expected);
}

TEST_F(ClayByHand, PrintflagZeroLeavesOnlyTheTipDepth)
{
    md.set_printflag(0);
    BoredRun r = run(tip);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.text, std::vector<std::string>{" 13.500\n"});
    EXPECT_NEAR(r.ra, 1287.5 * kPi * 0.25, 1e-9);
}

// The soil case: kind 7 under the tip takes the silty-clay branch for every
// bored kind; any other soil the sand branch, kind 4 as kind 2.
struct SoilCase {
    int vid_svai;
    int vid_grynta;
    int kod;
};

std::ostream& operator<<(std::ostream& o, const SoilCase& c)
{
    return o << "pile kind " << c.vid_svai << " soil kind " << c.vid_grynta;
}

class SoilCaseTest : public BoredTipTest, public ::testing::WithParamInterface<SoilCase> {};

TEST_P(SoilCaseTest, SettlesTheBranch)
{
    const SoilCase c = GetParam();
    pl.set_vid_svai(c.vid_svai);
    soil(1, c.vid_grynta, 20.0, 30.0, c.vid_grynta == 7 ? 0.3 : 0.0);
    add_layer(1, 0.0);
    BoredRun r = run(90.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.kod, c.kod);
    char shown[16];
    std::snprintf(shown, sizeof shown, "%-7d\n", c.kod);
    EXPECT_EQ(r.after("Вид грунта под нижним концом сваи: "), shown);
    EXPECT_EQ(r.has(kClayR), c.kod == 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoilCaseTest,
                         ::testing::Values(SoilCase{2, 3, 2}, SoilCase{3, 0, 3}, SoilCase{4, 5, 2},
                                           SoilCase{2, 7, 4}, SoilCase{3, 7, 4}, SoilCase{4, 7, 4},
                                           SoilCase{2, 2, 2}, SoilCase{3, 6, 3}));

// A driven pile has no bored formula over sand; over clay it is case 4.
TEST_F(BoredTipTest, DrivenKindOverSandIsRefused)
{
    pl.set_vid_svai(1);
    one_sand(30.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, "ERROR: Pile type 1 is not a bored pile (2, 3 or 4).\n");
    EXPECT_TRUE(r.text.empty());
}

// Status 2: soil under the tip with IL above 0.59999 carries no load. The
// warning, nothing in the report, R left as it was.
TEST_F(BoredTipTest, SoftSoilUnderTheTipGivesStatus2)
{
    const char* const warning =
        "WARNING: When calculating pile bottom bearing resistance\n"
        "Molding index (IL) in bottom IGE (in which pile tip situated)\n"
        "is larger than 0.6. Such soil hasn't bearing resistance in pile bottom.\n"
        "That is why, Lob_R = 0.0\n";
    for (double il : {0.6, 0.59999001, 0.8}) {
        SCOPED_TRACE(il);
        vc.getr_soil().getr_vec_geolchar().clear();
        vc.getr_soil().getr_vec_geolvert().clear();
        one_clay(il);
        res.set_r(123.0);
        BoredRun r = run(90.0);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.console, warning);
        EXPECT_TRUE(r.text.empty());
        EXPECT_EQ(r.r, 123.0);
    }
}

TEST_F(BoredTipTest, IL059999StillCarries)
{
    one_clay(0.59999);
    BoredRun r = run(90.0);
    ASSERT_EQ(r.status, 0) << r.console;
    // 10 m row, IL 0.5 to 0.6: 700 - 0.0999.. / 0.1 * (700 - 600).
    EXPECT_NEAR(r.r, 600.01, 1e-6);
}

// The tip layer is the first whose bottom is lower than the tip by more than
// 0.00001: a tip on a bottom, or a hair above it, bears on the layer below.
TEST_F(BoredTipTest, TipOnOrJustAboveABottomBearsOnTheLayerBelow)
{
    soil(1, 7, 19.0, 18.0, 0.3);
    soil(2, 3, 20.0, 30.0, 0.0);
    add_layer(1, 90.0);
    add_layer(2, 0.0);
    for (double tip : {90.0, 90.000005}) {
        SCOPED_TRACE(tip);
        BoredRun r = run(tip);
        EXPECT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(r.kod, 2);
        EXPECT_EQ(r.text.at(1), "3    \n");
    }
    BoredRun above = run(90.00002);
    EXPECT_EQ(above.kod, 4);
}

TEST_F(BoredTipTest, NoLayerUnderTheTipFails)
{
    one_sand(30.0);
    BoredRun r = run(0.000005);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: No soil layer under the pile tip: the geological column ends above the tip "
              "level.\n");
    EXPECT_TRUE(r.text.empty());
}

TEST_F(BoredTipTest, TipLayerWithoutCharacteristicsFails)
{
    soil(1, 3, 20.0, 30.0, 0.0);
    add_layer(5, 0.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, "ERROR: No soil characteristics for IGE 5 under the pile tip.\n");
    EXPECT_TRUE(r.text.empty());
}

TEST_F(BoredTipTest, PileWithoutASectionFails)
{
    pl.set_diameter(-1.0);
    one_sand(30.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Pile cross-section area cannot be found (check the pile dimensions).\n");
    EXPECT_TRUE(r.text.empty());
}

// The five planning cases of the tip depth, dh = natural level - level at the head.
struct DepthCase {
    double natural;
    double head;
    std::vector<std::string> labels;
    const char* depth;
};

std::ostream& operator<<(std::ostream& o, const DepthCase& c)
{
    return o << "natural " << c.natural << " head " << c.head;
}

class TipDepthTest : public BoredTipTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(TipDepthTest, LabelsAndDepth)
{
    const DepthCase c = GetParam();
    pl.set_otm_prirodnaya(c.natural);
    pl.set_otm_y_golovi_svai(c.head);
    pl.set_diameter(0.5);
    one_sand(30.0);
    BoredRun r = run(90.0);
    ASSERT_EQ(r.status, 0) << r.console;
    ASSERT_GE(r.text.size(), 19u + c.labels.size() + 1);
    std::vector<std::string> labels(r.text.begin() + 18, r.text.begin() + 18 + c.labels.size());
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(r.text[18 + c.labels.size()], c.depth);
    EXPECT_EQ(r.text[19 + c.labels.size()], "Угол внутреннего трения под пятой сваи, град: ");
}

const char* const kCut = "Глубина погружения нижнего конца сваи с учетом срезки менее 3 м, м: ";
const char* const kFill = "Глубина погружения нижнего конца сваи с учетом подсыпки менее 3 м, м: ";

INSTANTIATE_TEST_SUITE_P(
    Planning, TipDepthTest,
    ::testing::Values(
        DepthCase{100.0, 100.0, {kDepth1}, " 10.000\n"},
        DepthCase{100.000005, 100.0, {kDepth1}, " 10.000\n"},   // a hair of cut: case 1
        DepthCase{99.999995, 100.0, {kDepth1}, " 10.000\n"},    // a hair of fill: case 1
        DepthCase{102.0, 100.0, {kCut}, " 12.000\n"},           // from the natural level
        DepthCase{98.0, 100.0, {kFill}, " 10.000\n"},           // from the level at the head
        DepthCase{103.0, 100.0,
                  {"Срезка грунта более 3 м\n",
                   "Глубина погружения нижнего конца сваи при срезке более 3 м, м: "},
                  " 13.000\n"},  // from 3 m above the head level
        DepthCase{105.0, 100.0,
                  {"Срезка грунта более 3 м\n",
                   "Глубина погружения нижнего конца сваи при срезке более 3 м, м: "},
                  " 13.000\n"},
        DepthCase{97.0, 100.0,
                  {"Подсыпка грунта более 3 м\n",
                   "Глубина погружения нижнего конца сваи при подсыпке более 3 м, м: "},
                  "  7.000\n"},  // from 3 m below the fill level
        DepthCase{94.0, 100.0,
                  {"Подсыпка грунта более 3 м\n",
                   "Глубина погружения нижнего конца сваи при подсыпке более 3 м, м: "},
                  "  7.000\n"}));

// A level that is not a number fits no planning case: the message, no label,
// a depth of 0 written, and a failed calculation whatever follows; no R.
TEST_F(BoredTipTest, LevelThatIsNotANumberFailsWithoutAResult)
{
    for (int kind : {3, 7}) {
        SCOPED_TRACE(kind);
        vc.getr_soil().getr_vec_geolchar().clear();
        vc.getr_soil().getr_vec_geolvert().clear();
        soil(1, kind, 20.0, 30.0, kind == 7 ? 0.3 : 0.0);
        add_layer(1, 0.0);
        pl.set_otm_prirodnaya(std::numeric_limits<double>::quiet_NaN());
        res.set_r(5.0);
        BoredRun r = run(90.0);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.console.rfind("ERROR in Lob_R_Byr constructor.\n", 0), 0u) << r.console;
        ASSERT_EQ(r.text.size(), 19u);
        EXPECT_EQ(r.text[18], "  0.000\n");
        EXPECT_EQ(r.r, 5.0);
    }
}

// Table files that fail the calculation: each spoilt in one way, in a working
// directory of its own. The console names the file and the step; the report
// keeps what was written before the step (the header and the tip depth are
// written before the tables are read) and R keeps what it held.
struct SpoiltTable {
    const char* name;
    bool clay;                       // the soil under the tip; sand otherwise
    std::function<void()> spoil;
    std::string console;
    const char* absent;              // a fragment the report must not hold
    size_t kept;                     // fragments the report holds
};

void PrintTo(const SpoiltTable& c, std::ostream* os)
{
    *os << c.name;
}

class BoredSpoiltTable : public BoredTipTest, public ::testing::WithParamInterface<SpoiltTable> {};

TEST_P(BoredSpoiltTable, FailsWithTheFileNamed)
{
    const SpoiltTable& c = GetParam();
    if (c.clay)
        one_clay(0.3);
    else
        one_sand(30.0);
    c.spoil();
    res.set_r(5.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console, c.console);
    EXPECT_FALSE(r.has(c.absent));
    EXPECT_EQ(r.text.size(), c.kept);
    EXPECT_EQ(r.r, 5.0);
}

void edit_file(const char* path, const std::function<void(std::string&)>& edit)
{
    std::string text = read_file(path);
    edit(text);
    write_file(path, text);
}

const char* const kAngleLabel = "Угол внутреннего трения под пятой сваи, град: ";
const char* const kClayBounds = "Параметры интерполяции:\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BoredSpoiltTable,
    ::testing::Values(
        // Table 7 is not opened once Table 6 has failed.
        SpoiltTable{"MissingTable6StopsBeforeTable7", false,
                    [] {
                        std::remove("tables/tabl6.txt");
                        std::remove("tables/tabl7.txt");
                    },
                    "File tables/tabl6.txt not found or directory not created.\n"
                    "ERROR in SetAlpha()\n",
                    kAngleLabel, 20},
        SpoiltTable{"MissingTable7", true, [] { std::remove("tables/tabl7.txt"); },
                    "File tables/tabl7.txt not found or directory not created.\n"
                    "ERROR in SetR_byr_Massiv ()\n",
                    kClayBounds, 20},
        // Without its last number, "0.17".
        SpoiltTable{"Table6WithTooFewNumbers", false,
                    [] {
                        edit_file("tables/tabl6.txt",
                                  [](std::string& t) { t.erase(t.find_last_not_of(" \n") - 3); });
                    },
                    "ERROR: in file tables/tabl6.txt fewer than 126 numbers (14 rows of 9) could be "
                    "read.\nERROR in SetAlpha()\n",
                    kAngleLabel, 20},
        // A negative number is refused, however many numbers the file holds.
        SpoiltTable{"Table7WithANegativeNumber", true,
                    [] {
                        edit_file("tables/tabl7.txt",
                                  [](std::string& t) { t.replace(t.find("500"), 3, "-500"); });
                    },
                    "ERROR: in file tables/tabl7.txt: number 4 (-500) is negative; a design "
                    "resistance is never negative.\nERROR in SetR_byr_Massiv ()\n",
                    kClayR, 20},
        // A number that reads as not-a-number must not come out as R: at h = 10
        // and IL 0.3 the cell (10 m, 0.3) is used. The bounds and the mean unit
        // weight were written before R.
        SpoiltTable{"Table7CellThatIsNotANumber", true,
                    [] {
                        edit_file("tables/tabl7.txt", [](std::string& t) {
                            t.replace(t.find("1350 1200 1050 950"), 18, "1350 1200 1050 nan");
                        });
                    },
                    "ERROR: Design resistance under the pile tip is not a number (check the soil "
                    "data and the tables).\n",
                    kClayR, 31}),
    [](const ::testing::TestParamInfo<SpoiltTable>& i) { return std::string(i.param.name); });

// Table files that read.
TEST_F(BoredTipTest, Table6OnOneLineReadsTheSame)
{
    pl.set_diameter(2.0);
    one_sand(30.0);
    BoredRun lines = run(70.0);
    std::string t6 = read_file("tables/tabl6.txt");
    for (char& ch : t6)
        if (ch == '\n')
            ch = ' ';
    write_file("tables/tabl6.txt", t6);
    BoredRun one = run(70.0);
    ASSERT_EQ(lines.status, 0) << lines.console;
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.r, lines.r);
    EXPECT_EQ(one.text, lines.text);
}

// A short Table 7 keeps the carried-over rule: a number that cannot be read
// leaves the last one read in its cell (0 before the first), the engineer is
// warned on the console and the calculation goes on. At a tip 45 m deep and
// IL 0.55 R is the mean of the last two cells (40 m, IL 0.5 and 0.6).
struct ShortTable7 {
    const char* name;
    std::function<void(std::string&)> cut;
    std::string warning;
    double r;
};

void PrintTo(const ShortTable7& c, std::ostream* os)
{
    *os << c.name;
}

class BoredShortTable7 : public BoredTipTest, public ::testing::WithParamInterface<ShortTable7> {};

TEST_P(BoredShortTable7, CarriesTheLastNumberReadOnWithAWarning)
{
    const ShortTable7& c = GetParam();
    one_clay(0.55);
    std::string t7 = read_file("tables/tabl7.txt");
    c.cut(t7);
    write_file("tables/tabl7.txt", t7);
    BoredRun r = run(55.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.console, c.warning);
    EXPECT_NEAR(r.r, c.r, 1e-9);
}

const char* const kRepeat = " of the 70 numbers could be read; the cells after them repeat the "
                            "last number read.\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BoredShortTable7,
    ::testing::Values(
        ShortTable7{"Whole", [](std::string&) {}, "", (1250 + 1050) / 2.0},
        // The last cell (40 m, IL 0.6) repeats the 69th number, 1250.
        ShortTable7{"WithoutItsLastNumber",
                    [](std::string& t) { t.erase(t.find_last_not_of(" \n") - 3); },
                    std::string("WARNING: in file tables/tabl7.txt only 69") + kRepeat,
                    1250},
        // A word stops the reading: every cell from it on holds the 35th number, 700.
        ShortTable7{"WordInTheSixthRow",
                    [](std::string& t) { t.replace(t.find("1800"), 4, "abc"); },
                    std::string("WARNING: in file tables/tabl7.txt only 35") + kRepeat,
                    700},
        ShortTable7{"Empty", [](std::string& t) { t.clear(); },
                    "WARNING: in file tables/tabl7.txt only 0 of the 70 numbers could be read; the "
                    "cells are 0.\n",
                    0}),
    [](const ::testing::TestParamInfo<ShortTable7>& i) { return std::string(i.param.name); });

// R itself a number, R * A past the range (every cell 1e308, a pile 2 m
// across): no such value is shown; the side walk refuses the row.
TEST_F(BoredTipTest, TipResistanceTooLargeForTheAreaIsNotShown)
{
    pl.set_diameter(2.0);
    one_clay(0.3);
    std::string t7;
    for (int i = 0; i < 70; ++i)
        t7 += "1e308 ";
    write_file("tables/tabl7.txt", t7);
    BoredRun r = run(90.0);
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.r, 1e308);
    EXPECT_FALSE(std::isfinite(r.ra));
    EXPECT_EQ(r.after(kRA), "<none>");
    EXPECT_EQ(r.joined().find("inf"), std::string::npos);
}

// Within a calculation run the table is read once and held for every tip
// level: the warning comes once per run, and every level takes the same cells.
TEST_F(BoredTipTest, ShortTable7HeldForTheRunIsReportedOnce)
{
    tables.set_in_run(true);
    one_clay(0.55);
    std::string t7 = read_file("tables/tabl7.txt");
    t7.erase(t7.find_last_not_of(" \n") - 3);
    write_file("tables/tabl7.txt", t7);
    BoredRun first = run(55.0);
    BoredRun second = run(54.5);
    ASSERT_EQ(first.status, 0) << first.console;
    ASSERT_EQ(second.status, 0) << second.console;
    EXPECT_EQ(first.console, std::string("WARNING: in file tables/tabl7.txt only 69") + kRepeat);
    EXPECT_EQ(second.console, "");
    EXPECT_NEAR(second.r, 1250.0, 1e-9);
}

// The mean unit weight needs soil between the head and the tip: a tip at the
// head level (a cut of 4 m makes its depth 3 m) leaves a total thickness of 0.
TEST_F(BoredTipTest, MeanUnitWeightOverNoThicknessFails)
{
    pl.set_otm_prirodnaya(104.0);
    one_clay(0.3);
    BoredRun r = run(100.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Mean unit weight above the pile tip is undefined: no soil between the ground "
              "at the pile head and the tip.\n");
    EXPECT_FALSE(r.has(kGamma));
    EXPECT_FALSE(r.has(kClayR));
}

TEST_F(BoredTipTest, MeanUnitWeightNeedsEveryLayersCharacteristics)
{
    soil(2, 7, 19.0, 18.0, 0.3);
    add_layer(1, 95.0);
    add_layer(2, 0.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: No soil characteristics for IGE 1 above the pile tip (mean unit weight).\n");
}

// Layers ending at or above the ground at the head are passed over; the first
// layer counted starts at the head.
TEST_F(BoredTipTest, MeanUnitWeightStartsAtTheHead)
{
    pl.set_otm_prirodnaya(101.0);
    soil(1, 3, 16.0, 30.0, 0.0);
    soil(2, 3, 18.0, 30.0, 0.0);
    soil(3, 7, 20.0, 18.0, 0.3);
    add_layer(1, 100.0);
    add_layer(2, 96.0);
    add_layer(3, 0.0);
    BoredRun r = run(90.0);  // 18 over 4 m, 20 over 6 m
    ASSERT_EQ(r.status, 0) << r.console;
    EXPECT_EQ(r.after(kGamma), " 19.200\n");
}

TEST_F(BoredTipTest, UnitWeightThatIsNotANumberGivesNoResult)
{
    soil(1, 3, std::numeric_limits<double>::quiet_NaN(), 30.0, 0.0);
    soil(2, 7, 19.0, 18.0, 0.3);
    add_layer(1, 95.0);
    add_layer(2, 0.0);
    BoredRun r = run(90.0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.console,
              "ERROR: Mean unit weight above the pile tip is not a number (check the soil unit "
              "weights).\n");
    EXPECT_FALSE(r.has(kClayR));
}

}  // namespace
