#include "sweep/svg_plot.h"

#include <algorithm>
#include <cmath>

#include "sweep/load_answer.h"
#include "sweep/sweep.h"
#include "sweep/sweep_text.h"

namespace sweep {

namespace {

// The canvas and the plot area in it, px.
const double kWidth = 960;
const double kHeight = 720;
// The plot is 700 by 530 px. The 140 px above it hold the title, subtitle, legend and axis labels,
// and the 170 px to its right hold the layer names, so moving an edge means checking those texts
// too.
const double kLeft = 90;
const double kRight = 790;
const double kTop = 140;
const double kBottom = 670;

struct series {
    const char* name;
    const char* colour;
    bool design_load;  // N (dashed, open markers) rather than Fd
    bool snip;
};

// load_line takes its colours from entries 2 and 3 by index, so the two N series must stay there
// in this order. Colour tells the method apart, dashes tell N from Fd.
const series kSeries[] = {
    {"Fd by SNiP", "#1f5fbf", false, true},
    {"Fd by Coulomb", "#d9480f", false, false},
    {"N by SNiP", "#1f5fbf", true, true},
    {"N by Coulomb", "#d9480f", true, false},
};

double value_of(const side_row& row, const series& s)
{
    if (s.design_load)
        return s.snip ? row.get_n_snip() : row.get_n_kylon();
    return s.snip ? row.get_fd_snip() : row.get_fd_kylon();
}

// Used for pixel coordinates as well as for the kN values and layer depths shown in texts.
std::string num(double x)
{
    return fixed_text(x, 2);
}

// Axis labels: as few decimals as the tick step needs.
std::string tick_text(double x, double step)
{
    // Raises d until step * 10^d is whole to within 1e-6, and stops at 6. A step of 0.5 fails at d
    // = 0 (0.5 is not whole) and passes at d = 1 (5), so labels get one decimal; a step of 20
    // passes at once and gets none.
    int d = 0;
    while (d < 6 && std::fabs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-6)
        ++d;
    return fixed_text(x, d);
}

// Maps kN and metres to pixels linearly. Both ranges must be wider than zero, since x and y divide
// by them; fit_canvas sees to that. With forces from 0 to 1000, 250 kN lands at 90 + 0.25 * 700 =
// 265 px. Depth needs no flip, because y grows downwards in SVG as well.
class canvas {
public:
    canvas(double x_lo, double x_hi, double d_lo, double d_hi)
        : x_lo(x_lo), x_hi(x_hi), d_lo(d_lo), d_hi(d_hi)
    {
    }
    double x(double force) const { return kLeft + (force - x_lo) / (x_hi - x_lo) * (kRight - kLeft); }
    double y(double depth) const { return kTop + (depth - d_lo) / (d_hi - d_lo) * (kBottom - kTop); }

    double x_lo, x_hi, d_lo, d_hi;
};

// Only the text is escaped here. The anchor and style go into the tag as they are, so they must be
// well-formed attributes and not free text.
std::string text_at(double x, double y, const std::string& anchor, const std::string& style,
                    const std::string& text)
{
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + anchor + "\"" +
           (style.empty() ? "" : " " + style) + ">" + xml_escape(text) + "</text>\n";
}

std::string line_at(double x1, double y1, double x2, double y2, const std::string& style)
{
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
           num(y2) + "\" " + style + "/>\n";
}

// A canvas for forces from f_lo to f_hi and depths down to d_hi: forces from 0
// (or below, should a value be negative) to a round value past the largest one
// and past the load; depths from the ground at the pile head down to a round
// depth past the deepest level.
canvas fit_canvas(double f_lo, double f_hi, double d_hi, double last_depth,
                  const plot_setting& setting)
{
    f_lo = std::min(f_lo, 0.0);
    // The load widens the range even if no result comes near it, so that its vertical line stays
    // inside the plot.
    if (setting.has_load())
        f_hi = std::max(f_hi, setting.get_load());
    // With no results and no load both limits are 0, and the axis then spans 100 kN rather than
    // nothing.
    if (!(f_hi > f_lo))
        f_hi = f_lo + 100;
    // The 4% leaves room to the right of the largest value. For 0 to 950 kN: 950 * 1.04 = 988, the
    // step is 200, and the upper limit becomes ceil(4.94) * 200 = 1000. A negative lower limit is
    // rounded down in the same way, from -30 to -200 at that step.
    double fs = nice_step(f_lo, f_hi * 1.04, 8);
    f_lo = std::floor(f_lo / fs) * fs;
    f_hi = std::ceil(f_hi * 1.04 / fs) * fs;
    if (!(d_hi > 0))
        d_hi = 1;
    double ds = nice_step(0, d_hi, 10);
    // The 1e-9 pushes a depth that is already a multiple of the step on to the next one: 12 m at a
    // step of 2 m gives 14 m.
    d_hi = std::ceil(d_hi / ds + 1e-9) * ds;
    // Keeps at least half a step under the last level. A depth of 11.5 m rounds to 12 m, which
    // leaves 0.5 m, less than half of the 2 m step, so the axis goes on to 14 m.
    if (d_hi - last_depth < ds / 2)
        d_hi += ds;
    return canvas(f_lo, f_hi, 0, d_hi);
}

std::string svg_head(const std::string& title, const plot_setting& setting)
{
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kWidth) + "\" height=\"" +
           num(kHeight) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
           "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    out += text_at(kLeft, 30, "start", "font-size=\"18\" font-weight=\"bold\"", title);
    out += text_at(kLeft, 50, "start", "font-size=\"12\" fill=\"#555\"", setting.get_subtitle());
    return out;
}

// Call only when the setting has a load; both callers return early otherwise. The line falls
// inside the plot because fit_canvas has widened the force range to the load.
void load_vertical(std::string& out, const canvas& c, const plot_setting& setting)
{
    double x = c.x(setting.get_load());
    out += line_at(x, kTop, x, kBottom, "stroke=\"#2b8a3e\" stroke-width=\"2\"");
    out += text_at(x + 5, kBottom - 8, "start", "font-size=\"12\" fill=\"#2b8a3e\"",
                   "load " + fixed_text(setting.get_load(), 2) + " kN");
}

// The path sets no stroke of its own, so it must stand inside a group that does, as both callers
// arrange. The title element is what a viewer shows as a tooltip, here the reason for the failure.
std::string cross(double x, double y, const std::string& title)
{
    return "<path d=\"M" + num(x - 4) + "," + num(y - 4) + " L" + num(x + 4) + "," + num(y + 4) +
           " M" + num(x - 4) + "," + num(y + 4) + " L" + num(x + 4) + "," + num(y - 4) +
           "\"><title>" + xml_escape(title) + "</title></path>\n";
}

void axes(std::string& out, const canvas& c,
          const std::string& title = "Bearing resistance Fd and design load N, kN")
{
    // The step is worked out again from the rounded range, so it can be coarser than the one
    // fit_canvas rounded with.
    double xs = nice_step(c.x_lo, c.x_hi, 8);
    out += "<g font-size=\"12\" fill=\"#333\">\n";
    // Both small tolerances guard the ends: the one in ceil keeps the first tick when the quotient
    // comes out a hair above a whole number, the one in the condition keeps the last tick when
    // repeated adding has drifted slightly past the limit.
    for (double v = std::ceil(c.x_lo / xs - 1e-9) * xs; v <= c.x_hi + xs * 1e-9; v += xs) {
        out += line_at(c.x(v), kTop, c.x(v), kBottom, "stroke=\"#e4e4e4\"");
        out += text_at(c.x(v), kTop - 8, "middle", "", tick_text(v, xs));
    }
    double ds = nice_step(c.d_lo, c.d_hi, 10);
    for (double d = std::ceil(c.d_lo / ds - 1e-9) * ds; d <= c.d_hi + ds * 1e-9; d += ds) {
        out += line_at(kLeft, c.y(d), kRight, c.y(d), "stroke=\"#e4e4e4\"");
        out += text_at(kLeft - 8, c.y(d) + 4, "end", "", tick_text(d, ds));
    }
    out += "</g>\n";
    // Drawn after the grid so that the frame covers the ends of the grid lines.
    out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kRight - kLeft) +
           "\" height=\"" + num(kBottom - kTop) + "\" fill=\"none\" stroke=\"#333\"/>\n";
    out += text_at((kLeft + kRight) / 2, kTop - 32, "middle", "font-size=\"13\"", title);
    out += "<text x=\"28\" y=\"" + num((kTop + kBottom) / 2) +
           "\" text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 28 " +
           num((kTop + kBottom) / 2) + ")\">" +
           xml_escape("Depth of the upper tip below the ground at the pile head, m") + "</text>\n";
}

// Depth of a layer's bottom below the ground at the pile head.
double bottom_depth(const column_layer& layer, const plot_setting& setting)
{
    // Levels count upwards and depths downwards: a head level of 10 m and a layer bottom at 7.5 m
    // give a depth of 2.5 m.
    return setting.get_head_level() - layer.get_bottom_level();
}

// Every other layer shaded, under the grid, so that the layers stand out.
void layer_bands(std::string& out, const canvas& c, const plot_setting& setting)
{
    // Each layer starts where the one before it ended, so the layers must come from the top down.
    // The first one that reaches below the ground stays white: with bottoms at 2.5, 6 and 9 m only
    // the band from 2.5 to 6 m is shaded.
    double top = c.d_lo;
    bool shaded = false;
    for (const column_layer& layer : setting.get_layers()) {
        double bottom = bottom_depth(layer, setting);
        // A layer at or above the ground at the pile head carries no pile.
        if (bottom <= c.d_lo)
            continue;
        double from = std::max(top, c.d_lo);
        // Cuts the band off at the lower edge, as the last layers may go on deeper than the plot.
        double to = std::min(bottom, c.d_hi);
        if (shaded && from < c.d_hi)
            out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(c.y(from)) + "\" width=\"" +
                   num(kRight - kLeft) + "\" height=\"" + num(c.y(to) - c.y(from)) +
                   "\" fill=\"#f4efe4\"/>\n";
        top = bottom;
        shaded = !shaded;
    }
}

// The dashed bottom line of each layer and its IGE number beside the plot,
// just above the line, inside the layer it closes. A layer that goes on below
// the plot is named at the plot's lower edge.
void layer_bottoms(std::string& out, const canvas& c, const plot_setting& setting)
{
    out += "<g class=\"layers\" font-size=\"12\">\n";
    double top = c.d_lo;
    for (const column_layer& layer : setting.get_layers()) {
        double bottom = bottom_depth(layer, setting);
        if (bottom <= c.d_lo)
            continue;
        // The layer's visible top, needed below to judge the space for its label; top then moves
        // on for the next layer.
        double from = std::max(top, c.d_lo);
        top = bottom;
        // Layers come from the top down, so once one starts below the plot the rest do too.
        if (from >= c.d_hi)
            break;
        bool inside = bottom <= c.d_hi;
        double label_y = inside ? c.y(bottom) : kBottom;
        std::string where = "bottom " + num(bottom) + " m";
        if (inside)
            out += line_at(kLeft, c.y(bottom), kRight + 6, c.y(bottom),
                           "stroke=\"#8a6d3b\" stroke-dasharray=\"5 3\"");
        else
            where += ", below";
        // Two lines of text need 30 px. On a 14 m axis a metre takes 530 / 14 = 37.9 px, so a
        // layer 1 m thick gets its number and its bottom depth, while one of 0.5 m (19 px) gets
        // the number alone, moved down close to the line.
        bool room = label_y - c.y(from) >= 30;
        out += text_at(kRight + 10, label_y - (room ? 18 : 4), "start",
                       "font-weight=\"bold\" fill=\"#6b4f1d\"",
                       "IGE " + std::to_string(layer.get_ige()));
        if (room)
            out += text_at(kRight + 10, label_y - 4, "start", "font-size=\"11\" fill=\"#6b4f1d\"",
                           where);
    }
    out += "</g>\n";
}

void curves(std::string& out, const canvas& c, const std::vector<level_result>& results)
{
    for (const series& s : kSeries) {
        std::string stroke = std::string("stroke=\"") + s.colour + "\" stroke-width=\"2\"" +
                             (s.design_load ? " stroke-dasharray=\"7 4\"" : "");
        out += std::string("<g class=\"series\" data-series=\"") + s.name + "\">\n";
        // One polyline per run of levels that calculated: a level that failed
        // breaks the curve rather than being drawn as a value.
        std::string points;
        // Closes the current run of points as a polyline and starts a new one. Empty runs write
        // nothing, so failed levels in a row, or one at the very start, leave no empty element.
        auto flush = [&]() {
            if (!points.empty())
                out += "<polyline fill=\"none\" " + stroke + " points=\"" + points + "\"/>\n";
            points.clear();
        };
        for (const level_result& r : results) {
            if (!r.is_ok()) {
                flush();
                continue;
            }
            double v = value_of(r.get_row(), s);
            points += (points.empty() ? "" : " ") + num(c.x(v)) + "," + num(c.y(r.get_depth()));
        }
        // The last run has no failed level after it to close it.
        flush();
        // A second pass puts the markers over the line. They also show a level that stands alone
        // between two failed ones, since a polyline of one point draws nothing.
        for (const level_result& r : results) {
            if (!r.is_ok())
                continue;
            double v = value_of(r.get_row(), s);
            out += "<circle cx=\"" + num(c.x(v)) + "\" cy=\"" + num(c.y(r.get_depth())) +
                   "\" r=\"3\" fill=\"" + (s.design_load ? "#fff" : s.colour) + "\" stroke=\"" +
                   s.colour + "\" stroke-width=\"1.5\"><title>" +
                   xml_escape(std::string(s.name) + " " + num(v) + " kN at level " +
                              fixed_text(r.get_level(), 3) + " m, depth " +
                              fixed_text(r.get_depth(), 3) + " m") +
                   "</title></circle>\n";
        }
        out += "</g>\n";
    }
    // A failed level has no force to place it by, so its cross stands at the left edge at its
    // depth. It is drawn once, outside the series loop, because the failure concerns all four
    // curves.
    out += "<g stroke=\"#888\" stroke-width=\"1.5\">\n";
    for (const level_result& r : results)
        if (!r.is_ok())
            out += cross(kLeft + 8, c.y(r.get_depth()),
                         "level " + fixed_text(r.get_level(), 3) + " m: " + r.get_message());
    out += "</g>\n";
}

// The load as a vertical line, and where each N first reaches it: a dotted
// line from the load across at that depth, named with the tip level.
void load_line(std::string& out, const canvas& c, const std::vector<level_result>& results,
               const plot_setting& setting)
{
    if (!setting.has_load())
        return;
    load_vertical(out, c, setting);
    // Far above the plot, so the first label is never taken to be close to an earlier one.
    double last_y = -100;
    for (bool snip : {true, false}) {
        // A negative index means that no level reaches the load by this method; it then gets
        // neither line nor label.
        int at = shallowest_reaching(results, setting.get_load(), snip);
        if (at < 0)
            continue;
        const level_result& r = results[at];
        const char* colour = snip ? kSeries[2].colour : kSeries[3].colour;
        double y = c.y(r.get_depth());
        out += line_at(kLeft, y, kRight, y, std::string("stroke=\"") + colour +
                                                "\" stroke-width=\"1\" stroke-dasharray=\"2 3\"");
        // Two answers close together: the second label goes under the first.
        double label_y = std::fabs(y - last_y) < 15 ? last_y + 15 : y - 4;
        last_y = label_y;
        // paint-order puts the white outline behind the letters, which keeps them readable over
        // grid and layer lines.
        out += text_at(kRight - 6, label_y, "end", std::string("font-size=\"12\" fill=\"") + colour +
                           "\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\"",
                       std::string(snip ? "N by SNiP" : "N by Coulomb") + " reaches the load at " +
                           fixed_text(r.get_level(), 2) + " m");
    }
}

void legend(std::string& out, const std::vector<level_result>& results, const plot_setting& setting)
{
    double x = kLeft;
    const double y = 72;
    out += "<g font-size=\"12\">\n";
    for (const series& s : kSeries) {
        out += line_at(x, y, x + 28, y, std::string("stroke=\"") + s.colour +
                                            "\" stroke-width=\"2\"" +
                                            (s.design_load ? " stroke-dasharray=\"7 4\"" : ""));
        out += text_at(x + 34, y + 4, "start", "", s.name);
        // x moves on past each entry, so the load and the note on failed levels follow directly
        // after the last entry shown, and nothing is left blank when there is no load.
        x += 150;
    }
    if (setting.has_load()) {
        out += line_at(x, y, x + 28, y, "stroke=\"#2b8a3e\" stroke-width=\"2\"");
        out += text_at(x + 34, y + 4, "start", "", "load");
        x += 80;
    }
    bool failures = std::any_of(results.begin(), results.end(),
                                [](const level_result& r) { return !r.is_ok(); });
    if (failures)
        out += text_at(x, y + 4, "start", "fill=\"#888\"", "× level not calculated");
    out += "</g>\n";
}


// Colours that stay apart from each other, from the layer shading and from
// the green of the load: one for each section a series may hold.
const char* const kPalette[] = {"#1f5fbf", "#d9480f", "#9c36b5", "#0c8599", "#c2255c", "#5c940d",
                                "#364fc7", "#f08c00", "#495057", "#8d5a2b", "#111111", "#7048e8"};
// Curves, load lines and legend each pick a colour by the section's index modulo this size, so the
// three agree only while they go through the same vector in the same order. From the thirteenth
// section on the colours would repeat.
const int kPaletteSize = sizeof kPalette / sizeof kPalette[0];

void section_curves(std::string& out, const canvas& c, const std::vector<section_sweep>& sections)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const section_sweep& s = sections[i];
        const std::string colour = kPalette[i % kPaletteSize];
        out += "<g class=\"series\" data-section=\"" + xml_escape(s.label) + "\">\n";
        std::string points;
        // Works as in curves: a failed level ends the polyline, and the call after the loop writes
        // the last run.
        auto flush = [&]() {
            if (!points.empty())
                out += "<polyline fill=\"none\" stroke=\"" + colour +
                       "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
            points.clear();
        };
        for (const level_result& r : s.levels) {
            if (!r.is_ok()) {
                flush();
                continue;
            }
            points += (points.empty() ? "" : " ") + num(c.x(r.get_row().get_n_snip())) + "," +
                      num(c.y(r.get_depth()));
        }
        flush();
        for (const level_result& r : s.levels) {
            double y = c.y(r.get_depth());
            if (!r.is_ok()) {
                // The section's group sets no stroke, so each cross brings its own grey group. Its
                // tooltip starts with the section's label, as sections may fail at different
                // levels.
                out += "<g stroke=\"#888\" stroke-width=\"1.5\">" +
                       cross(kLeft + 8, y,
                             s.label + ", level " + fixed_text(r.get_level(), 3) + " m: " +
                                 r.get_message()) +
                       "</g>\n";
                continue;
            }
            double v = r.get_row().get_n_snip();
            out += "<circle cx=\"" + num(c.x(v)) + "\" cy=\"" + num(y) + "\" r=\"3\" fill=\"" +
                   colour + "\"><title>" +
                   xml_escape(s.label + ": N by SNiP " + num(v) + " kN at level " +
                              fixed_text(r.get_level(), 3) + " m, depth " +
                              fixed_text(r.get_depth(), 3) + " m") +
                   "</title></circle>\n";
        }
        out += "</g>\n";
    }
}

void section_load_lines(std::string& out, const canvas& c,
                        const std::vector<section_sweep>& sections, const plot_setting& setting)
{
    if (!setting.has_load())
        return;
    load_vertical(out, c, setting);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Asks for N by SNiP, the only value this drawing shows. The line has no label; its colour
        // leads to the section in the legend.
        int at = shallowest_reaching(sections[i].levels, setting.get_load(), true);
        if (at < 0)
            continue;
        double y = c.y(sections[i].levels[at].get_depth());
        out += line_at(kLeft, y, kRight, y, std::string("stroke=\"") + kPalette[i % kPaletteSize] +
                                                "\" stroke-width=\"1\" stroke-dasharray=\"2 3\"");
    }
}

// The depth of the upper tip at which the pile reaches its longest: a
// dash-dot line across, named at the depth axis ("0.30x0.30: longest pile
// 12 m"); the levels below it answer no load. Nothing when the depth lies
// outside the plot.
void longest_pile_line(std::string& out, const canvas& c, double depth, const std::string& names,
                       double max_length, const std::string& colour)
{
    if (!(depth >= c.d_lo && depth <= c.d_hi))
        return;
    const double y = c.y(depth);
    out += "<g class=\"longest-pile\">\n";
    out += line_at(kLeft, y, kRight, y, "stroke=\"" + colour +
                                            "\" stroke-width=\"1.5\" stroke-dasharray=\"8 3 2 3\"");
    out += text_at(kLeft + 6, y - 4, "start",
                   "font-size=\"12\" fill=\"" + colour +
                       "\" stroke=\"#fff\" stroke-width=\"3\" paint-order=\"stroke\"",
                   (names.empty() ? "" : names + ": ") + "longest pile " + level_text(max_length) +
                       " m");
    out += "</g>\n";
}

// The depth at which a pile of the given length has its upper tip, from the
// point length of the section's levels (the same at every level).
double depth_of_length(const std::vector<level_result>& levels, double length)
{
    const level_result& r = levels.front();
    return length - (r.get_level() - r.get_lower_tip());
}

// The longest piles of a series: one line per length, in the section's
// colour, or grey and naming every section when several share it.
void section_longest_piles(std::string& out, const canvas& c,
                           const std::vector<section_sweep>& sections)
{
    std::vector<double> drawn;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const double m = sections[i].max_length;
        if (!(m > 0) || sections[i].levels.empty() ||
            std::find(drawn.begin(), drawn.end(), m) != drawn.end())
            continue;
        drawn.push_back(m);
        std::string names;
        int sharing = 0;
        for (const section_sweep& other : sections) {
            if (other.max_length == m) {
                names += (names.empty() ? "" : ", ") + other.label;
                ++sharing;
            }
        }
        longest_pile_line(out, c, depth_of_length(sections[i].levels, m), names, m,
                          sharing > 1 ? "#555" : kPalette[i % kPaletteSize]);
    }
}

// The width of the least concrete label, px: its longer line, about 32
// characters of 12 px bold text.
const double kLabelWidth = 230;

// The lightest pile by SNiP that carries the load: a ring round its level on
// its section's curve, and a label beside it that names the section, the
// level and the concrete.
void least_concrete_marker(std::string& out, const canvas& c,
                           const std::vector<section_sweep>& sections, const plot_setting& setting)
{
    if (!setting.has_load())
        return;
    const lightest_pile best =
        find_least_concrete(sections, setting.get_load(), true, setting.get_head_level());
    if (!best.found())
        return;
    const section_sweep& s = sections[best.section];
    const level_result& r = s.levels[best.level];
    const double x = c.x(r.get_row().get_n_snip());
    const double y = c.y(r.get_depth());
    const std::string lines[] = {"least concrete by SNiP:",
                                 s.label + " to " + fixed_text(r.get_level(), 2) + " m, " +
                                     fixed_text(best.volume, 3) + " m³"};
    // Left of the ring (less N at that depth) where the label fits between
    // the ring and the depth axis, else right of it.
    const bool left = x - 12 - kLabelWidth >= kLeft;
    out += "<g class=\"least-concrete\" data-least-concrete=\"" + xml_escape(s.label) + "\">\n";
    out += "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) +
           "\" r=\"8\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>\n";
    for (int i = 0; i < 2; ++i)
        out += text_at(left ? x - 12 : x + 12, y - 4 + 14 * i, left ? "end" : "start",
                       "font-size=\"12\" font-weight=\"bold\" stroke=\"#fff\" stroke-width=\"3\" "
                       "paint-order=\"stroke\"",
                       lines[i]);
    out += "</g>\n";
}

// One entry per section, six to a row, in two rows above the plot.
void section_legend(std::string& out, const std::vector<section_sweep>& sections,
                    const plot_setting& setting)
{
    const int kPerRow = kLegendPerRow;
    const double kEntry = (kRight - kLeft) / kPerRow;
    out += "<g class=\"legend\" font-size=\"12\">\n";
    out += text_at(kLeft, 63, "start", "fill=\"#555\"",
                   std::string("N by SNiP per section") + (setting.has_load() ? "; load in green" : ""));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // With six per row an entry is 700 / 6 = 116.7 px wide, so index 7 goes to column 1, row
        // 1: x = 206.7, y = 92. A third row would fall at 107 px, onto the axis title at 108.
        double x = kLeft + (i % kPerRow) * kEntry;
        double y = 77 + (i / kPerRow) * 15;
        out += line_at(x, y, x + 22, y, std::string("stroke=\"") + kPalette[i % kPaletteSize] +
                                            "\" stroke-width=\"3\"");
        out += text_at(x + 27, y + 4, "start", "", sections[i].label);
    }
    out += "</g>\n";
}

}  // namespace

// Rounds span / wanted up to 1, 2, 5 or 10 times a power of ten, so the range is divided into
// about the wanted number of steps or fewer. A span of 988 in 8 steps gives 123.5, power 100 and a
// step of 200.
double nice_step(double lo, double hi, int wanted)
{
    double span = hi - lo;
    // Written as a negation so that a NaN span is caught too, besides an empty or reversed one;
    // log10 below needs a positive number.
    if (!(span > 0) || wanted < 1)
        return 1;
    double raw = span / wanted;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

std::string format_svg(const std::vector<level_result>& results, const plot_setting& setting)
{
    double f_lo = 0;
    double f_hi = 0;
    double d_hi = 0;
    for (const level_result& r : results) {
        d_hi = std::max(d_hi, r.get_depth());
        if (!r.is_ok())
            continue;
        for (const series& s : kSeries) {
            f_lo = std::min(f_lo, value_of(r.get_row(), s));
            f_hi = std::max(f_hi, value_of(r.get_row(), s));
        }
    }
    canvas c = fit_canvas(f_lo, f_hi, d_hi, results.empty() ? 0 : results.back().get_depth(),
                          setting);
    std::string out = svg_head("Pile bearing resistance against tip depth", setting);
    layer_bands(out, c, setting);
    axes(out, c);
    layer_bottoms(out, c, setting);
    load_line(out, c, results, setting);
    if (setting.get_max_length() > 0 && !results.empty())
        longest_pile_line(out, c, depth_of_length(results, setting.get_max_length()), "",
                          setting.get_max_length(), "#555");
    curves(out, c, results);
    legend(out, results, setting);
    out += "</svg>\n";
    return out;
}

std::string format_series_svg(const std::vector<section_sweep>& sections,
                              const plot_setting& setting)
{
    double f_lo = 0;
    double f_hi = 0;
    double d_hi = 0;
    double last_depth = 0;
    for (const section_sweep& s : sections) {
        for (const level_result& r : s.levels) {
            d_hi = std::max(d_hi, r.get_depth());
            last_depth = std::max(last_depth, r.get_depth());
            if (!r.is_ok())
                continue;
            f_lo = std::min(f_lo, r.get_row().get_n_snip());
            f_hi = std::max(f_hi, r.get_row().get_n_snip());
        }
    }
    canvas c = fit_canvas(f_lo, f_hi, d_hi, last_depth, setting);
    std::string out = svg_head("Design load N by SNiP against tip depth, per section", setting);
    layer_bands(out, c, setting);
    axes(out, c, "Design load N by SNiP, kN");
    layer_bottoms(out, c, setting);
    section_load_lines(out, c, sections, setting);
    section_longest_piles(out, c, sections);
    section_curves(out, c, sections);
    least_concrete_marker(out, c, sections, setting);
    section_legend(out, sections, setting);
    out += "</svg>\n";
    return out;
}

}  // namespace sweep
