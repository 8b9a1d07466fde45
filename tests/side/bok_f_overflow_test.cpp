// Values near the top of the double range: the products and sums of the walk
// overflow, and the row that would show such a value is refused with the name
// of the value, so that no "inf" is ever shown or kept as a result.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "side/side_fixture.h"

namespace {

using namespace side_testing;

struct Overflow {
    const char* name;
    std::function<void(Soil& upper, misc_data& md)> spoil;
    const char* value;   // the value the message names
    const char* level;   // the level of the refused element, as the message shows it
    size_t rows_before;  // rows of the side table that stay
};

void PrintTo(const Overflow& c, std::ostream* os)
{
    *os << c.name;
}

std::string message(const Overflow& c)
{
    return std::string("ERROR: The ") + c.value +
           " is too large to compute (not a finite number) at level " + c.level +
           "; check the soil characteristics and the coefficients.\n";
}

bool shows_non_finite(const fragment_list& fragments)
{
    for (const std::string& f : fragment_texts(fragments))
        if (f.find("inf") != std::string::npos || f.find("nan") != std::string::npos)
            return true;
    return false;
}

// A driven pile, 0.3 x 0.3 m, from 0 to the tip at -10 m, dz 1 m: a firm
// silty clay down to -5 m and a medium sand under it.
class BokfOverflow : public SideTest, public ::testing::WithParamInterface<Overflow> {
protected:
    BokfOverflow() { pl.set_vid_svai(1); }
};

TEST_P(BokfOverflow, RowThatCannotBeComputedIsRefusedWithTheValueItNames)
{
    const Overflow& c = GetParam();
    Soil upper;
    upper.nazv = 1;
    Soil lower;
    lower.nazv = 2;
    lower.vid_grynta = 3;
    lower.IL = 0;
    lower.fi1 = 30;
    c.spoil(upper, md);
    add_soil(upper);
    add_soil(lower);
    add_layer(1, -5.0);
    add_layer(2, -30.0);

    EXPECT_EQ(run(), 1);
    EXPECT_NE(console.find(message(c)), std::string::npos) << console;
    const std::string tail = "ERROR (EXCEPTION)";
    ASSERT_GE(console.size(), tail.size());
    EXPECT_EQ(console.substr(console.size() - tail.size()), tail);
    // The rows before the refused one stay; it and the closing rule do not.
    EXPECT_EQ(rows().size(), c.rows_before);
    EXPECT_FALSE(ends_with_closing_rule());
    EXPECT_EQ(fragment_texts(bok()).back().back(), '\n');
    EXPECT_FALSE(shows_non_finite(bok()));
    EXPECT_FALSE(shows_non_finite(vc.getr_text().tip));
    // Nothing that could not be computed is kept as a result.
    EXPECT_TRUE(std::isfinite(res.get_nes_spos_svai_snip()));
    EXPECT_TRUE(std::isfinite(res.get_nes_spos_svai_kylon()));
    EXPECT_TRUE(std::isfinite(snip));
    EXPECT_TRUE(std::isfinite(kylon));
}

INSTANTIATE_TEST_SUITE_P(
    Bokf, BokfOverflow,
    ::testing::Values(
        // f*h of the first element times 1e308 is past the range at once.
        Overflow{"gamma_cf", [](Soil& s, misc_data&) { s.gamma_cf = 1e308; },
                 "sum of f*h with gamma_cf", "-1", 0},
        // Each element adds 1e308: the second one's sum is past the range.
        Overflow{"given_f", [](Soil& s, misc_data&) { s.f_text = "1e308"; }, "sum of f*h", "-2",
                 1},
        // The stress at the middles: 0.5e308 at the first element, then one
        // element's weight (1e308) more each metre, past the range at the third.
        Overflow{"unit_weight", [](Soil& s, misc_data&) { s.plotnost1 = 1e308; },
                 "stress of the soil's own weight", "-3", 2},
        // tau is the cohesion; its sum over 1.2 m of perimeter per element.
        Overflow{"cohesion", [](Soil& s, misc_data&) { s.c1 = 1e308; },
                 "side resistance by Coulomb friction", "-2", 1},
        // The coefficients act first at the upper tip level.
        Overflow{"gamma_c", [](Soil&, misc_data& md) { md.set_gamma_c(1e308); },
                 "bearing resistance", "-10", 9},
        Overflow{"gamma_cr", [](Soil&, misc_data& md) { md.set_gamma_cr(1e308); },
                 "bearing resistance", "-10", 9},
        Overflow{"gamma_k", [](Soil&, misc_data& md) { md.set_gamma_k(1e-306); }, "design load",
                 "-10", 9}),
    [](const ::testing::TestParamInfo<Overflow>& i) { return std::string(i.param.name); });

// A bored pile of 2 m diameter (A = 3.14 m2) on silty clay whose Table 7
// holds 1e308 in every cell: R itself is a number, R * A is not. The tip
// block does not show it and the side walk refuses the tip element's row.
TEST_F(SideTest, TipResistanceThatCannotBeComputedIsRefused)
{
    pl.set_vid_svai(2);
    pl.set_razmer1(0);
    pl.set_razmer2(0);
    pl.set_diameter(2.0);
    std::string table;
    for (int i = 0; i < 70; ++i)
        table += "1e308 ";
    write_file("tables/tabl7.txt", table);
    add_soil(Soil());
    add_layer(1, -30.0);

    EXPECT_EQ(run(), 1);
    EXPECT_NE(console.find("ERROR: The tip resistance is too large to compute (not a finite "
                           "number) at level -10; check the soil characteristics and the "
                           "coefficients.\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(rows().size(), 9u);
    EXPECT_FALSE(ends_with_closing_rule());
    EXPECT_FALSE(shows_non_finite(bok()));
    EXPECT_FALSE(shows_non_finite(vc.getr_text().tip));
}

}  // namespace
