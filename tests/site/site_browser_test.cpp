/*
 * Writes the site page with kestrolan-site and opens it in a real Chromium, once to dump the
 * document after its scripts have run and once to take a screenshot. The counts are made on the
 * dumped document, so they show what the browser built and not just what was written. Without a
 * browser the test is skipped.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "report/png_pixels.h"
#include "report/report_fixture.h"
#include "site/site_fixture.h"
#include "support/browser.h"

namespace {

using namespace testing_support;
using namespace site_testing;
using report_testing::count_of;
namespace fs = std::filesystem;

TEST(SiteInBrowser, ThePageLoadsWithTheMatrixThePlanAndTheCurves)
{
    const std::string chromium = find_chromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium not found (install the Debian package chromium, or name it "
                        "in KESTROLAN_CHROMIUM): the page is not checked in a browser";
    ScopedWorkDir tmp;
    write_example_site("site");
    // A fourth borehole without a column: the page names the failure at its top.
    write_file("site/boreholes.csv", read_file("site/boreholes.csv") +
                                         "BH-4,boreholes/bh4.txt,150.00,,40.0,20.0\n");
    CliResult made = run_site_cli({"-C", "site", "--sides", "0.30,0.35", "--load", "900",
                                   "--lengths", "4:16:0.5", "--html", "page.html"});
    // One failed borehole makes the status 1, yet the page must still be written for the other
    // three.
    ASSERT_EQ(made.status, 1) << made.err;
    const std::string page = (fs::current_path() / "page.html").string();

    // Each browser run gets a profile directory of its own inside the work directory, so the
    // second starts without anything left by the first.
    CliResult dom = run_browser(chromium, (fs::current_path() / "profile1").string(),
                                {"--dump-dom"}, page);
    ASSERT_EQ(dom.status, 0) << dom.err;
    // Chromium logs page console messages to its error stream with this mark; a script error would
    // show up here.
    for (const std::string& line : lines_of(dom.err))
        EXPECT_EQ(line.find(":CONSOLE"), std::string::npos) << line;
    EXPECT_NE(dom.out.find("page-check: ok"), std::string::npos) << dom.out.substr(0, 2000);
    // The class attribute is left open in the search so that cells with further classes count as
    // well.
    EXPECT_EQ(count_of(dom.out, "<td class=\"cell"), 6u);  // 3 boreholes x 2 sections
    EXPECT_EQ(count_of(dom.out, " data-cell="), 8u);      // and the failed one's two
    EXPECT_EQ(count_of(dom.out, "data-plan="), 1u);
    // The failed borehole is drawn too: its row gives x and y, and the plan needs no calculation.
    EXPECT_EQ(count_of(dom.out, "<g data-borehole="), 4u);
    EXPECT_EQ(count_of(dom.out, "data-curves="), 1u);
    EXPECT_EQ(count_of(dom.out, "<g data-curve="), 4u);
    EXPECT_EQ(count_of(dom.out, "data-governing="), 1u);
    EXPECT_EQ(count_of(dom.out, "data-load-line="), 1u);
    EXPECT_NE(dom.out.find("data-failures=\"1\""), std::string::npos);
    // The failures must come before the matrix, where a reader meets them first.
    EXPECT_LT(dom.out.find("data-failures="), dom.out.find("<table class=\"matrix\""));

    CliResult shot = run_browser(chromium, (fs::current_path() / "profile2").string(),
                                 {"--window-size=1280,1600",
                                  "--screenshot=" + (fs::current_path() / "shot.png").string()},
                                 page);
    ASSERT_EQ(shot.status, 0) << shot.err;
    report_testing::expect_page_in_screenshot(read_file("shot.png"));
}

}  // namespace
