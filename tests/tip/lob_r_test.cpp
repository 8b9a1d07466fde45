// The driven-pile tip calculator: the soil under the tip, the tip depth and
// the tip block it writes into the report list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "io/utf8_width.h"
#include "tip/lob_r_fixture.h"

namespace {

using lob_r_testing::LobRTest;
using lob_r_testing::TipRun;
using lob_r_testing::name_part;

const char* const kTitle =
    "*****************************************************************\n"
    "*Определение несущей способности грунтов основания под лбом сваи*\n"
    "*****************************************************************\n"
    "\n"
    "Вид сваи - забивная.\n"
    "Вид грунта: ";
const std::string kNatural =
    "Глубина погружения нижнего конца сваи с учетом разницы между природной и спланированной "
    "отметками, м: ";
const std::string kCut =
    "Срезка грунта более 3 м\nГлубина погружения нижнего конца сваи с учетом срезки более 3 м, м: ";
const std::string kFill =
    "Подсыпка грунта более 3 м\nГлубина погружения нижнего конца сваи с учетом подсыпки более 3 м, "
    "м: ";
const char* const kDeepNote =
    "Глубина заложения нижнего конца сваи превышает 35 м. Расчет выходит\n"
    "за пределы, предусмотренные СНиП. Нормативные сопротивления грунтов основания\n"
    "для грунтов, расположенных на отметках, больших 35 м принимаются равными\n"
    "максимальным расчетным сопротивлениям предусмотренных СНиП (на глубине равной 35 м).\n";

// The whole block of one tip evaluation, checked by hand: medium sand (kind 3)
// with the tip 8.5 m below natural ground lies between the 7 m and 10 m rows
// of column 3, 3700 and 4000 kPa: R = 3700 + 300 * 1.5 / 3 = 3850 kPa, and
// with A = 0.09 m2, R*A = 346.5 kN.
TEST_F(LobRTest, OneTipBlockFragmentByFragment)
{
    pl.set_otm_prirodnaya(0.5);
    pl.set_otm_y_golovi_svai(0.2);
    pl.set_otm_podoshvi_verh(-8.0);
    one_soil(3, 0.25);
    TipRun r = run(-8.0);

    EXPECT_EQ(r.get_r, 0);
    EXPECT_EQ(r.get_r_a, 0);
    EXPECT_EQ(r.console, "");
    EXPECT_DOUBLE_EQ(res.get_r(), 3850.0);
    EXPECT_NEAR(res.get_ra(), 346.5, 1e-9);
    EXPECT_NEAR(r.ra, 346.5, 1e-9);
    const std::vector<std::string> expected = {
        kTitle,
        "      3\n",
        "Отметка природной поверхности грунта, м: ",
        "  0.500\n",
        "Отметка острия сваи, м: ",
        " -8.000\n",
        "Отметка грунта у головы сваи, м: ",
        "  0.200\n",
        "Показатель текучести: ",
        "  0.250\n",
        "Плотность песка: ",
        "      0\n",
        "Площадь сечения сваи, м2: ",
        "  0.090\n",
        kNatural,
        "  8.500\n",
        "\n",
        "Величина расчетного сопротивления основания под нижним концом сваи, кПа: ",
        "  3850.000\n",
        "Несущая способность основания под нижним концом сваи, кН: ",
        "   346.500\n\n\n",
    };
    EXPECT_EQ(r.fragments, expected);
}

TEST_F(LobRTest, TitleFramedByRulesOfItsOwnLength)
{
    one_soil(0, 0);
    TipRun r = construct(-10);
    ASSERT_FALSE(r.fragments.empty());
    const std::string& head = r.fragments[0];
    const std::string rule(65, '*');
    size_t first = head.find('\n');
    size_t second = head.find('\n', first + 1);
    size_t third = head.find('\n', second + 1);
    EXPECT_EQ(head.substr(0, first), rule);
    EXPECT_EQ(utf8_width(head.substr(first + 1, second - first - 1)), 65u);
    EXPECT_EQ(head.substr(second + 1, third - second - 1), rule);
}

// The header names the pile's own tip level, not the level evaluated (the
// side walk evaluates every element from the upper tip level down).
TEST_F(LobRTest, HeaderShowsThePilesTipLevelNotTheEvaluatedOne)
{
    pl.set_otm_podoshvi_verh(-10.0);
    one_soil(0, 0);
    TipRun r = construct(-10.3);
    ASSERT_EQ(r.fragments.size(), 17u);
    EXPECT_EQ(r.fragments[5], "-10.000\n");
    EXPECT_EQ(r.fragments[15], " 10.300\n");
}

// Fragment counts of a block: with the report off only the depth and an
// empty line, whatever follows; with it on 17 from the constructor, the 35 m
// note when deeper, and 4 from Get_R_A.
struct CountCase {
    int printflag;
    double tip;
    size_t after_constructor;
    size_t after_all;
};

void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "printflag " << c.printflag << ", tip " << c.tip;
}

class LobRCount : public LobRTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LobRCount, FragmentsOfOneBlock)
{
    const CountCase& c = GetParam();
    md.set_printflag(c.printflag);
    one_soil(4, 0.1);
    {
        TipRun r = construct(c.tip);
        EXPECT_EQ(r.fragments.size(), c.after_constructor);
    }
    vc.getr_text().tip.clear();
    TipRun r = run(c.tip);
    EXPECT_EQ(r.get_r, 0);
    EXPECT_EQ(r.get_r_a, 0);
    EXPECT_EQ(r.fragments.size(), c.after_all);
    if (c.printflag == 0) {
        EXPECT_EQ(r.fragments[1], "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, LobRCount,
                         ::testing::Values(CountCase{0, -10, 2, 2}, CountCase{0, -40, 2, 2},
                                           CountCase{1, -10, 17, 21}, CountCase{1, -40, 17, 22},
                                           CountCase{2, -10, 17, 21}),
                         [](const ::testing::TestParamInfo<CountCase>& i) {
                             return "printflag" + std::to_string(i.param.printflag) + "_depth" +
                                    name_part(-i.param.tip);
                         });

TEST_F(LobRTest, DeepNoteStandsBetweenTheDepthAndTheResult)
{
    one_soil(4, 0.1);
    TipRun r = run(-40);
    ASSERT_EQ(r.fragments.size(), 22u);
    EXPECT_EQ(r.fragments[15], " 40.000\n");
    EXPECT_EQ(r.fragments[16], "\n");
    EXPECT_EQ(r.fragments[17], kDeepNote);
    EXPECT_EQ(r.fragments[18],
              "Величина расчетного сопротивления основания под нижним концом сваи, кПа: ");
}

// Tip depth by the difference dh between natural ground and the ground at the
// pile head (natural ground at 0, tip at -10 here).
struct DepthCase {
    double golova;  // ground level at the pile head; dh = -golova
    const std::string* label;
    const char* depth;
};

void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "dh " << 0.0 - c.golova;
}

class LobRDepth : public LobRTest,
                  public ::testing::WithParamInterface<std::tuple<DepthCase, int>> {};

TEST_P(LobRDepth, CaseLabelAndDepth)
{
    const DepthCase& c = std::get<0>(GetParam());
    const int printflag = std::get<1>(GetParam());
    md.set_printflag(printflag);
    pl.set_otm_y_golovi_svai(c.golova);
    one_soil(0, 0);
    TipRun r = construct(-10);
    EXPECT_EQ(r.console, "");
    if (printflag) {
        ASSERT_EQ(r.fragments.size(), 17u);
        EXPECT_EQ(r.fragments[14], *c.label);
        EXPECT_EQ(r.fragments[15], c.depth);
        EXPECT_EQ(r.fragments[16], "\n");
    } else {
        const std::vector<std::string> expected = {c.depth, "\n"};
        EXPECT_EQ(r.fragments, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobRDepth,
    ::testing::Combine(
        ::testing::Values(DepthCase{0, &kNatural, " 10.000\n"},         // dh 0
                          DepthCase{-3, &kNatural, " 10.000\n"},        // a cut of exactly 3 m
                          DepthCase{-3.000005, &kNatural, " 10.000\n"}, // within the tolerance
                          DepthCase{-3.5, &kCut, "  9.500\n"},          // 3 m above the head's ground
                          DepthCase{-4, &kCut, "  9.000\n"},
                          DepthCase{3, &kFill, " 10.000\n"},            // a fill of exactly 3 m
                          DepthCase{2.999995, &kFill, " 10.000\n"},     // within the tolerance
                          DepthCase{4, &kFill, " 11.000\n"},            // 3 m below the head's ground
                          DepthCase{2.5, &kNatural, " 10.000\n"}),      // a fill under 3 m
        ::testing::Values(1, 0)),
    [](const ::testing::TestParamInfo<std::tuple<DepthCase, int>>& i) {
        return "dh" + name_part(0.0 - std::get<0>(i.param).golova) + "_printflag" +
               std::to_string(std::get<1>(i.param));
    });

// A tip on a layer's bottom, or within 0.00001 above it, rests on the layer below.
struct LayerCase {
    double tip;
    const char* kind;  // soil kind shown in the header
};

void PrintTo(const LayerCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "tip " << c.tip;
}

class LobRTipLayer : public LobRTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LobRTipLayer, SoilUnderTheTip)
{
    soil(1, 5, 0.2);
    soil(2, 0, 0.0, 1);
    add_layer(1, -5);
    add_layer(2, -20);
    TipRun r = construct(GetParam().tip);
    ASSERT_EQ(r.fragments.size(), 17u);
    EXPECT_EQ(r.fragments[1], GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Levels, LobRTipLayer,
                         ::testing::Values(LayerCase{-5, "      0\n"},
                                           LayerCase{-4.99999, "      0\n"},
                                           LayerCase{-4.999995, "      0\n"},
                                           LayerCase{-5.00001, "      0\n"},
                                           LayerCase{-4.99998, "      5\n"},
                                           LayerCase{-3, "      5\n"}),
                         [](const ::testing::TestParamInfo<LayerCase>& i) {
                             return "tip" + name_part(i.param.tip);
                         });

TEST_F(LobRTest, TipOnALayerBottomTakesTheLowerSoilsResistance)
{
    soil(1, 5, 0.2);       // silty sand: 1500 kPa at 10 m
    soil(2, 1, 0.0, 1);    // dense coarse sand: 7700 * 1.6 at 10 m
    add_layer(1, -10);
    add_layer(2, -20);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 0);
    EXPECT_DOUBLE_EQ(res.get_r(), 7700 * 1.6);
}

// No soil known under the tip: the header shows a dash for the soil values,
// and Get_R fails with a message of its own.
struct MissingSoilCase {
    const char* name;
    double last_bottom;
    bool with_record;
    double tip;
    const char* message_start;
};

void PrintTo(const MissingSoilCase& c, std::ostream* os)
{
    *os << c.name;
}

class LobRMissingSoil : public LobRTest, public ::testing::WithParamInterface<MissingSoilCase> {};

TEST_P(LobRMissingSoil, FailsWithoutReadingSoilValues)
{
    const MissingSoilCase& c = GetParam();
    if (c.with_record)
        soil(1, 0, 0);
    add_layer(1, c.last_bottom);
    TipRun r = run(c.tip);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console.rfind(c.message_start, 0), 0u) << r.console;
    EXPECT_EQ(r.console.back(), '\n');
    EXPECT_DOUBLE_EQ(res.get_r(), -123);
    EXPECT_DOUBLE_EQ(res.get_ra(), -456);
    ASSERT_EQ(r.fragments.size(), 17u);
    EXPECT_EQ(r.fragments[1], "      -\n");
    EXPECT_EQ(r.fragments[9], "      -\n");
    EXPECT_EQ(r.fragments[11], "      -\n");
    EXPECT_EQ(r.fragments[13], "  0.090\n");
    EXPECT_EQ(r.fragments[15], " 10.000\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobRMissingSoil,
    ::testing::Values(MissingSoilCase{"TipOnTheColumnsBottom", -10, true, -10, "ERROR: There is no soil layer"},
                      MissingSoilCase{"TipAHairAboveTheColumnsBottom", -10, true, -9.999995,
                                      "ERROR: There is no soil layer"},
                      MissingSoilCase{"NoRecordForTheIGE", -20, false, -10, "ERROR: IGE 1 "}),
    [](const ::testing::TestParamInfo<MissingSoilCase>& i) { return std::string(i.param.name); });

TEST_F(LobRTest, ColumnEndingAboveTheTip)
{
    soil(1, 0, 0);
    add_layer(1, -9.99);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console, "ERROR: Pile bottom is lower than geology depth.\n");
    EXPECT_EQ(r.fragments.size(), 17u);
    EXPECT_EQ(r.fragments[1], "      -\n");  // nothing of the column lies under the tip
    EXPECT_DOUBLE_EQ(res.get_r(), -123);
}

TEST_F(LobRTest, EmptyColumn)
{
    md.set_printflag(0);
    soil(1, 0, 0);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console, "ERROR: Pile bottom is lower than geology depth.\n");
    EXPECT_EQ(r.fragments.size(), 2u);
}

// A level that is not a number (or not finite) leaves no depth: the
// constructor says so and writes no depth, and Get_R refuses to compute.
struct BadLevelCase {
    const char* name;
    double prirodnaya;
    double golova;
    double tip;
    int printflag;
    size_t fragments;
};

void PrintTo(const BadLevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class LobRBadLevel : public LobRTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(LobRBadLevel, NoDepthNoResult)
{
    const BadLevelCase& c = GetParam();
    md.set_printflag(c.printflag);
    pl.set_otm_prirodnaya(c.prirodnaya);
    pl.set_otm_y_golovi_svai(c.golova);
    one_soil(0, 0);
    TipRun r = run(c.tip);
    EXPECT_EQ(r.get_r, 1);
    const std::string first = "ERROR in lob_r constructor\n";
    EXPECT_EQ(r.console.substr(0, first.size()), first);
    EXPECT_EQ(r.console.substr(first.size(), 5), "ERROR");
    EXPECT_EQ(r.fragments.size(), c.fragments);
    EXPECT_DOUBLE_EQ(res.get_r(), -123);
    for (const std::string& f : r.fragments)
        EXPECT_EQ(f.find("nan"), std::string::npos) << f;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Levels, LobRBadLevel,
    ::testing::Values(BadLevelCase{"NaturalGroundReport", kNaN, 0, -10, 1, 14},
                      BadLevelCase{"NaturalGround", kNaN, 0, -10, 0, 0},
                      BadLevelCase{"GroundAtHead", 0, kNaN, -10, 0, 0},
                      BadLevelCase{"InfiniteGroundAtHead", 0, kInf, -10, 0, 0},
                      BadLevelCase{"TipReport", 0, 0, kNaN, 1, 14}),
    [](const ::testing::TestParamInfo<BadLevelCase>& i) { return std::string(i.param.name); });

TEST_F(LobRTest, NoResultFragmentsWithoutAComputedR)
{
    one_soil(0, 0.7);  // carries no load: Get_R returns 2
    double tip = -10;
    {
        std::ostringstream out;
        Lob_R lob(md, pl, vc.getr_soil(), vc.getr_text().tip, res, tip, out,
                  tables.for_evaluation());
        EXPECT_EQ(lob.Get_R(), 2);
        double ra = 99;
        EXPECT_EQ(lob.Get_R_A(ra), 1);
        EXPECT_EQ(ra, 0);
    }
    EXPECT_EQ(vc.getr_text().tip.size(), 17u);
    EXPECT_DOUBLE_EQ(res.get_ra(), -456);
}

}  // namespace
