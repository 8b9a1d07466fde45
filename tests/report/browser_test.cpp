/*
 * Opens the report page of each shipped case in Chromium and checks it on screen, through the
 * dumped DOM and a screenshot, and on paper, through a printed PDF. Both tests take the same path:
 * find the browser or skip, set up a work directory, copy the case into it, have the report
 * program write the page, then start the browser on that page. The expected number of elements
 * comes from the program's own text report, so no count per case is kept here. Printed sizes come
 * back from scan_pdf.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "report/pdf_scan.h"
#include "report/png_pixels.h"
#include "report/report_fixture.h"
#include "support/browser.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

class ReportInBrowser : public ::testing::TestWithParam<std::string> {};

TEST_P(ReportInBrowser, ThePageLoadsCleanlyWithEveryElement)
{
    const std::string chromium = find_chromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium not found (install the Debian package chromium, or name it "
                        "in KESTROLAN_CHROMIUM): the page is not checked in a browser";
    ScopedWorkDir tmp;
    copy_shipped(GetParam(), "work");
    CliResult made = run_report_cli({"-C", "work", "--html", "page.html", "--text", "r.txt"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::size_t elements = side_rows(read_file("r.txt")).size();
    // With zero rows the count comparisons below would also hold for a page that shows no
    // elements.
    ASSERT_GT(elements, 0u);
    const std::string page = (fs::current_path() / "page.html").string();

    CliResult dom = run_browser(chromium, (fs::current_path() / "profile1").string(),
                                {"--dump-dom"}, page);
    ASSERT_EQ(dom.status, 0) << dom.err;
    // Chromium marks messages of the page's own console with ":CONSOLE" on stderr, so a single
    // such message fails the test.
    for (const std::string& line : lines_of(dom.err))
        EXPECT_EQ(line.find(":CONSOLE"), std::string::npos) << line;
    EXPECT_NE(dom.out.find("page-check: ok"), std::string::npos)
        << dom.out.substr(0, 2000);
    EXPECT_EQ(count_of(dom.out, "<tr data-element="), elements);
    // The closing quote is part of the searched text, so "f" does not also count a longer series
    // name that begins with f.
    for (const char* series : {"f", "tau", "side_snip", "side_coulomb"})
        EXPECT_EQ(count_of(dom.out, "data-series=\"" + std::string(series) + "\""), elements)
            << series;
    EXPECT_EQ(count_of(dom.out, "data-mark="), 3u);

    CliResult shot = run_browser(chromium, (fs::current_path() / "profile2").string(),
                                 {"--window-size=1280,1600", "--screenshot=" +
                                  (fs::current_path() / "shot.png").string()},
                                 page);
    ASSERT_EQ(shot.status, 0) << shot.err;
    expect_page_in_screenshot(read_file("shot.png"), 1280);
}

// Printed on A4 (the page asks for landscape and 10 mm margins), the figure
// spans the printable width and none of its text is smaller than 7 pt.
TEST_P(ReportInBrowser, ThePrintedFigureFillsTheWidthInReadableText)
{
    const std::string chromium = find_chromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium not found (install the Debian package chromium, or name it "
                        "in KESTROLAN_CHROMIUM): the printed page is not checked";
    ScopedWorkDir tmp;
    copy_shipped(GetParam(), "work");
    CliResult made = run_report_cli({"-C", "work", "--html", "page.html"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string pdf_path = (fs::current_path() / "page.pdf").string();
    CliResult printed = run_browser(chromium, (fs::current_path() / "profile").string(),
                                    {"--no-pdf-header-footer", "--print-to-pdf=" + pdf_path},
                                    (fs::current_path() / "page.html").string());
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<pdf_page> pages;
    std::string message;
    // The text is compared exactly with the one scan_pdf sets, so both must change together or the
    // skip turns into a failure.
    if (!scan_pdf(read_file("page.pdf"), pages, message)) {
        if (message == "built without zlib")
            GTEST_SKIP() << "built without zlib: the printed page cannot be read";
        FAIL() << message;
    }
    const pdf_page* figure = nullptr;
    for (const pdf_page& p : pages)
        if (p.figure_found && !figure)
            figure = &p;
    ASSERT_NE(figure, nullptr) << "no figure on any of the " << pages.size() << " pages";
    // PDF lengths are in points, 72 to the inch: 297 mm is about 841.9 pt, and less two margins of
    // 10 mm about 785.2 pt stay printable, so the figure must span at least about 769.5 pt.
    const double mm = 72 / 25.4;
    EXPECT_NEAR(figure->width, 297 * mm, 1.0) << "A4 landscape";
    EXPECT_NEAR(figure->height, 210 * mm, 1.0) << "A4 landscape";
    const double printable = figure->width - 2 * 10 * mm;
    EXPECT_GE(figure->x1 - figure->x0, 0.98 * printable);
    EXPECT_LE(figure->x1 - figure->x0, printable + 1);
    std::size_t inside = 0;
    double smallest = 1e9;
    // A run counts as the figure's when its starting point lies in the figure's box, with 1 pt of
    // slack on each side.
    for (const pdf_page::text_run& t : figure->texts) {
        if (t.x < figure->x0 - 1 || t.x > figure->x1 + 1 || t.y < figure->y0 - 1 ||
            t.y > figure->y1 + 1)
            continue;
        ++inside;
        smallest = std::min(smallest, t.size);
    }
    // Needed before the size check: with no run inside, smallest would still be 1e9 and pass.
    EXPECT_GT(inside, 20u) << "the figure's text was not found";
    EXPECT_GE(smallest, 7.0 - 0.01) << "pt";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportInBrowser, ::testing::ValuesIn(shipped_dirs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return case_name(info.param);
                         });

}  // namespace
