/*
 * Assembles the site page as one string: heading, failures, summary, matrix, figures and a small
 * script that checks the page. One colour scale and one chosen section are worked out first and
 * passed down, so the matrix and the plan colour by the same scale and both figures show the same
 * section. The body carries the expected numbers of cells, plan marks and curves, which the script
 * compares with the elements it finds. Markup and those counts must therefore change together.
 */
#include "site/site_html.h"

#include "app/version.h"
#include "report/text_escape.h"
#include "site/curve_figure.h"
#include "site/plan_figure.h"
#include "site/site_colour.h"
#include "site/site_console.h"
#include "sweep/sweep_text.h"

namespace site {

namespace {

using report::html_text;
using sweep::fixed_text;

// The class names here are the ones the functions below write into the markup, so a rename has to
// be made in both places. The text goes into the page unescaped and must not contain a closing
// style tag. Messages keep their own line breaks through pre-wrap.
const char* const kStyle = R"CSS(
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; color: #1d232b;
       margin: 24px auto; max-width: 1200px; padding: 0 16px; font-size: 14px; line-height: 1.4; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 17px; margin: 28px 0 8px; border-bottom: 1px solid #c9d0d8; padding-bottom: 3px; }
.sub { color: #5b6570; margin: 0 0 16px; }
.messages { border-left: 5px solid #c0392b; background: #fde4e1; padding: 8px 14px; margin: 12px 0; }
.messages h2 { border: 0; margin: 0 0 4px; font-size: 15px; }
.messages li { white-space: pre-wrap; }
ul.summary { padding-left: 20px; }
table.matrix { border-collapse: collapse; }
table.matrix th, table.matrix td { border: 1px solid #c9d0d8; padding: 4px 10px; }
table.matrix td.cell { text-align: right; font-variant-numeric: tabular-nums; min-width: 110px; }
table.matrix td.cell .other { display: block; color: #3c4249; font-size: 11px; }
table.matrix td.failed { color: #7a1f15; text-align: left; font-size: 12px; max-width: 320px; }
table.matrix td.unreached { color: #fff; }
.legend-bar { display: inline-block; width: 220px; height: 12px; vertical-align: middle;
              background: linear-gradient(to right, hsl(130,60%,72%), hsl(65,60%,72%), hsl(0,60%,72%)); }
.figures { display: flex; flex-wrap: wrap; gap: 16px; }
svg.figure { width: 100%; height: auto; border: 1px solid #c9d0d8; background: #fff; }
svg.plan { max-width: 640px; }
svg.curves { max-width: 760px; }
svg .frame { fill: none; stroke: #7d8791; stroke-width: 1; }
svg .tick, svg .axis { font-size: 11px; fill: #5b6570; }
svg .legend, svg .note, svg .mark-label { font-size: 11px; fill: #1d232b; }
#page-check { color: #5b6570; font-size: 11px; }
@media print { body { margin: 0; max-width: none; font-size: 11px; } @page { size: A4; margin: 12mm; }
  h2 { break-after: avoid; } svg.figure { break-inside: avoid; } #page-check { display: none; } }
)CSS";

// Checks in the browser that every part of the page is there: one matrix cell
// per borehole and section, the plan and the curves where the data give them.
const char* const kCheck = R"JS(
(function () {
  var want = document.body.dataset;
  var ok = document.querySelectorAll("td[data-cell]").length == Number(want.wantCells) &&
           document.querySelectorAll("[data-plan] [data-borehole]").length == Number(want.wantPlanned) &&
           document.querySelectorAll("[data-curves] [data-curve]").length == Number(want.wantCurves);
  document.getElementById("page-check").textContent = ok ? "page-check: ok" : "page-check: FAILED";
})();
)JS";

// The section the page draws the plan and the curves for: the least concrete
// one by SNiP for one length over the site, else the first.
int page_section(const site_view& v)
{
    // least_site is negative when no section qualifies, hence the test before it is used as an
    // index into the sections.
    return v.plan.has_load() && v.summary.least_site[by_snip] >= 0 ? v.summary.least_site[by_snip]
                                                                    : 0;
}

// Returns an empty string when every borehole is calculated, so the page then has no empty message
// box.
std::string failures_html(const site_view& v)
{
    std::string items;
    for (std::size_t b = 0; b < v.results.size(); ++b)
        if (!v.results[b].ok())
            items += "<li>Borehole " + html_text(v.name(b)) + ": " +
                     html_text(v.results[b].message()) + "</li>\n";
    if (items.empty())
        return "";
    return "<div class=\"messages errors\" data-failures=\"1\"><h2>Not calculated</h2><ul>\n" +
           items + "</ul></div>\n";
}

std::string summary_html(const site_view& v)
{
    const std::string text = format_summary(v);
    std::string out = "<h2>Summary</h2>\n<ul class=\"summary\">\n";
    std::size_t from = 0;
    // Each line becomes one list item: "a\nb\n" moves from through 0, 2 and 4 and stops at the
    // size. The text must end in a newline, because end + 1 is taken as the start of the next line
    // and wraps to 0 when find returns npos.
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        out += "<li>" + html_text(text.substr(from, end - from)) + "</li>\n";
        from = end + 1;
    }
    return out + "</ul>\n";
}

// A cell comes out as failed, not reached or with a value, and each form carries data-cell, since
// the script counts those attributes whatever the outcome.
std::string cell_html(const site_view& v, int b, int s, const colour_scale& scale)
{
    const cell_result& c = v.results[b].cells[s];
    const std::string attr = " data-cell=\"" + std::to_string(b) + "-" + std::to_string(s) + "\"";
    if (!c.ok)
        return "<td class=\"failed\"" + attr + " style=\"background:" + kFailedColour + "\">" +
               html_text(c.message) + "</td>";
    // The value is a length in m with a load and N without one; cell_value reports through its
    // result whether there is a value to show.
    double value = 0;
    const bool has = cell_value(v, b, s, value);
    std::string main, other;
    if (v.plan.has_load()) {
        if (!has)
            return "<td class=\"cell unreached\"" + attr + " style=\"background:" +
                   kNotReachedColour + "\">not reached</td>";
        main = fixed_text(value, v.decimals) + " m";
        // The Coulomb answer has its own index and may be missing where the main value is present,
        // so it is tested before points is read.
        other = c.reach[by_coulomb] < 0 ? "Coulomb: not reached"
                                        : "Coulomb: " +
                                              fixed_text(c.points[c.reach[by_coulomb]].depth,
                                                         v.decimals) + " m";
    } else {
        main = kn_text(value);
        other = "Coulomb: " + kn_text(c.n(by_coulomb));
    }
    return "<td class=\"cell\"" + attr + " style=\"background:" + scale.colour(has, value) + "\">" +
           main + "<span class=\"other\">" + other + "</span></td>";
}

// The two ends of the legend come from the same scale that colours the cells. Best means the
// shortest length with a load but the largest N without one, which is why the wording changes with
// the load.
std::string matrix_html(const site_view& v, const colour_scale& scale)
{
    const bool load = v.plan.has_load();
    std::string out = std::string("<h2>") +
                      (load ? "Length needed for the load (by SNiP; Coulomb below)"
                            : "N of the design pile (by SNiP; Coulomb below)") +
                      "</h2>\n<p class=\"sub\"><span class=\"legend-bar\"></span> " +
                      (load ? "shortest " + fixed_text(scale.get_best(), v.decimals) +
                                  " m to longest " + fixed_text(scale.get_worst(), v.decimals) + " m"
                            : "largest " + kn_text(scale.get_best()) + " to lowest " +
                                  kn_text(scale.get_worst())) +
                      "</p>\n<table class=\"matrix\">\n<tr><th>Borehole</th>";
    for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s)
        out += "<th>" + html_text(v.label(s)) + "</th>";
    out += "</tr>\n";
    // Rows follow the results and columns the plan's sections, the same two sizes whose product
    // format_site_html gives as the wanted number of cells.
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        out += "<tr><th>" + html_text(v.name(b)) + "</th>";
        for (std::size_t s = 0; s < v.plan.get_sections().size(); ++s)
            out += cell_html(v, b, s, scale);
        out += "</tr>\n";
    }
    return out + "</table>\n";
}

// Counts the boreholes that have plan coordinates. The script expects exactly this many marks in
// the plan, so the condition must agree with the one by which plan_figure draws them.
int planned(const site_view& v)
{
    int n = 0;
    for (const auto& b : v.boreholes)
        n += b->get_entry().has_plan ? 1 : 0;
    return n;
}

std::string figures_html(const site_view& v, int s, const colour_scale& scale)
{
    const std::string plan = plan_figure(v, s, scale);
    const std::string curves = curve_figure(v, s);
    std::string out;
    // An empty string from a figure function means there is nothing to draw, and its heading is
    // left out with it.
    if (!plan.empty())
        out += "<h2>Plan of the boreholes (section " + html_text(v.label(s)) + ")</h2>\n" + plan;
    if (!curves.empty())
        out += "<h2>N by SNiP against the length, section " + html_text(v.label(s)) +
               "</h2>\n" + curves;
    return out;
}

// The subtitle is joined as plain text and escaped once as a whole. With a load it reads like "3
// of 4 boreholes calculated; load ...", followed by the range.
std::string head_html(const site_view& v)
{
    std::string sub = std::to_string(v.summary.calculated) + " of " +
                      std::to_string(v.boreholes.size()) + " boreholes calculated";
    if (v.plan.has_load())
        sub += "; load " + kn_text(v.plan.get_load()) + ", " + range_text(v.plan, v.decimals);
    return "<h1>Site: " + std::to_string(v.boreholes.size()) + " boreholes</h1>\n<p class=\"sub\">" +
           html_text(sub) + ". Kestrolan " + html_text(kestrolan_version()) + "</p>\n";
}

}  // namespace

std::string format_site_html(const site_view& v)
{
    const colour_scale scale(v);
    const int s = page_section(v);
    // For 3 boreholes and 2 sections this is 6, and failed cells are included.
    const int cells = static_cast<int>(v.results.size() * v.plan.get_sections().size());
    // The script stands last in the body so that the elements it counts already exist when it
    // runs. Where scripts are off, the text "not run" stays. Curves are expected at one per
    // borehole with a load and at none without. kCheck is inserted unescaped and must not contain
    // a closing script tag.
    return std::string("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Kestrolan site</title>\n<style>") +
           kStyle + "</style>\n</head>\n<body data-want-cells=\"" + std::to_string(cells) +
           "\" data-want-planned=\"" + std::to_string(planned(v)) + "\" data-want-curves=\"" +
           std::to_string(v.plan.has_load() ? v.results.size() : 0) + "\">\n" + head_html(v) +
           failures_html(v) + summary_html(v) + matrix_html(v, scale) +
           figures_html(v, s, scale) + "<p id=\"page-check\">page-check: not run</p>\n<script>" +
           kCheck + "</script>\n</body>\n</html>\n";
}

}  // namespace site
