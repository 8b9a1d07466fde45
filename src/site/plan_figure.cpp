/*
 * Draws the boreholes as dots in one SVG string, in two passes over the same list. The first finds
 * the extent of the coordinates and a scale that fits it inside the margins; the second places
 * each dot through that box and colours it by the value cell_value gives for the section. Both
 * passes skip boreholes without a plan position.
 */
#include "site/plan_figure.h"

#include <algorithm>
#include <cstdio>

#include "report/text_escape.h"

namespace site {

namespace {

const double kWidth = 640;
const double kHeight = 420;
const double kMargin = 40;

// The decimal point SVG needs comes from the "C" locale that main sets, as snprintf follows the
// locale.
std::string num(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

// The plan measures coordinates at half their value: the distance between two
// of them then never overflows (a list may give 1e308 and -1e308), and halving
// a double is exact, so that every other plan is drawn to the same digits.
double half(double x)
{
    return x / 2;
}

struct plan_box {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double scale = 1;  // figure units per half metre
    double px(double x) const { return kMargin + (half(x) - half(x0)) * scale; }
    // SVG counts y downwards, so the offset is subtracted from the bottom margin to bring north
    // up.
    double py(double y) const { return kHeight - kMargin - (half(y) - half(y0)) * scale; }
};

bool find_box(const site_view& v, plan_box& box)
{
    bool any = false;
    for (const auto& b : v.boreholes) {
        const borehole_entry& e = b->get_entry();
        if (!e.has_plan)
            continue;
        box.x0 = any ? std::min(box.x0, e.x) : e.x;
        box.x1 = any ? std::max(box.x1, e.x) : e.x;
        box.y0 = any ? std::min(box.y0, e.y) : e.y;
        box.y1 = any ? std::max(box.y1, e.y) : e.y;
        any = true;
    }
    const double dx = half(box.x1) - half(box.x0);
    const double dy = half(box.y1) - half(box.y0);
    // The floor keeps both divisors below above zero when the boreholes stand in one line or at
    // one place.
    const double span = std::max({dx, dy, half(1e-9)});
    // The tighter axis sets the scale for both. Boreholes 100 apart in x and 50 in y give halves
    // 50 and 25, so min(560 / 50, 340 / 25) = 11.2, and the dots span 40 to 600 across.
    box.scale = std::min((kWidth - 2 * kMargin) / std::max(dx, span / 1e6),
                         (kHeight - 2 * kMargin) / std::max(dy, span / 1e6));
    // With a single position every offset is zero, and the dots fall at (40, 380) whatever the
    // scale.
    if (box.x1 == box.x0 && box.y1 == box.y0)
        box.scale = 2;
    return any;
}

}  // namespace

std::string plan_figure(const site_view& v, int s, const colour_scale& scale)
{
    plan_box box;
    if (!find_box(v, box))
        return "";
    std::string out = "<svg class=\"figure plan\" data-plan=\"1\" viewBox=\"0 0 " + num(kWidth) +
                      " " + num(kHeight) + "\" xmlns=\"http://www.w3.org/2000/svg\">\n"
                      "<rect class=\"frame\" x=\"0.5\" y=\"0.5\" width=\"" + num(kWidth - 1) +
                      "\" height=\"" + num(kHeight - 1) + "\"/>\n"
                      "<text class=\"tick\" x=\"" + num(kWidth - 30) + "\" y=\"22\">N ↑</text>\n";
    for (std::size_t b = 0; b < v.boreholes.size(); ++b) {
        const borehole_entry& e = v.boreholes[b]->get_entry();
        if (!e.has_plan)
            continue;
        double value = 0;
        const bool has = cell_value(v, b, s, value);
        const std::string name = report::html_text(e.name);
        out += "<g data-borehole=\"" + name + "\"><circle cx=\"" + num(box.px(e.x)) + "\" cy=\"" +
               num(box.py(e.y)) + "\" r=\"9\" fill=\"" + scale.colour(has, value) +
               "\" stroke=\"#3c4249\"/><text class=\"mark-label\" x=\"" + num(box.px(e.x) + 12) +
               "\" y=\"" + num(box.py(e.y) + 4) + "\">" + name + "</text></g>\n";
    }
    return out + "</svg>\n";
}

}  // namespace site
