/*
 * Draws, as SVG text, the curves of N by SNiP against depth of all boreholes for one index s into
 * their cells. The axes are found first over all the boreholes, so that the curves share one
 * scale. Then the frame, the load line and the curves are written in that order, later ones
 * painted over earlier ones. Without a load there is no figure, since the load sets both the line
 * and the least width of the N axis.
 */
#include "site/curve_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/text_escape.h"
#include "sweep/sweep_text.h"

namespace site {

namespace {

// Sizes are in units of the viewBox. The margins leave a plot of 760 - 60 - 150 = 550 by 460 - 20
// - 40 = 400.
const double kWidth = 760;
const double kHeight = 460;
const double kLeft = 60;
const double kRight = 150;  // room for the names of the curves
const double kTop = 20;
const double kBottom = 40;
// Counts the intervals, so each axis gets six labels, zero and the maximum included.
const int kTicks = 5;
// As many names as the height of the plot holds, one under the other.
const std::size_t kNamedCurves = 26;

const char* const kPalette[] = {"#1f5fa8", "#c0501a", "#2e8b57", "#8e44ad", "#b8860b",
                                "#00838f", "#c2185b", "#5d4037", "#546e7a", "#7cb342"};

std::string num(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

// Maps values to drawing units. SVG's y grows downwards, so depth needs no inversion. Half of
// n_max falls at 60 + 0.5 * 550 = 335.
struct curve_axes {
    double n_max = 1;
    double depth_max = 1;
    double px(double n) const { return kLeft + n / n_max * (kWidth - kLeft - kRight); }
    double py(double d) const { return kTop + d / depth_max * (kHeight - kTop - kBottom); }
};

curve_axes find_axes(const site_view& v, int s)
{
    curve_axes a;
    // The margin of a fifth keeps the load line off the right edge: a load of 1000 gives at least
    // 1200, which puts the line at 60 + 1000 / 1200 * 550 = 518.3 or further left.
    a.n_max = v.plan.get_load() * 1.2;
    for (const borehole_result& r : v.results) {
        for (const level_point& p : r.cells[s].points) {
            // Depth counts levels without a result too, so the axis spans them all, while N is
            // taken only from calculated ones.
            a.depth_max = std::max(a.depth_max, p.depth);
            if (p.ok)
                a.n_max = std::max(a.n_max, p.n_snip);
        }
    }
    return a;
}

std::string axes_svg(const curve_axes& a)
{
    std::string out = "<rect class=\"frame\" x=\"" + num(kLeft) + "\" y=\"" + num(kTop) +
                      "\" width=\"" + num(kWidth - kLeft - kRight) + "\" height=\"" +
                      num(kHeight - kTop - kBottom) + "\"/>\n";
    for (int i = 0; i <= kTicks; ++i) {
        const double n = a.n_max * i / kTicks;
        const double d = a.depth_max * i / kTicks;
        out += "<text class=\"tick\" x=\"" + num(a.px(n)) + "\" y=\"" + num(kHeight - kBottom + 14) +
               "\" text-anchor=\"middle\">" + sweep::fixed_text(n, 0) + "</text>\n";
        out += "<text class=\"tick\" x=\"" + num(kLeft - 6) + "\" y=\"" + num(a.py(d) + 4) +
               "\" text-anchor=\"end\">" + sweep::fixed_text(d, 1) + "</text>\n";
    }
    // The depth title is turned by -90 degrees, which takes (x, y) to (y, -x): its -220 and 16
    // land at 16 across and 220 down, the middle of the plot's height.
    out += "<text class=\"axis\" x=\"" + num((kLeft + kWidth - kRight) / 2) + "\" y=\"" +
           num(kHeight - 8) + "\" text-anchor=\"middle\">N by SNiP, kN</text>\n"
           "<text class=\"axis\" transform=\"rotate(-90)\" x=\"" +
           num(-(kTop + kHeight - kBottom) / 2) + "\" y=\"16\" text-anchor=\"middle\">length below "
           "the ground at the pile head, m</text>\n";
    return out;
}

// The curve of one borehole: a polyline per run of calculated levels.
std::string curve_svg(const cell_result& c, const curve_axes& a, const std::string& colour,
                      bool governing)
{
    std::string out;
    std::string points;
    // Ends the current run, writing nothing if it is empty, and so leaves a gap where a level was
    // not calculated instead of joining its neighbours.
    auto flush = [&]() {
        if (!points.empty())
            out += "<polyline class=\"series\" fill=\"none\" stroke=\"" + colour +
                   "\" stroke-width=\"" + (governing ? "3.2" : "1.4") + "\" points=\"" + points +
                   "\"/>";
        points.clear();
    };
    for (const level_point& p : c.points) {
        if (!p.ok) {
            flush();
            continue;
        }
        points += (points.empty() ? "" : " ") + num(a.px(p.n_snip)) + "," + num(a.py(p.depth));
    }
    // The last run has no failed level after it to end it.
    flush();
    return out;
}

}  // namespace

std::string curve_figure(const site_view& v, int s)
{
    if (!v.plan.has_load())
        return "";
    const curve_axes a = find_axes(v, s);
    // If this matches no borehole's index, no curve is emphasised.
    const int governing = v.summary.answers[s][by_snip].governing;
    std::string out = "<svg class=\"figure curves\" data-curves=\"1\" viewBox=\"0 0 " + num(kWidth) +
                      " " + num(kHeight) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n" +
                      axes_svg(a);
    const double x = a.px(v.plan.get_load());
    out += "<line class=\"load-line\" data-load-line=\"1\" x1=\"" + num(x) + "\" y1=\"" + num(kTop) +
           "\" x2=\"" + num(x) + "\" y2=\"" + num(kHeight - kBottom) +
           "\" stroke=\"#c0392b\" stroke-dasharray=\"6 3\"/>\n<text class=\"note\" x=\"" +
           num(x + 4) + "\" y=\"" + num(kTop + 12) + "\">load " + kn_text(v.plan.get_load()) +
           "</text>\n";
    for (std::size_t b = 0; b < v.results.size(); ++b) {
        // The colours repeat after ten, so the eleventh borehole has the first one's colour.
        const std::string colour = kPalette[b % (sizeof kPalette / sizeof kPalette[0])];
        // Escaped because the name goes into both an attribute and the text of the legend.
        const std::string name = report::html_text(v.name(b));
        const bool gov = static_cast<int>(b) == governing;
        out += "<g data-curve=\"" + name + "\"" + (gov ? " data-governing=\"1\"" : "") + ">" +
               curve_svg(v.results[b].cells[s], a, colour, gov);
        // Every curve is named while the names fit beside the plot; beyond
        // that only the governing one is, at the top.
        const bool named = v.results.size() <= kNamedCurves || gov;
        // Names stand 16 units apart from 34 down, so the 26th is at 20 + 14 + 16 * 25 = 434,
        // inside the height of 460. With more curves the factor is 0 and the single name stands at
        // 34.
        const double ly = kTop + 14 + 16.0 * (v.results.size() <= kNamedCurves ? b : 0);
        if (named)
            out += "<text class=\"legend\" x=\"" + num(kWidth - kRight + 10) + "\" y=\"" +
                   num(ly) + "\" style=\"fill:" + colour + (gov ? ";font-weight:bold" : "") +
                   "\">" + name + (gov ? " (governing)" : "") + "</text>";
        out += "</g>\n";
    }
    return out + "</svg>\n";
}

}  // namespace site
