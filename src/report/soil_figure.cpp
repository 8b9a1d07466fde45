/*
 * Draws the soil column, the pile and two resistance plots as one SVG, all on a single vertical
 * scale. A run is first turned into a level axis, a list of element points and four series of
 * values; the largest of these values fix the horizontal scales before anything is drawn. The
 * small helpers return markup as strings, while the parts that grow with the layers or elements go
 * straight to the output. SVG paints in document order, so the order of writing in
 * write_soil_figure decides what lies on top.
 */
#include "report/soil_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/plotted_values.h"
#include "report/side_columns.h"
#include "report/text_escape.h"

namespace report {

namespace {

// Lengths are in viewBox units: the column spans x from 74 to 404, the force plot 470 to 750 and
// the side plot 800 to 1060, which leaves 60 units at the right for the depth labels.
const double kWidth = 1120;
// The proportions let the figure, printed across the width of an A4 page in
// landscape, keep to one page with its title.
const double kHeight = 680;
const double kTop = 64;      // room for the panel titles and the value axes
const double kBottom = 24;
const double kColumnX = 74;
const double kColumnW = 330;
const double kForceX = 470;  // f and τ
const double kForceW = 280;
const double kSideX = 800;   // the side resistance summed down the pile
const double kSideW = 260;

std::string fmt(double x, int decimals)
{
    // With one decimal, -0.04 prints as -0.0 and loses its sign, while -0.06 prints as -0.1 and
    // keeps it, because a digit other than zero is found.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);  // no "-0.00" for a value that rounds to zero
    return s;
}

std::string num(double x)
{
    return fmt(x, 1);
}

// A round step that cuts the span into about count parts.
double nice_step(double span, int count)
{
    // The span must be positive for the logarithm. A span of 37 in 4 parts gives raw 9.25 and mag
    // 1; the multiples 1, 2, 2.5 and 5 fall short, so the step is 10. The step is rounded up, so
    // there are at most about count parts.
    double raw = span / count;
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * mag >= raw)
            return m * mag;
    return 10 * mag;
}

int decimals_of(double step)
{
    // Counts the decimals a tick label needs, three at most: a step of 2.5 needs one, 0.25 two.
    // The tolerance is there because a decimal step times a power of ten is seldom an exact whole
    // number in binary.
    int d = 0;
    while (d < 3 && std::fabs(step * std::pow(10.0, d) - std::round(step * std::pow(10.0, d))) > 1e-6)
        ++d;
    return d;
}

const char* soil_fill(int kind)
{
    // Kinds without a colour of their own come out grey, and so does the -1 that layers passes for
    // a layer whose soil record is not found.
    switch (kind) {
    case 0: return "#e3c77a";
    case 1: return "#ebd48b";
    case 3: return "#f1e0a2";
    case 4: return "#f5e8bb";
    case 5: return "#efe4c6";
    case 7: return "#cdb394";
    default: return "#d9d9d9";
    }
}

// The vertical scale shared by the column and the plots: levels, m.
class level_axis {
public:
    level_axis(double top, double bottom) : top(top), bottom(bottom)
    {
        // y divides by the span, so it must be above zero. The negated test also replaces a top
        // that is not a number. The parameters hide the members of the same name, hence this->.
        if (!(this->top > this->bottom))
            this->top = this->bottom + 1;
    }
    double y(double level) const
    {
        // SVG's y grows downwards, so the top level lands at 64 and the bottom level at 656. On an
        // axis from 10 to 0, level 5 gives 64 + 0.5 * 592 = 360. Levels beyond the axis are drawn
        // on its edge, so a caller that wants them left out must test for that itself.
        double clipped = std::min(top, std::max(bottom, level));
        return kTop + (top - clipped) / (top - bottom) * (kHeight - kTop - kBottom);
    }
    double get_top() const { return top; }
    double get_bottom() const { return bottom; }

private:
    double top;
    double bottom;
};

// The row is a view of the report's text with a pointer to its cells, not a copy, so the points
// can be used only as long as the run they were made from.
struct element_point {
    int number;       // from 1, as the side table counts
    double mid;       // level of the element's middle
    double bottom;    // level of its bottom
    side_row row;
};

std::vector<element_point> points_of(const run_view& v)
{
    std::vector<element_point> pts;
    for (std::size_t i = 0; i < v.elements.size(); ++i) {
        // Column numbers count from 1 and cells from 0, hence the - 1. Levels rise upwards, so the
        // middle lies half a height above the bottom: bottom 4 and height 2 give 5.
        const side_row r = v.elements[i];
        double bottom = r.value(col_bottom - 1);
        pts.push_back({static_cast<int>(i + 1), bottom + r.value(col_h - 1) / 2, bottom, r});
    }
    return pts;
}

level_axis make_axis(const run_view& v)
{
    // The axis starts at the higher of the two ground levels and goes below the tip by a quarter
    // of the pile's length, at least 1 m. With the head at 10 and the tip at -2 that is -2 - 3 =
    // -5.
    const pile& p = v.used_pile;
    double head = p.get_otm_y_golovi_svai();
    double lower = p.get_otm_podoshvi_niz();
    double top = std::max(head, p.get_otm_prirodnaya());
    double length = std::max(1.0, head - lower);
    double bottom = lower - std::max(1.0, 0.25 * length);
    const soil_records& all = v.soils();
    const std::vector<data_geolvert>& column = all.getr_vec_geolvert();
    // A soil column that ends sooner shortens the axis, but never to less than 0.5 m below the
    // tip. With the tip at -2 and the default end at -5, a last layer bottom at -3 ends the axis
    // at -3, one at -20 leaves -5, and one at 0 gives -2.5.
    if (!column.empty())
        bottom = std::max(bottom, std::min(column.back().get_otm_podoshvi_ige(), lower - 0.5));
    double pad = 0.03 * (top - bottom);
    return level_axis(top + pad, bottom - pad);
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style)
{
    // The style is a string of ready attributes and goes in as it stands.
    return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
           num(y2) + "\" " + style + "/>\n";
}

std::string text(double x, double y, const std::string& content, const std::string& attrs)
{
    // Neither content nor attrs is escaped here, so text that may hold markup characters must pass
    // through html_text first, as the layer label does.
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" " + attrs + ">" + content +
           "</text>\n";
}

// A whole number of metres between grid lines, about a dozen lines along the axis.
double whole_metre_step(double span)
{
    // The smallest step that gives at most 14 intervals wins: a span of 30 m makes 15 with step 2,
    // so it takes 5. Spans over 7000 m fall through to whole thousands.
    for (double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
        if (span / step <= 14)
            return step;
    return std::ceil(span / 14 / 1000) * 1000;
}

// The grid lines run across the two plots only: within the soil column they
// would strike through the layer labels, so the column has ticks on its edge.
std::string level_grid(const level_axis& a, double head)
{
    std::string s;
    double step = whole_metre_step(a.get_top() - a.get_bottom());
    s += text(kColumnX - 8, kTop - 26, "level, m", "class=\"axis\" text-anchor=\"end\"");
    s += text(kSideX + kSideW + 8, kTop - 26, "depth, m", "class=\"axis\"");
    // Starts at the first multiple of the step inside the axis: a bottom of -3.39 with step 1
    // starts at -3. The small allowance keeps a line that falls exactly on the top.
    for (double t = std::ceil(a.get_bottom() / step) * step; t <= a.get_top() + 1e-9; t += step) {
        double y = a.y(t);
        s += line(kColumnX - 5, y, kColumnX, y, "class=\"tick-mark\"");
        s += line(kForceX, y, kForceX + kForceW, y, "class=\"grid\"");
        s += line(kSideX, y, kSideX + kSideW, y, "class=\"grid\"");
        s += text(kColumnX - 8, y + 4, fmt(t, 0), "class=\"tick\" text-anchor=\"end\"");
        // Depth is counted from the ground at the pile head, so a line above the head gets a
        // negative number. Rounding to hundredths drops the noise of the subtraction.
        s += text(kSideX + kSideW + 8, y + 4, written_number(std::round((head - t) * 100) / 100),
                  "class=\"tick\"");
    }
    return s;
}

// Each layer bottom drawn from the column across both plots, so that a change
// of f or tau reads against the layer that makes it.
void layer_boundaries(const run_view& v, const level_axis& a, output_pieces& out)
{
    const soil_records& all = v.soils();
    for (const data_geolvert& layer : all.getr_vec_geolvert()) {
        double bottom = layer.get_otm_podoshvi_ige();
        // Without this test the axis would clip the level and draw a false boundary along the
        // frame.
        if (bottom < a.get_bottom() || bottom > a.get_top())
            continue;
        out << line(kColumnX, a.y(bottom), kSideX + kSideW, a.y(bottom),
                    "class=\"layer-boundary\" data-bottom=\"" + written_number(bottom) + "\"");
    }
}

void layers(const run_view& v, const level_axis& a, output_pieces& out)
{
    const soil_records& all = v.soils();
    const pile& p = v.used_pile;
    // The records give only layer bottoms, so each layer's top is the lowest bottom so far,
    // beginning with the higher of the natural ground and the head.
    double top = std::max(p.get_otm_prirodnaya(), p.get_otm_y_golovi_svai());
    for (const data_geolvert& layer : all.getr_vec_geolvert()) {
        double bottom = layer.get_otm_podoshvi_ige();
        double layer_top = top;
        // Taking the minimum keeps a bottom above the current top from raising it. From a top of
        // 10, bottoms of 12 and then 7 skip the first layer and draw the second from 10 to 7. The
        // old top must be saved before this.
        top = std::min(top, bottom);
        if (!(layer_top > bottom) || layer_top < a.get_bottom())
            continue;
        double y1 = a.y(layer_top);
        double y2 = a.y(bottom);
        const data_geolchar* soil = all.find_geolchar(layer.get_nazv_ige());
        // A layer without a soil record is still drawn, in grey and labelled with its number
        // alone. The height is held to at least 0.5 so that a very thin layer stays visible.
        int kind = soil ? soil->get_vid_grynta() : -1;
        std::string s = "<rect class=\"layer\" data-ige=\"" + std::to_string(layer.get_nazv_ige()) +
             "\" x=\"" + num(kColumnX) + "\" y=\"" + num(y1) + "\" width=\"" + num(kColumnW) +
             "\" height=\"" + num(std::max(0.5, y2 - y1)) + "\" fill=\"" + soil_fill(kind) +
             "\"/>\n";
        std::string label = "IGE " + std::to_string(layer.get_nazv_ige());
        if (soil) {
            label += " · " + soil_kind_words(kind) + " · IL " + written_number(soil->get_IL());
        }
        s += text(kColumnX + 8, (y1 + y2) / 2 + 4, html_text(label), "class=\"layer-label\"");
        out << s;
    }
}

std::string ground_lines(const run_view& v, const level_axis& a)
{
    const pile& p = v.used_pile;
    double nat = p.get_otm_prirodnaya();
    double head = p.get_otm_y_golovi_svai();
    std::string s;
    // The band between the two ground levels is a cut when the natural ground is the higher and a
    // fill when the head is. With equal levels there is no band.
    if (nat > head || head > nat) {
        double y1 = a.y(std::max(nat, head));
        double y2 = a.y(std::min(nat, head));
        s += "<rect class=\"planning\" x=\"" + num(kColumnX) + "\" y=\"" + num(y1) +
             "\" width=\"" + num(kColumnW) + "\" height=\"" + num(y2 - y1) + "\"/>\n";
        s += text(kColumnX + kColumnW - 6, (y1 + y2) / 2 + 4, nat > head ? "cut" : "fill",
                  "class=\"note\" text-anchor=\"end\"");
    }
    double yn = a.y(nat);
    double yh = a.y(head);
    s += line(kColumnX - 4, yn, kColumnX + kColumnW, yn, "class=\"natural\"");
    s += line(kColumnX - 4, yh, kColumnX + kColumnW, yh, "class=\"head\"");
    // Equal levels would print two labels over each other, so one label stands for both.
    if (nat == head) {
        s += text(kColumnX + 4, yh - 4,
                  "natural ground = ground at the pile head " + written_number(head) + " m",
                  "class=\"note\"");
    } else {
        s += text(kColumnX + 4, yn - 4, "natural ground " + written_number(nat) + " m", "class=\"note\"");
        s += text(kColumnX + 4, yh - 4, "ground at the pile head " + written_number(head) + " m",
                  "class=\"note\"");
    }
    return s;
}

std::string pile_shape(const run_view& v, const level_axis& a)
{
    const pile& p = v.used_pile;
    double head = p.get_otm_y_golovi_svai();
    double upper = p.get_otm_podoshvi_verh();
    double lower = p.get_otm_podoshvi_niz();
    // The pile stands at 74 % of the column's width, to the right of where the layer labels begin.
    // Its width is a fixed 20 units whatever the section; only the levels go through the axis.
    double x = kColumnX + kColumnW * 0.74;
    const double w = 20;
    std::string s;
    // The shaft runs from the head to the top of the tip zone, and the zone from there to its
    // lower level. The minimum heights of 1 and 2 units keep both visible on a long axis.
    s += "<rect class=\"pile\" x=\"" + num(x - w / 2) + "\" y=\"" + num(a.y(head)) +
         "\" width=\"" + num(w) + "\" height=\"" + num(std::max(1.0, a.y(upper) - a.y(head))) +
         "\"/>\n";
    s += "<rect class=\"tip-zone\" x=\"" + num(x - w / 2) + "\" y=\"" + num(a.y(upper)) +
         "\" width=\"" + num(w) + "\" height=\"" + num(std::max(2.0, a.y(lower) - a.y(upper))) +
         "\"/>\n";
    s += text(x + w / 2 + 4, a.y(upper) + 4, "tip zone", "class=\"note tip\"");
    s += text(x + w / 2 + 4, a.y(upper) + 16, written_number(upper) + " … " + written_number(lower) + " m",
              "class=\"note tip\"");
    s += text(x, a.y(head) + 14, "pile", "class=\"note pile-label\" text-anchor=\"middle\"");
    return s;
}

double nice_ceiling(double x)
{
    // An axis needs a length above zero because the plots divide by it, so data without a positive
    // value gets an axis up to 1.
    if (!(x > 0))
        return 1;
    double step = nice_step(x, 5);
    // For 37 the step is 10 and the result 40. The small subtraction keeps a value already on a
    // step, such as 40, from being pushed up to 50 by rounding.
    return std::ceil(x / step - 1e-9) * step;
}

std::string value_axis(double x0, double w, double max, const std::string& title)
{
    std::string s;
    s += text(x0, 18, title, "class=\"panel-title\"");
    double step = nice_step(max, 4);
    int d = decimals_of(step);
    // max must be positive. For 40 the step is 10 and the ticks run from 0 to 40; in a panel 280
    // wide from x 470, the tick at 20 stands at 610. The allowance keeps the last tick when the
    // repeated sums overshoot slightly.
    for (double t = 0; t <= max + 1e-9; t += step) {
        double x = x0 + t / max * w;
        s += line(x, kTop, x, kHeight - kBottom, "class=\"grid\"");
        s += text(x, kTop - 8, fmt(t, d), "class=\"tick\" text-anchor=\"middle\"");
    }
    s += "<rect class=\"frame\" x=\"" + num(x0) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(w) + "\" height=\"" + num(kHeight - kTop - kBottom) + "\"/>\n";
    return s;
}

struct series_style {
    const char* name;
    int column;      // the side table's column the points' text comes from, 0 for none
    bool at_middle;  // plotted at the element's middle (a stress), else at its bottom (a sum)
    const char* colour;
    const char* words;
    int decimals;    // of a value shown that the table does not print
};

// The text a point shows: the table's cell where it plots that column, else
// the plotted value with the decimals of its kind.
std::string point_text(const element_point& p, double value, const series_style& st)
{
    return st.column ? p.row.text_string(st.column - 1) : fmt(value, st.decimals);
}

// The series as a line through its points, then each point with its value:
// the points are written as they are formed, the line (a few numbers a
// point) is formed first.
void series(const std::vector<element_point>& pts, const std::vector<double>& values,
            const level_axis& a, double x0, double w, double max, const series_style& st,
            output_pieces& out)
{
    // The values may come from another source than the points, so only the pairs that both lists
    // hold are drawn.
    const std::size_t n = std::min(pts.size(), values.size());
    auto place = [&](std::size_t i, double& x, double& y) {
        const element_point& p = pts[i];
        // Only the position is clipped to the panel: a value of -3 sits on the left edge, while
        // its text still says -3.
        x = x0 + std::max(0.0, std::min(values[i], max)) / max * w;
        y = a.y(st.at_middle ? p.mid : p.bottom);
    };
    std::string path;
    for (std::size_t i = 0; i < n; ++i) {
        double x = 0;
        double y = 0;
        place(i, x, y);
        path += (path.empty() ? "" : " ") + num(x) + "," + num(y);
    }
    if (!path.empty())
        out << "<polyline class=\"series\" fill=\"none\" stroke=\"" + std::string(st.colour) +
                   "\" points=\"" + path + "\"/>\n";
    path = std::string();
    // The loop ends once the output has failed, so a long pile does not go on forming points that
    // nobody receives.
    for (std::size_t i = 0; i < n && !out.failed(); ++i) {
        const element_point& p = pts[i];
        double x = 0;
        double y = 0;
        place(i, x, y);
        std::string shown = point_text(p, values[i], st);
        out << "<circle class=\"point\" data-series=\"" + std::string(st.name) +
                "\" data-element=\"" + std::to_string(p.number) + "\" data-value=\"" + shown +
                "\" cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"2.4\" fill=\"" + st.colour +
                "\"><title>" + st.words + " " + shown + " at the element " +
                std::to_string(p.number) + " (bottom " + p.row.text_string(col_bottom - 1) +
                " m)</title></circle>\n";
    }
}

std::vector<double> column_values(const std::vector<element_point>& pts, int column)
{
    std::vector<double> out;
    out.reserve(pts.size());
    for (const element_point& p : pts)
        out.push_back(p.row.value(column - 1));
    return out;
}

std::string legend(double x, double y, const series_style& st)
{
    // y is the baseline of the words; the dot is centred 4 units higher to stand level with them.
    return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y - 4) + "\" r=\"4\" fill=\"" +
           st.colour + "\"/>\n" + text(x + 8, y, st.words, "class=\"legend\"");
}

std::string tip_lines(const run_view& v, const level_axis& a)
{
    std::string s;
    const pile& p = v.used_pile;
    double upper = p.get_otm_podoshvi_verh();
    double lower = p.get_otm_podoshvi_niz();
    // Both limits of the tip zone are carried from the left edge of the force plot to the right
    // edge of the side plot, across the gap between them.
    for (double level : {upper, lower})
        s += line(kForceX, a.y(level), kSideX + kSideW, a.y(level), "class=\"tip-line\"");
    return s;
}

std::string tip_marks(const run_view& v, const level_axis& a, double max)
{
    if (!v.has_result())
        return "";
    const side_row r = v.last_row();
    // All three marks stand at the bottom of the last row, the level down to which the side
    // resistance has been summed.
    double y = a.y(r.value(col_bottom - 1));
    struct mark {
        const char* name;
        int column;
        const char* colour;
        const char* words;
    } marks[] = {
        {"ra", col_tip_ra, "#2e8b57", "R·A"},
        {"fd_snip", col_fd_snip, "#1f5fa8", "Fd by SNiP"},
        {"fd_coulomb", col_fd_coulomb, "#c0501a", "Fd by Coulomb"},
    };
    std::string s;
    double label_y = y + 16;
    for (const mark& m : marks) {
        double x = kSideX + std::min(r.value(m.column - 1), max) / max * kSideW;
        s += "<rect class=\"tip-mark\" data-mark=\"" + std::string(m.name) + "\" x=\"" +
             num(x - 5) + "\" y=\"" + num(y - 5) + "\" width=\"10\" height=\"10\" fill=\"" +
             m.colour + "\" transform=\"rotate(45 " + num(x) + " " + num(y) + ")\"><title>" +
             m.words + " " + r.text_string(m.column - 1) + " kN</title></rect>\n";
        std::string words = std::string(m.words) + " " + r.text_string(m.column - 1) + " kN";
        // Past x 943 the label goes to the left of its mark, so that it does not run out of the
        // panel. With max 40, a value of 30 stands at 995 and its label ends at 987; a value of 10
        // stands at 865 and its label starts at 873.
        bool right = x > kSideX + kSideW * 0.55;
        s += text(right ? x - 8 : x + 8, label_y, words,
                  std::string("class=\"mark-label\" fill=\"") + m.colour + "\"" +
                      (right ? " text-anchor=\"end\"" : ""));
        // Each label goes 13 units lower, so the labels stay apart even when the marks lie close
        // together.
        label_y += 13;
    }
    return s;
}

// The four plotted series, on the basis the bearing resistance takes them.
struct plotted {
    std::vector<double> f, tau, side_snip, side_coulomb;
};

plotted plotted_series(const run_view& v, const std::vector<element_point>& pts)
{
    // The order must match the members of plotted. Two series are read back from the table's
    // cells, the other two are worked out from the run.
    return {used_friction(v), column_values(pts, col_tau), column_values(pts, col_sum_fhu_cf),
            coulomb_side_in_fd(v)};
}

double largest(std::initializer_list<const std::vector<double>*> lists)
{
    // Starting from 0 means that empty or wholly negative lists give 0, which nice_ceiling then
    // turns into an axis up to 1.
    double m = 0;
    for (const std::vector<double>* list : lists)
        for (double x : *list)
            m = std::max(m, x);
    return m;
}

}  // namespace

void write_soil_figure(const run_view& v, output_pieces& out)
{
    level_axis a = make_axis(v);
    std::vector<element_point> pts = points_of(v);
    plotted p = plotted_series(v, pts);

    double force_max = nice_ceiling(largest({&p.f, &p.tau}));
    double side_max = largest({&p.side_snip, &p.side_coulomb});
    // The tip marks share the side plot's scale, so their values must be counted in before
    // rounding up; otherwise a large Fd would be held at the right edge.
    if (v.has_result())
        for (int c : {col_tip_ra, col_fd_snip, col_fd_coulomb})
            side_max = std::max(side_max, v.last_row().value(c - 1));
    side_max = nice_ceiling(side_max);

    // A column of 0 makes the points print the plotted value itself, since these numbers are not
    // taken from a cell of the table. Stresses go at the middle of an element and sums at its
    // bottom.
    const series_style f_style{"f", 0, true, "#1f5fa8", "f used (SNiP)", 3};
    const series_style tau_style{"tau", col_tau, true, "#c0501a", "τ (Coulomb)", 3};
    const series_style snip_style{"side_snip", col_sum_fhu_cf, false, "#1f5fa8",
                                  "u·Σγcf·f·h (SNiP)", 3};
    const series_style coulomb_style{"side_coulomb", 0, false, "#c0501a",
                                     "u·Σγcf·τ·h (Coulomb)", 2};

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"figure\" viewBox=\"0 0 " +
               num(kWidth) + " " + num(kHeight) + "\" role=\"img\" aria-label=\"Soil column, "
               "pile and resistances against level\" data-elements=\"" +
               std::to_string(pts.size()) + "\">\n";
    out << text(kColumnX, 18, "Soil column and pile (to scale)", "class=\"panel-title\"");
    out << "<rect class=\"frame\" x=\"" + num(kColumnX) + "\" y=\"" + num(kTop) +
               "\" width=\"" + num(kColumnW) + "\" height=\"" + num(kHeight - kTop - kBottom) +
               "\"/>\n";
    // The layers' filled rectangles come first, as they would cover the ground lines and the pile
    // if written later.
    layers(v, a, out);
    out << ground_lines(v, a);
    out << pile_shape(v, a);
    out << value_axis(kForceX, kForceW, force_max, "Unit side resistance, kPa");
    out << legend(kForceX, 36, f_style) + legend(kForceX + 120, 36, tau_style);
    out << value_axis(kSideX, kSideW, side_max, "Side resistance down the pile, kN");
    out << legend(kSideX, 36, snip_style) + legend(kSideX + 130, 36, coulomb_style);
    out << level_grid(a, v.used_pile.get_otm_y_golovi_svai());
    layer_boundaries(v, a, out);
    out << tip_lines(v, a);
    // The series follow the grid, the boundaries and the tip lines so that their points stay on
    // top, where their titles can be reached by the pointer.
    series(pts, p.f, a, kForceX, kForceW, force_max, f_style, out);
    series(pts, p.tau, a, kForceX, kForceW, force_max, tau_style, out);
    series(pts, p.side_snip, a, kSideX, kSideW, side_max, snip_style, out);
    series(pts, p.side_coulomb, a, kSideX, kSideW, side_max, coulomb_style, out);
    out << tip_marks(v, a, side_max);
    out << "</svg>\n";
}

}  // namespace report
