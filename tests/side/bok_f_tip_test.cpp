// The side calculator with the real tip calculators: which elements call
// them, what comes back into the rows, and their failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "side/side_fixture.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

using namespace side_testing;

const char* const kDrivenBlockHead = "Вид сваи - забивная.";

size_t count_of(const fragment_list& list, const std::string& what)
{
    size_t n = 0;
    for (const std::string& s : fragment_texts(list))
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
    return n;
}

class BokfTip : public SideTest {
protected:
    BokfTip()
    {
        pl.set_vid_svai(1);  // driven, 0.3 x 0.3 m: A = 0.09 m2
    }

    // An upper layer down to `bottom` and a lower one to -30 m.
    void two_layers(const Soil& upper, const Soil& lower, double bottom)
    {
        add_soil(upper);
        add_soil(lower);
        add_layer(upper.nazv, bottom);
        add_layer(lower.nazv, -30.0);
    }

    static Soil sand(int nazv)
    {
        Soil s;
        s.nazv = nazv;
        s.vid_grynta = 3;  // medium sand
        s.IL = 0;
        s.fi1 = 30;
        return s;
    }

    static Soil clay(int nazv, double IL)
    {
        Soil s;
        s.nazv = nazv;
        s.IL = IL;
        return s;
    }

    fragment_list& lob() { return vc.getr_text().tip; }
};

TEST_F(BokfTip, EveryElementFromTheUpperTipLevelDownCallsTheTipCalculator)
{
    levels(0, 0, -10.0, -10.3);
    two_layers(clay(1, 0.3), sand(2), -4.5);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 12u);
    // A point shorter than dz: two tip evaluations, two tip blocks.
    EXPECT_EQ(count_of(lob(), kDrivenBlockHead), 2u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(r[i].at(18), 0) << i;
    // Medium sand 10 m below the natural surface: R = 4000 kPa, R*A = 360 kN.
    EXPECT_DOUBLE_EQ(r[10].at(18), 360.0);
    EXPECT_GT(r[11].at(18), 360.0);
    EXPECT_NEAR(r[11].at(18), res.get_ra(), 0.005);
    // Fd by SNiP = gamma_c * (gamma_cR * R*A + u * sum of gamma_cf * f * h).
    EXPECT_NEAR(r[11].at(19), res.get_ra() + r[11].at(11), 0.01);
    EXPECT_NEAR(snip, res.get_ra() + r[11].at(11), 0.01);
    EXPECT_DOUBLE_EQ(res.get_nes_spos_svai_snip(), snip);
    EXPECT_TRUE(ends_with_closing_rule());
}

TEST_F(BokfTip, TipOnAFirmLayerUnderASoftOneTakesTheFirmLayersResistance)
{
    // The tip stands on the bottom of a soft clay (IL 0.8): it rests on the
    // sand below, which carries it.
    levels(0, 0, -10.0, -10.0);
    two_layers(clay(1, 0.8), sand(2), -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r.back().ige(), 1);  // the element is the clay's
    EXPECT_EQ(count_of(lob(), kDrivenBlockHead), 1u);
    EXPECT_DOUBLE_EQ(r.back().at(18), 360.0);
}

TEST_F(BokfTip, TipOnASoftLayerUnderAFirmOneHasNoTipResistance)
{
    levels(0, 0, -10.0, -10.0);
    two_layers(clay(1, 0.3), clay(2, 0.8), -10.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_TRUE(lob().empty());  // no tip calculator called
    EXPECT_EQ(r.back().at(18), 0);
    EXPECT_NEAR(r.back().at(19), r.back().at(11), 0.01);  // the side alone
    EXPECT_GT(snip, 0);
}

TEST_F(BokfTip, TipSoilOfIlSixTenthsIsLeftToTheTipCalculatorAboveItIsNot)
{
    // IL 0.6 is handed to the tip calculator, which finds no bearing: its
    // block is written and the tip term is 0; the walk goes on.
    levels(0, 0, -10.0, -10.0);
    add_soil(clay(1, 0.6));
    add_layer(1, -20.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(count_of(lob(), kDrivenBlockHead), 1u);
    EXPECT_EQ(rows().back().at(18), 0);
    EXPECT_TRUE(ends_with_closing_rule());

    // IL 0.61: no call at all, nothing in the tip list.
    lob().clear();
    bok().clear();
    vc.getr_soil().getr_vec_geolchar()[0].set_IL(0.61);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_TRUE(lob().empty());
    EXPECT_EQ(rows().back().at(18), 0);
    EXPECT_GT(snip, 0);
}

TEST_F(BokfTip, DrivenTipFailureFailsTheCalculationWithoutTheClosingRule)
{
    // Soil kind 2 has no column of Table 1; its side friction is given.
    Soil tip = sand(2);
    tip.vid_grynta = 2;
    tip.f_text = "20";
    levels(0, 0, -10.0, -10.0);
    two_layers(clay(1, 0.3), tip, -9.5);
    EXPECT_EQ(run(), 1);
    EXPECT_NE(console.find("ERROR: There are no such soil type.\n"), std::string::npos) << console;
    const std::string tail = "ERROR (EXCEPTION)";
    ASSERT_GE(console.size(), tail.size());
    EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
    // The rows above the tip stay; the tip element's row and the rule do not.
    std::vector<Row> r = rows();
    EXPECT_EQ(r.size(), 10u);  // 9 full elements and the 0.5 m to the layer bottom
    EXPECT_FALSE(ends_with_closing_rule());
    EXPECT_EQ(fragment_texts(bok()).back().back(), '\n');
}

class BokfBoredTip : public BokfTip {
protected:
    BokfBoredTip()
    {
        pl.set_vid_svai(2);
        pl.set_razmer1(0);
        pl.set_razmer2(0);
        pl.set_diameter(0.6);
    }
};

TEST_F(BokfBoredTip, TipTermIsTheBoredCalculatorsRA)
{
    levels(0, 0, -10.0, -10.0);
    two_layers(clay(1, 0.3), sand(2), -5.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 10u);
    EXPECT_GT(res.get_ra(), 0);
    EXPECT_NEAR(r.back().at(18), res.get_ra(), 0.005);
    EXPECT_NEAR(snip, res.get_ra() + r.back().at(11), 0.01);
    EXPECT_FALSE(lob().empty());
}

TEST_F(BokfBoredTip, SoftTipSoilGivesNoTipTermAndTheWalkGoesOn)
{
    levels(0, 0, -10.0, -10.0);
    add_soil(clay(1, 0.6));
    add_layer(1, -20.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(rows().back().at(18), 0);
    EXPECT_TRUE(ends_with_closing_rule());
}

TEST_F(BokfBoredTip, FailureOfTheBoredCalculatorFailsTheCalculation)
{
    std::filesystem::remove("tables/tabl6.txt");
    levels(0, 0, -10.0, -10.0);
    two_layers(clay(1, 0.3), sand(2), -5.0);
    EXPECT_EQ(run(), 1);
    const std::string tail = "ERROR in lob_R_byr constructor\nERROR (EXCEPTION)";
    ASSERT_GE(console.size(), tail.size()) << console;
    EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
    EXPECT_EQ(rows().size(), 9u);
    EXPECT_FALSE(ends_with_closing_rule());
}

}  // namespace
