/*
 * Compares the figure on the HTML page with the JSON data written by the same run. One suite
 * recomputes the plotted values from the elements, soils and inputs; the other checks the geometry
 * of grid lines, labels and layer boundaries. Each test copies an example into a scratch
 * directory, may change its input, runs the report once for both outputs and then reads the page
 * with regular expressions. Those expressions depend on how the page writes its tags, so a change
 * of attribute order or class names shows up here as missing elements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "report/json_reader.h"
#include "report/report_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

// The plotted values of one series of the page, element by element.
std::vector<double> plotted(const std::string& html, const std::string& series)
{
    std::vector<double> out;
    // The three attributes must follow each other in exactly this order, and the series name goes
    // into the pattern unescaped, so it must hold no regex characters.
    std::regex point("data-series=\"" + series + "\" data-element=\"[0-9]+\" data-value=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), point);
         it != std::sregex_iterator(); ++it)
        out.push_back(std::strtod((*it)[1].str().c_str(), nullptr));
    return out;
}

struct figure_case {
    std::string name;
    std::string shipped;
    std::function<void()> edit;  // run in the working directory
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing case would not be shown by its name.
void PrintTo(const figure_case& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<figure_case> figure_cases()
{
    std::vector<figure_case> cases;
    for (const std::string& d : shipped_dirs())
        cases.push_back({case_name(d), d, [] {}});
    // gamma_cf below 1 in one layer, and coefficients of 0.9 and 0.8: the
    // Coulomb curve takes gamma_cf as Fd does, and neither curve takes
    // gamma_c or gamma_cR.
    cases.push_back({"gamma_cf_and_coefficients", ".", [] {
                         std::string soils = read_file("dan/geolch1.txt");
                         // replace_first returns the text unchanged when nothing matches, so the
                         // spacing here must be that of the shipped soil file or the case runs
                         // with unedited layers.
                         write_file("dan/geolch1.txt",
                                    replace_first(soils, "0.0    0.50   1.0", "0.0    0.50   0.8"));
                         std::string inp = read_file("dan/inpdata.txt");
                         inp = replace_first(inp, "<1.0>", "<0.9>");
                         // The first call has already turned the first "<1.0>" into "<0.9>", so
                         // the same search now reaches the next one.
                         inp = replace_first(inp, "<1.0>", "<0.8>");
                         write_file("dan/inpdata.txt", inp);
                     }});
    return cases;
}

class ReportFigureBasis : public ::testing::TestWithParam<figure_case> {};

TEST_P(ReportFigureBasis, TheCurvesAreTheCalculationsAndEndAtTheSideTermsOfFd)
{
    ScopedWorkDir tmp;
    copy_shipped(GetParam().shipped, "work");
    fs::current_path("work");
    GetParam().edit();
    fs::current_path("..");
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j;
    std::string message;
    ASSERT_TRUE(read_json(read_file("r.json"), j, message)) << message;
    const std::string html = read_file("r.html");

    // The pointers lead into j, which must stay alive and unchanged while they are used. Looking
    // up by a double works because both sides are read from the same IGE number.
    std::map<double, const json_value*> soil_of;
    for (const json_value& s : j.at("soils").items)
        soil_of[s.at("ige").number] = &s;
    const std::vector<json_value>& elements = j.at("elements").items;
    const std::vector<double> f = plotted(html, "f");
    ASSERT_EQ(f.size(), elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const json_value& soil = *soil_of.at(elements[i].at("ige").number);
        // The expected f starts from the element's table value. An f given for the soil replaces
        // it outright; otherwise dense sand of a kind other than 7 takes a factor of 1.3, so 40
        // becomes 52.
        double expected = elements[i].at("f").number;
        if (!soil.at("f").is_null())
            expected = soil.at("f").number;
        else if (soil.at("dense_sand").number == 1 && soil.at("soil_kind").number != 7)
            expected *= 1.3;
        EXPECT_NEAR(f[i], expected, 0.0015) << "element " << i + 1;
        // f times h is the table's f*h wherever the element is not too thin for its digits.
        if (elements[i].at("h").number >= 0.1) {
            // The allowance grows with the product, since a rounding error in f is multiplied by
            // h: at fh 50 it is 0.002 + 0.005 = 0.007.
            EXPECT_NEAR(f[i] * elements[i].at("h").number, elements[i].at("fh").number,
                        0.002 + 1e-4 * elements[i].at("fh").number)
                << "element " << i + 1;
        }
    }

    const json_value& in = j.at("inputs");
    const double gamma_c = in.at("gamma_c").number;
    const double gamma_cr = in.at("gamma_cr").number;
    const double ra = elements.back().at("tip_ra").number;
    const json_value& result = j.at("result");
    // Fd is gamma_c * (gamma_cr * ra + side), so the side sum is recovered by dividing and
    // subtracting, and the allowance scales in the same way. With both coefficients at 1 it is
    // 0.005 + 0.005 + 0.006 = 0.016.
    const double tolerance = 0.005 / gamma_c + 0.005 * gamma_cr + 0.006;
    const std::vector<double> snip = plotted(html, "side_snip");
    const std::vector<double> coulomb = plotted(html, "side_coulomb");
    ASSERT_EQ(snip.size(), elements.size());
    ASSERT_EQ(coulomb.size(), elements.size());
    // The last plotted point is compared because the curve accumulates downwards and holds the
    // full side sum only at the tip.
    EXPECT_NEAR(snip.back(), result.at("fd_snip").number / gamma_c - gamma_cr * ra, tolerance);
    EXPECT_NEAR(coulomb.back(), result.at("fd_coulomb").number / gamma_c - gamma_cr * ra,
                tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportFigureBasis, ::testing::ValuesIn(figure_cases()),
                         [](const ::testing::TestParamInfo<figure_case>& info) {
                             // GoogleTest accepts only unique names of letters, digits and
                             // underscores, which is why case_name replaces other characters.
                             return info.param.name;
                         });

}  // namespace

namespace {

double attribute(const std::string& element, const std::string& name)
{
    std::smatch m;
    // The leading space and the "=" pin the whole name: asking for "x" matches neither "x1" nor
    // "data-x". A missing attribute gives NAN, which equals nothing.
    std::regex re(" " + name + "=\"([-0-9.]+)\"");
    return std::regex_search(element, m, re) ? std::strtod(m[1].str().c_str(), nullptr) : NAN;
}

// The elements of one class in the page's figure, each as its whole tag.
std::vector<std::string> elements_of(const std::string& html, const std::string& tag,
                                     const std::string& cls)
{
    std::vector<std::string> out;
    // The optional tail takes in the text and the closing tag when no other tag is nested inside;
    // a rect or line without content matches by its opening tag alone.
    std::regex re("<" + tag + " [^>]*class=\"" + cls + "\"[^>]*>(?:[^<]*</" + tag + ">)?");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
         ++it)
        out.push_back(it->str());
    return out;
}

struct layout_case {
    std::string name;
    std::string shipped;
    // Written over dan/geolvert.txt after the copy and before the run.
    std::string column;  // a column file instead of the shipped one, or ""
};

void PrintTo(const layout_case& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<layout_case> layout_cases()
{
    std::vector<layout_case> cases;
    for (const std::string& d : shipped_dirs())
        cases.push_back({case_name(d), d, ""});
    // Labels centred on whole metres (147, 143) and a layer of 0.3 m.
    cases.push_back({"labels_on_whole_metres", ".", "{\n1 144.0\n2 142.0\n3 141.7\n3 130.0\n}\n"});
    return cases;
}

class ReportFigureLayout : public ::testing::TestWithParam<layout_case> {};

TEST_P(ReportFigureLayout, GridLinesMissTheLabelsAndLayerBoundariesCrossBothPlots)
{
    ScopedWorkDir tmp;
    copy_shipped(GetParam().shipped, "work");
    if (!GetParam().column.empty())
        write_file("work/dan/geolvert.txt", GetParam().column);
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = read_file("r.html");
    json_value j;
    std::string message;
    ASSERT_TRUE(read_json(read_file("r.json"), j, message)) << message;

    // The plots are the frames right of the soil column, which is the first.
    std::vector<std::string> frames = elements_of(html, "rect", "frame");
    // The frames are used by index below, so their number and their order on the page both matter.
    ASSERT_EQ(frames.size(), 3u);
    const double plots_left = attribute(frames[1], "x");
    const double plots_right = attribute(frames[2], "x") + attribute(frames[2], "width");

    std::vector<std::string> labels = elements_of(html, "text", "layer-label");
    std::vector<std::string> grid = elements_of(html, "line", "grid");
    ASSERT_FALSE(labels.empty());
    ASSERT_FALSE(grid.empty());
    for (const std::string& label : labels) {
        const double x = attribute(label, "x"), y = attribute(label, "y");
        // Subtracting 8 removes the ">" and the seven characters of "</text>", so "...>abc</text>"
        // leaves 3. The count is in bytes, which can only make a label with multibyte characters
        // wider than it is.
        const std::size_t chars = label.size() - label.find('>') - 8;
        // The text is taken to start at x and run right; three characters reach 0.65 * 11 * 3 =
        // 21.45 units.
        const double right = x + 0.65 * 11 * chars;  // wider than any 11-unit glyph run
        for (const std::string& g : grid) {
            const double gy = attribute(g, "y1");
            if (attribute(g, "y2") != gy)
                continue;  // a vertical line of a value axis
            const double gx1 = std::min(attribute(g, "x1"), attribute(g, "x2"));
            const double gx2 = std::max(attribute(g, "x1"), attribute(g, "x2"));
            // In SVG y grows downwards and is the text's baseline here, so a label at y 100
            // occupies 89 to 103.5, ends excluded.
            const bool across_text = gy > y - 11 && gy < y + 3.5;
            // A line strikes a label only if it overlaps in both directions; one that stops beside
            // the text may share its height.
            const bool along_text = gx1 < right && gx2 > x;
            EXPECT_FALSE(across_text && along_text) << g << " strikes " << label;
        }
    }

    std::vector<std::string> boundaries = elements_of(html, "line", "layer-boundary");
    const double lower = j.at("inputs").at("lower_tip_level").number;
    for (const json_value& layer : j.at("column").items) {
        const double bottom = layer.at("bottom").number;
        if (bottom <= lower)
            continue;  // drawn only while the figure's axis reaches it
        bool drawn = false;
        // One single line must span from the left edge of the first plot to the right edge of the
        // second; two shorter pieces do not count. The level is compared exactly, so the page and
        // the data must write the same number.
        for (const std::string& b : boundaries)
            drawn = drawn || (attribute(b, "data-bottom") == bottom &&
                              std::min(attribute(b, "x1"), attribute(b, "x2")) <= plots_left &&
                              std::max(attribute(b, "x1"), attribute(b, "x2")) >= plots_right);
        EXPECT_TRUE(drawn) << "no boundary across both plots at " << bottom;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportFigureLayout, ::testing::ValuesIn(layout_cases()),
                         [](const ::testing::TestParamInfo<layout_case>& info) {
                             return info.param.name;
                         });

}  // namespace
