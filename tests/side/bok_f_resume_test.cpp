#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "side/side_fixture.h"
#include "side/walk_point.h"

// A walk that keeps only the last row of the side table leaves the point it
// reached above its tips, and a later walk goes on from that point only when
// it was walked for the same pile and every element above it keeps away from
// the later walk's tips.

namespace {

using namespace side_testing;

class BokfResume : public SideTest {
protected:
    BokfResume()
    {
        two_ige(-4.5, -30.0);
        vc.getr_series().last_row_only = true;
        tips(-10.0, -10.3);
    }

    void tips(double verh, double niz)
    {
        pl.set_otm_podoshvi_verh(verh);
        pl.set_otm_podoshvi_niz(niz);
    }

    // The walk with this point lent to it: its result and what it formed.
    struct outcome {
        int status = 0;
        double snip = 0;
        double kylon = 0;
        std::string console;
        std::string text;
        std::shared_ptr<const walk_point> left;
    };
    outcome walk_from(std::shared_ptr<const walk_point> point)
    {
        vc.getr_text().side.clear();
        vc.getr_series().memo = std::move(point);
        outcome o;
        o.status = run();
        o.snip = snip;
        o.kylon = kylon;
        o.console = console;
        o.text = std::string(vc.getr_text().side.bytes());
        o.left = vc.getr_series().memo;
        return o;
    }
};

TEST_F(BokfResume, AWalkLeavesItsPointAboveTheTipsAndTheNextGoesOnFromIt)
{
    outcome fresh = walk_from(nullptr);
    ASSERT_EQ(fresh.status, 0) << fresh.console;
    ASSERT_TRUE(fresh.left);
    const walk_point& w = *fresh.left;
    EXPECT_EQ(w.state.layer, 1u);  // within the second layer
    EXPECT_EQ(w.state.ige.nazv, 2);
    // The last element above it starts more than dz and the margin above the
    // upper tip; the point itself does not.
    EXPECT_GT(w.state.last_element_top, -10.0 + 1.0);
    EXPECT_LE(w.state.otm_tekushaya, -10.0 + 1.0 + 0.03);
    EXPECT_EQ(w.state.lowest_entered_bottom, -4.5);

    // Only the last row is formed, then the closing rule.
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(ends_with_closing_rule());

    outcome again = walk_from(fresh.left);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.snip, fresh.snip);
    EXPECT_EQ(again.text, fresh.text);

    // Deeper tips go on from the point and leave a deeper one.
    tips(-12.0, -12.3);
    outcome deeper_fresh = walk_from(nullptr);
    outcome deeper = walk_from(fresh.left);
    EXPECT_EQ(deeper.snip, deeper_fresh.snip);
    EXPECT_EQ(deeper.text, deeper_fresh.text);
    ASSERT_TRUE(deeper.left);
    EXPECT_LT(deeper.left->state.otm_tekushaya, w.state.otm_tekushaya);
}

// A point whose sums are changed shows whether a walk went on from it.
TEST_F(BokfResume, APointIsTakenOnlyWhereItFits)
{
    const outcome first = walk_from(nullptr);
    ASSERT_TRUE(first.left);
    walk_point changed = *first.left;
    changed.state.summa_fh_cf += 1000;
    const auto marked = std::make_shared<const walk_point>(changed);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool taken;
    } cases[] = {
        {"the same pile", [] {}, true},
        {"deeper tips", [this] { tips(-14.0, -14.3); }, true},
        // The last element above the point starts dz above the tip, or a
        // little more than dz and the margin for the rounding.
        {"the upper tip within an element of the last one",
         [this, &changed] { tips(changed.state.last_element_top - 0.9, -20.0); }, false},
        {"the upper tip an element and the margin below the last one",
         [this, &changed] { tips(changed.state.last_element_top - 1.1, -20.0); }, true},
        {"tips above the point", [this] { tips(-6.0, -6.3); }, false},
        {"a lower tip above the upper one, near the point",
         [this, &changed] { tips(-15.0, changed.state.last_element_top - 0.9); }, false},
        {"another dz", [this] { md.set_dz(0.5); }, false},
        {"another head level", [this] { pl.set_otm_y_golovi_svai(-0.5); }, false},
        {"another natural level", [this] { pl.set_otm_prirodnaya(1.0); }, false},
        {"another section", [this] { pl.set_razmer1(0.4); }, false},
        {"another pile kind", [this] { pl.set_vid_svai(6); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips(-10.0, -10.3);
        md.set_dz(1.0);
        levels(0, 0, -10.0, -10.3);
        pl.set_razmer1(0.3);
        pl.set_vid_svai(5);
        c.change();
        const outcome plain = walk_from(nullptr);
        const outcome from_marked = walk_from(marked);
        EXPECT_EQ(from_marked.snip != plain.snip, c.taken)
            << plain.snip << " " << from_marked.snip << "\n" << plain.console;
        EXPECT_EQ(from_marked.console, plain.console);
    }
}

// The sweep goes on from each level's point to the next level: a member of
// the walk that a point lost would show in a later level of the chain.
TEST_F(BokfResume, AChainOfWalksEachFromThePointBeforeGivesWhatFreshWalksGive)
{
    struct Case {
        const char* what;
        double prirodnaya;  // natural ground, with the head at 0
        bool layer_above_head;
    } cases[] = {
        {"natural ground at the head", 0, false},
        {"a cut of 4 m", 4.0, false},
        {"a cut of 2 m", 2.0, false},
        {"a fill of 4 m", -4.0, false},
        {"a fill of 1 m", -1.0, false},
        {"a layer above the head", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vc.getr_soil().getr_vec_geolvert().clear();
        if (c.layer_above_head)
            add_layer(1, 2.0);
        add_layer(1, -4.5);
        add_layer(2, -30.0);
        md.set_dz(0.37);
        std::shared_ptr<const walk_point> point;
        int resumed = 0;
        for (double tip = -8.0; tip > -20.0; tip -= 0.65) {
            levels(0, c.prirodnaya, tip, tip - 0.3);
            const outcome fresh = walk_from(nullptr);
            levels(0, c.prirodnaya, tip, tip - 0.3);
            const outcome chained = walk_from(point);
            ASSERT_EQ(fresh.status, 0) << fresh.console;
            EXPECT_EQ(chained.snip, fresh.snip) << tip;
            EXPECT_EQ(chained.kylon, fresh.kylon) << tip;
            EXPECT_EQ(chained.text, fresh.text) << tip;
            EXPECT_EQ(chained.console, fresh.console) << tip;
            ASSERT_TRUE(chained.left);
            resumed += chained.left != point && point != nullptr;
            point = chained.left;
        }
        EXPECT_GT(resumed, 10);
    }
}

TEST_F(BokfResume, ALowerTipAboveALayerBottomTheWalkEnteredIsNotTakenFromThePoint)
{
    // The point stands in the second layer: a lower tip at the first layer's
    // bottom ends the pile above the second, which the point cannot know.
    outcome first = walk_from(nullptr);
    ASSERT_TRUE(first.left);
    walk_point changed = *first.left;
    changed.state.summa_fh_cf += 1000;
    changed.state.last_element_top = 50;  // far above any tip
    tips(-15.0, -4.5);
    const outcome plain = walk_from(nullptr);
    const outcome from_marked = walk_from(std::make_shared<const walk_point>(changed));
    EXPECT_EQ(from_marked.status, plain.status);
    EXPECT_EQ(from_marked.snip, plain.snip);
    EXPECT_EQ(from_marked.console, plain.console);
}

TEST_F(BokfResume, TheWarningsAboutLayersAboveTheHeadAreGivenAgain)
{
    vc.getr_soil().getr_vec_geolvert().clear();
    add_layer(1, 2.0);  // above the head at 0
    add_layer(1, -4.5);
    add_layer(2, -30.0);
    const outcome first = walk_from(nullptr);
    ASSERT_EQ(first.status, 0) << first.console;
    ASSERT_TRUE(first.left);
    EXPECT_EQ(first.left->state.layers_above_head, 1);
    const outcome again = walk_from(first.left);
    EXPECT_EQ(again.console, first.console);
    EXPECT_EQ(again.console, "WARNING: The pile bottom level is higher than IGE bottom level.\n");
    EXPECT_EQ(again.text, first.text);
}

TEST_F(BokfResume, AWholeTableWalkNeitherTakesNorLeavesAPoint)
{
    const outcome first = walk_from(nullptr);
    ASSERT_TRUE(first.left);
    walk_point changed = *first.left;
    changed.state.summa_fh_cf += 1000;
    vc.getr_series().last_row_only = false;
    const outcome plain = walk_from(nullptr);
    EXPECT_FALSE(plain.left);
    const outcome from_marked = walk_from(std::make_shared<const walk_point>(changed));
    EXPECT_EQ(from_marked.snip, plain.snip);
    EXPECT_EQ(from_marked.text, plain.text);
    EXPECT_GT(rows().size(), 10u);
}

}  // namespace
