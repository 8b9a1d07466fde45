/*
 * Calculates the example site in this process, first on one thread and then repeatedly on three,
 * and compares the results field by field. The boreholes are read once and passed to each run with
 * the same plan, so the runs differ only in the thread count. The process must be inside the
 * site's directory before the boreholes are read, because the list is opened by a relative name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "site/borehole.h"
#include "site/borehole_list.h"
#include "site/site_calc.h"
#include "site/site_fixture.h"
#include "site/site_options.h"
#include "site/site_plan.h"

// The boreholes of a site calculated on several threads at once, in this
// process (so that a ThreadSanitizer build sees every access), sharing the
// site's code tables: every number and message is what one thread gives.

namespace {

using namespace testing_support;

std::vector<std::unique_ptr<site::borehole>> read_site()
{
    std::vector<site::borehole_entry> entries;
    std::string message;
    EXPECT_EQ(site::read_borehole_list("boreholes.csv", entries, message), 0) << message;
    std::vector<std::unique_ptr<site::borehole>> boreholes;
    for (const site::borehole_entry& e : entries) {
        boreholes.push_back(std::make_unique<site::borehole>(e));
        EXPECT_EQ(boreholes.back()->read(), 0);
        // Sharing comes after the borehole's own read(). On the first pass front() is the borehole
        // itself; later ones take the first one's tables.
        boreholes.back()->share_tables_of(*boreholes.front());
    }
    return boreholes;
}

void expect_same(const site::borehole_result& one, const site::borehole_result& many)
{
    // The sizes are asserted before indexing, as a shorter list would be read past its end. A
    // failed ASSERT leaves only this helper, so the caller goes on to the next borehole.
    ASSERT_EQ(one.cells.size(), many.cells.size());
    for (std::size_t c = 0; c < one.cells.size(); ++c) {
        const site::cell_result& a = one.cells[c];
        const site::cell_result& b = many.cells[c];
        EXPECT_EQ(a.ok, b.ok);
        EXPECT_EQ(a.message, b.message);
        EXPECT_EQ(a.reach[0], b.reach[0]);
        EXPECT_EQ(a.reach[1], b.reach[1]);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (std::size_t p = 0; p < a.points.size(); ++p) {
            EXPECT_EQ(a.points[p].level, b.points[p].level);
            EXPECT_EQ(a.points[p].n_snip, b.points[p].n_snip);
            EXPECT_EQ(a.points[p].n_kylon, b.points[p].n_kylon);
            EXPECT_EQ(a.points[p].message, b.points[p].message);
        }
    }
}

TEST(SiteThreads, ManyThreadsCalculateWhatOneCalculates)
{
    ScopedWorkDir dir;
    site_testing::write_example_site("site");
    std::filesystem::current_path("site");
    site::site_options opts;
    std::string message;
    ASSERT_EQ(opts.parse({"--sides", "0.30,0.40", "--load", "700", "--lengths", "4:12:0.25"},
                         message),
              0)
        << message;
    const std::vector<std::unique_ptr<site::borehole>> boreholes = read_site();
    ASSERT_EQ(boreholes.size(), 3u);
    const site::site_plan plan(opts, boreholes.front()->get_input().get_pile());
    std::vector<site::borehole_result> one;
    ASSERT_EQ(site::calculate_site(boreholes, plan, 1, false, one), 0);
    ASSERT_EQ(one.size(), 3u);
    ASSERT_EQ(one[0].cells.size(), 2u);
    // Both ends of the range count: (12 - 4) / 0.25 + 1 = 33 lengths, for each of the two sides.
    EXPECT_EQ(one[0].cells[0].points.size(), 33u);
    EXPECT_TRUE(one[0].ok()) << one[0].message();
    // Thread timing differs from run to run, so several rounds give a race more chances to show.
    for (int round = 0; round < 3; ++round) {
        std::vector<site::borehole_result> many;
        ASSERT_EQ(site::calculate_site(boreholes, plan, 3, false, many), 0);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t b = 0; b < one.size(); ++b)
            expect_same(one[b], many[b]);
    }
}

}  // namespace
