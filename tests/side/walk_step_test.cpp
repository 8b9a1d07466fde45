/*
 * Steps the side walk by hand, one call at a time, and checks what every call returns and what it
 * leaves in walk_state. The state is the only thing carried between calls, so a test either sets
 * up a fresh one for a single step or keeps one through several steps to follow the depth and the
 * stress. Small builders supply a pile, a layer and a soil, with fixed values for whatever a test
 * does not vary. Levels grow upwards: a deeper point has the smaller number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "side/walk_step.h"

// The steps of the side walk, each from a walk state and the column alone.

namespace {

walk_pile pile_of(double tip_top, double tip_bottom, double dz)
{
    walk_pile p;
    p.head = 0;
    p.tip_top = tip_top;
    p.tip_bottom = tip_bottom;
    p.dz = dz;
    p.perimeter = 1.2;
    return p;
}

data_geolvert layer(int nazv, double bottom)
{
    data_geolvert l;
    l.set_nazv_ige(nazv);
    l.set_otm_podoshvi_ige(bottom);
    return l;
}

data_geolchar soil(int nazv, double plotnost1)
{
    data_geolchar g;
    g.set_nazv(nazv);
    g.set_vid_grynta(7);
    g.set_IL(0.3);
    g.set_plotnost1(plotnost1);
    g.set_fi1(20.0);
    g.set_c1(10.0);
    g.set_koef_bok_davl(0.5);
    g.set_gamma_cf(1.0);
    g.set_f("n");
    return g;
}

// Each case is one step_down from a state set by hand. The step ends at the first of three places
// it meets: dz below, the layer's bottom or a tip.
TEST(WalkStep, TheNextElementEndsAtADzALayerBottomOrATip)
{
    struct Case {
        const char* what;
        double level;          // top of the element
        double layer_bottom;
        bool upper_reached;    // an element has ended at the upper tip before
        double tip_top, tip_bottom, dz;
        walk_step::kind_t kind;
        double h;
        // True also when the walk finishes at the lower tip inside a thicker layer (-10.3 in a
        // layer down to -15), and false when the upper tip and the layer's bottom coincide, as the
        // point is still to be walked.
        bool layer_ended;
        // A pile without a point sets both at once, since the one element ending at -10 ends at
        // both tips.
        bool upper_after, done_after;
        double level_after;
        // False although an element was made when the level cannot show the move: 1523.5 less 0.01
        // is 1523.49, which at five digits is 1523.5 again.
        bool lowered;
    } cases[] = {
        {"a full element within the layer", -2, -10, false, -20, -20.3, 1,
         walk_step::element, 1, false, false, false, -3, true},
        {"the element down to the layer's bottom", -2, -2.4, false, -20, -20.3, 1,
         walk_step::element, 0.4, true, false, false, -2.4, true},
        {"the level at the layer's bottom", -2.4, -2.4, false, -20, -20.3, 1,
         walk_step::layer_done, 0, true, false, false, -2.4, false},
        {"a layer of the fill above the start level", -1, 0, false, -20, -20.3, 1,
         walk_step::layer_done, 0, true, false, false, -1, false},
        {"the element down to the upper tip", -9.6, -15, false, -10, -10.3, 1,
         walk_step::element, 0.4, false, true, false, -10, true},
        {"the upper tip exactly a full element below", -9, -15, false, -10, -10.3, 1,
         walk_step::element, 1, false, true, false, -10, true},
        {"the last element, down to the lower tip", -10, -15, true, -10, -10.3, 1,
         walk_step::element, 0.3, true, true, true, -10.3, true},
        {"a pile without a point ends at the upper tip", -9.6, -15, false, -10, -10, 1,
         walk_step::element, 0.4, true, true, true, -10, true},
        {"a tip under the layer's bottom is left to the next layer", -9.6, -9.8, false, -10,
         -10.3, 1, walk_step::element, 0.2, true, false, false, -9.8, true},
        {"the tip at the layer's bottom ends the layer's walk there", -9.6, -10, false, -10,
         -10.3, 1, walk_step::element, 0.4, false, true, false, -10, true},
        // A level of five digits near 10000 m moves by 1 m: a full element
        // of 0.96 m would land, rounded, on the tip and the walk pass it.
        {"a full element whose rounded level lands on the tip", -9999.0, -20000, false, -10000,
         -10001, 0.96, walk_step::element, 1, false, true, false, -10000, true},
        {"the walk starting at the upper tip", -10, -15, false, -10, -10.3, 1,
         walk_step::no_side, 0, false, false, false, -10, false},
        {"an element thinner than the level's last digit", 1523.5, -10, false, -20, -20.3, 0.01,
         walk_step::element, 0.01, false, false, false, 1523.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walk_state s;
        s.otm_tekushaya = c.level;
        s.ige.otm_podoshvi = c.layer_bottom;
        s.verh_dostignut = c.upper_reached;
        const walk_step step = step_down(s, pile_of(c.tip_top, c.tip_bottom, c.dz));
        EXPECT_EQ(step.kind, c.kind);
        // Heights come from differences of levels, such as 10 - 9.6, which binary numbers do not
        // hold exactly.
        EXPECT_NEAR(step.h, c.h, 1e-9);
        // Without a side to walk, the remaining columns of the case mean nothing and are not
        // compared.
        if (c.kind == walk_step::no_side)
            continue;
        EXPECT_EQ(step.layer_ended, c.layer_ended);
        EXPECT_EQ(s.verh_dostignut, c.upper_after);
        EXPECT_EQ(s.zakoncheno, c.done_after);
        EXPECT_NEAR(s.otm_tekushaya, c.level_after, 1e-9);
        EXPECT_EQ(step.lowered, c.lowered);
        if (c.kind == walk_step::element) {
            EXPECT_EQ(step.level_before, c.level);
            // The flag tells whether this element ended at the upper tip or lower: -9.6 to -10
            // with the tip at -10 sets it, -9.6 to -9.8 does not. The 1e-5 absorbs rounding in the
            // level.
            EXPECT_EQ(s.poslednii_u_pyaty, c.level_after <= c.tip_top + 1e-5);
        }
    }
}

// Three elements of 1, 0.4 and 1 m are walked with one state. Depth and stress are taken at the
// middle of an element, so each step adds the lower half of the element before and the upper half
// of its own.
TEST(WalkStep, TheDepthAndTheStressFollowTheElementBefore)
{
    walk_state s;
    s.otm_tekushaya = 0;
    s.ige.otm_podoshvi = -1.4;
    s.ige.plotnost1 = 19;
    s.plotnost_pred = 19;
    s.ige.fi1 = 0;
    s.ige.c1 = 10;
    s.ige.koef_bok_davl = 0.5;
    s.ige.gamma_cf = 0.8;
    const walk_pile p = pile_of(-20, -20.3, 1);

    // The 1 m element gives 10 x 1 x 1.2 = 12 for the plain sum, and 12 x 0.8 = 9.6 for the one
    // with gamma_cf.
    ASSERT_EQ(step_down(s, p).kind, walk_step::element);
    EXPECT_DOUBLE_EQ(s.glybina_sredn, 0.5);
    EXPECT_DOUBLE_EQ(s.szg, 9.5);  // the upper half of the first element
    EXPECT_DOUBLE_EQ(s.tay, 10);   // cohesion alone without friction
    EXPECT_DOUBLE_EQ(s.summa_tay, 10 * 1 * 1.2);
    EXPECT_DOUBLE_EQ(s.summa_tay_cf, 10 * 1 * 1.2 * 0.8);

    // The element to the layer's bottom, and one of a heavier soil below.
    ASSERT_TRUE(step_down(s, p).layer_ended);
    EXPECT_DOUBLE_EQ(s.glybina_sredn, 0.5 + 0.5 + 0.2);
    EXPECT_DOUBLE_EQ(s.szg, 9.5 + 0.5 * 19 + 0.2 * 19);
    // The soil is changed in the state directly, without enter_layer, so the 19 for the half
    // element above must come from what step_down kept.
    s.ige.plotnost1 = 20;
    s.ige.otm_podoshvi = -10;
    ASSERT_EQ(step_down(s, p).kind, walk_step::element);
    EXPECT_NEAR(s.glybina_sredn, 1.2 + 0.2 + 0.5, 1e-12);
    // The lower 0.2 m of the 0.4 m element still weighs 19 and only the new upper half weighs 20:
    // 9.5 + 9.5 + 3.8 + 3.8 + 10 = 36.6.
    EXPECT_NEAR(s.szg, 9.5 + 0.5 * 19 + 0.2 * 19 + 0.2 * 19 + 0.5 * 20, 1e-12);
    EXPECT_EQ(s.h_pred, 1);
}

TEST(WalkStep, ACutOrAFillOfThreeMetresMovesTheLevelDepthsAreCountedFrom)
{
    struct Case {
        const char* what;
        // The flags are arguments, not worked out from the levels, so a case must set them to
        // agree with natural and head.
        bool cut_over, fill_over;
        double natural, head;
        double level, offset;
    } cases[] = {
        {"ground at the head", false, false, 0, 0, 0, 0},
        {"a cut of 4 m", true, false, 4, 0, 0, 3},
        {"a cut of 2 m", false, false, 2, 0, 0, 2},
        {"a fill of 4 m", false, true, -4, 0, -3, 0},
        {"a fill of 1 m", false, false, -1, 0, -1, 0},
        {"a cut of 5 m at the head's level 100", true, false, 105, 100, 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A cut adds its height to the depths, at most 3 m: 105 over a head at 100 gives 3, not 5.
        // A fill lowers the starting level instead, again by at most 3 m: natural ground at -4
        // gives -3.
        const walk_origin o = origin_of_walk(c.cut_over, c.fill_over, c.natural, c.head);
        EXPECT_DOUBLE_EQ(o.level, c.level);
        EXPECT_DOUBLE_EQ(o.depth_offset, c.offset);
    }
}

TEST(WalkStep, TheDepthOfAnElementIsRoundedOnlyWithAnOffset)
{
    walk_state s;
    s.glybina_sredn = 0.123456789;
    double exact = 0;
    // With no offset the depth must come back bit for bit, hence the exact comparison; with one,
    // the return value is rounded and the third argument still receives the full sum.
    EXPECT_EQ(element_depth(s, 0, exact), 0.123456789);
    EXPECT_EQ(exact, 0.123456789);
    EXPECT_DOUBLE_EQ(element_depth(s, 3, exact), 3.1235);
    EXPECT_DOUBLE_EQ(exact, 3.123456789);
}

TEST(WalkStep, EnteringALayerTakesItsSoilRoundedAndSaysWhetherThePileReachesIt)
{
    const std::vector<data_geolvert> column = {layer(1, -4.5), layer(2, -30.123456)};
    walk_pile p = pile_of(-10, -10.3, 1);
    walk_state s;
    ASSERT_TRUE(enter_layer(s, column, soil(1, 19.123456), p));
    EXPECT_TRUE(s.in_layer);
    EXPECT_TRUE(s.any_layer_taken);
    EXPECT_EQ(s.ige.nazv, 1);
    EXPECT_DOUBLE_EQ(s.ige.plotnost1, 19.123);
    // The first element's lower half counts with the soil as given.
    EXPECT_EQ(s.plotnost_pred, 19.123456);
    EXPECT_EQ(s.lowest_entered_bottom, HUGE_VAL);

    // The test moves to the next layer itself; any_layer_taken stays set from the first call,
    // which is why plotnost_pred keeps its 7 here instead of taking the new soil's 20.
    s.layer = 1;
    s.plotnost_pred = 7;
    ASSERT_TRUE(enter_layer(s, column, soil(2, 20), p));
    EXPECT_EQ(s.ige.nazv, 2);
    EXPECT_DOUBLE_EQ(s.ige.otm_podoshvi, -30.123);
    EXPECT_EQ(s.plotnost_pred, 7);  // carried from the element above
    EXPECT_EQ(s.lowest_entered_bottom, -4.5);

    // A lower tip at or above the layer's top: the pile ends above it.
    p.tip_bottom = -4.5;
    walk_state t;
    t.layer = 1;
    t.any_layer_taken = true;
    EXPECT_FALSE(enter_layer(t, column, soil(2, 20), p));
    // A refused layer must not record the bottom of the one above it as entered.
    EXPECT_EQ(t.lowest_entered_bottom, HUGE_VAL);

    // A bottom exactly at the head, 0, still counts as above it, for no part of that layer touches
    // the pile.
    EXPECT_TRUE(layer_above_head(layer(1, 0), p));
    EXPECT_FALSE(layer_above_head(layer(1, -0.01), p));
}

TEST(WalkStep, AnElementComesNearTheTipsWithinDzAndTheRoundingMargin)
{
    struct Case {
        const char* what;
        double level, tip_top, tip_bottom;
        bool near;
    } cases[] = {
        {"far above the tips", -5, -10, -10.3, false},
        {"dz and more than the margin above", -8.9, -10, -10.3, false},
        {"a full element above the upper tip", -9, -10, -10.3, true},
        {"below the upper tip", -10.1, -10, -10.3, true},
        {"a lower tip given above the upper one counts", -5.5, -10, -5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The higher of the two tips decides: from -5.5 one element reaches -6.5, past a lower tip
        // given at -5, although the upper one at -10 is far off.
        EXPECT_EQ(near_tips(pile_of(c.tip_top, c.tip_bottom, 1), c.level), c.near);
    }
}

}  // namespace
