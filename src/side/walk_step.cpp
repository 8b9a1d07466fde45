#include "side/walk_step.h"

#include <algorithm>
#include <cmath>

#include "side/side_rounding.h"

using namespace side_rounding;

namespace {
// Degrees to radians with the system's pi, 3.14159265358979 / 180.
const double kDegree = 0.017453292519943278;

// True when a full element from the current level would end, once rounded,
// within the tolerance above the target level or on it.
bool full_element_reaches(const walk_state& s, double dz, double target)
{
    double level = rounded(s.otm_tekushaya - dz);
    return rounded(level - target) <= kTol;
}

// The element down to the tip level aimed at; past the upper one the walk
// aims at the lower one, and a pile without a point ends at the upper.
void reach_tip(walk_state& s, const walk_pile& p, walk_step& step)
{
    if (s.verh_dostignut) {
        step.layer_ended = true;
        s.zakoncheno = true;
        return;
    }
    s.verh_dostignut = true;
    if (p.tip_top - p.tip_bottom <= kTol) {
        step.layer_ended = true;
        s.zakoncheno = true;
    }
}

// The thickness of the next element, or none where the level stands at the
// layer's bottom. Every element ends at or above the level aimed at.
walk_step choose_element(walk_state& s, const walk_pile& p, double tip_dist)
{
    walk_step step;
    const double dz = p.dz;
    const double target = s.verh_dostignut ? p.tip_bottom : p.tip_top;
    const double bottom_dist = rounded(s.otm_tekushaya - s.ige.otm_podoshvi);
    // A tip under this layer's bottom is reached by an element of the next
    // layer, with that layer's soil.
    const bool tip_in_layer = tip_dist <= bottom_dist + kTol;
    // The element down to a tip level lying within dz below. So is a full
    // element that would end within the tolerance above the tip (or, with the
    // rounding of the level, on it): the walk would then step past the tip.
    if (tip_in_layer && tip_dist - kTol > 0 &&
        (dz > tip_dist - kTol || (bottom_dist >= dz && full_element_reaches(s, dz, target)))) {
        step.kind = walk_step::element;
        step.h = tip_dist;
        reach_tip(s, p, step);
    } else if (bottom_dist >= dz && bottom_dist > 0) {
        step.kind = walk_step::element;
        step.h = dz;
    } else if (bottom_dist > 0 && bottom_dist < dz) {
        step.kind = walk_step::element;
        step.h = bottom_dist;
        step.layer_ended = true;
    } else {
        // The current level stands at the layer's bottom, or below it (a layer
        // of the fill above the start level).
        step.layer_ended = true;
    }
    return step;
}

// The Coulomb friction of an element of thickness h: the stress at its
// middle is that at the middle of the element before, plus the lower half of
// that element and the upper half of this.
void add_coulomb(walk_state& s, double h, double u)
{
    s.szg = s.szg + h * 0.5 * s.ige.plotnost1 + s.h_pred_kylon * 0.5 * s.plotnost_pred;
    s.plotnost_pred = s.ige.plotnost1;
    s.h_pred_kylon = h;
    s.tay = std::tan(s.ige.fi1 * kDegree) * s.szg * s.ige.koef_bok_davl + s.ige.c1;
    s.summa_tay = s.summa_tay + s.tay * h * u;
    s.summa_tay_cf = s.summa_tay_cf + s.tay * h * u * s.ige.gamma_cf;
}

// Moves the walk to the element's bottom; the level and the depth are kept
// to five significant digits from here on.
void lay_element(walk_state& s, const walk_pile& p, walk_step& step)
{
    step.level_before = s.otm_tekushaya;
    s.otm_tekushaya = s.otm_tekushaya - step.h;
    s.glybina_sredn = s.glybina_sredn + s.h_pred / 2 + step.h / 2;
    s.h_pred = step.h;
    add_coulomb(s, step.h, p.perimeter);
    round5(s.glybina_sredn);
    round5(s.otm_tekushaya);
    step.lowered = s.otm_tekushaya < step.level_before;
    s.poslednii_u_pyaty = s.otm_tekushaya <= p.tip_top + kTol;
}
}  // namespace

walk_origin origin_of_walk(bool cut_over_limit, bool fill_over_limit, double natural, double head)
{
    const double d = natural - head;
    if (cut_over_limit)
        return {head, kPlanningLimit};  // depths counted from 3 m above the cut
    if (fill_over_limit)
        return {head - kPlanningLimit, 0};  // no friction in the top 3 m of the fill
    if (d >= 0)
        return {head, d};
    // A fill under 3 m carries no friction: the side starts at the natural surface.
    return {natural, 0};
}

double element_depth(const walk_state& s, double depth_offset, double& exact)
{
    exact = s.glybina_sredn + depth_offset;
    // Without an offset the depth is the rounded middle itself, which a
    // rounding would give back to the last bit.
    return depth_offset == 0 ? exact : rounded(exact);
}

bool layer_above_head(const data_geolvert& layer, const walk_pile& p)
{
    return layer.get_otm_podoshvi_ige() >= p.head;
}

namespace {
void take_ige(walk_ige& ige, const data_geolvert& layer, const data_geolchar& soil)
{
    ige.nazv = soil.get_nazv();
    ige.otm_podoshvi = layer.get_otm_podoshvi_ige();
    ige.plotnost1 = soil.get_plotnost1();
    ige.c1 = soil.get_c1();
    ige.IL = soil.get_IL();
    ige.fi1 = soil.get_fi1();
    ige.koef_bok_davl = soil.get_koef_bok_davl();
    ige.gamma_cf = soil.get_gamma_cf();
    ige.plotn_peska = soil.get_plotn_peska();
    ige.vid_grynta = soil.get_vid_grynta();
    ige.f_given = soil.test_f();
    ige.f = ige.f_given ? soil.get_f() : 0;
}

void round_ige(walk_ige& ige)
{
    round5(ige.otm_podoshvi);
    round5(ige.plotnost1);
    round5(ige.c1);
    round5(ige.IL);
    round5(ige.fi1);
    round5(ige.koef_bok_davl);
}
}  // namespace

bool enter_layer(walk_state& s, const std::vector<data_geolvert>& column,
                 const data_geolchar& soil, const walk_pile& p)
{
    take_ige(s.ige, column[s.layer], soil);
    bool walked = true;
    if (!s.any_layer_taken) {
        s.h_pred = 0;
        s.plotnost_pred = s.ige.plotnost1;
        s.any_layer_taken = true;
    } else {
        const double bottom_above = rounded(column[s.layer - 1].get_otm_podoshvi_ige());
        if (p.tip_bottom >= bottom_above)
            walked = false;  // the pile ends above this layer
        else if (bottom_above < s.lowest_entered_bottom)
            s.lowest_entered_bottom = bottom_above;
    }
    round_ige(s.ige);
    s.in_layer = true;
    return walked;
}

bool near_tips(const walk_pile& p, double level)
{
    const double tip = std::max(p.tip_top, p.tip_bottom);
    // The rounding errs by at most 1e-4 of each magnitude; the margin takes
    // ten times that.
    const double margin = 1e-3 * (std::fabs(level) + std::fabs(tip) + p.dz) + 10 * kTol;
    return !(level - tip > p.dz + margin);
}

walk_step step_down(walk_state& s, const walk_pile& p)
{
    const double target = s.verh_dostignut ? p.tip_bottom : p.tip_top;
    const double tip_dist = rounded(s.otm_tekushaya - target);
    // Every element ends at or above the level aimed at, so a distance within
    // the tolerance remains only where the walk starts at the upper tip level.
    if (!(tip_dist > kTol)) {
        walk_step step;
        step.kind = walk_step::no_side;
        return step;
    }
    walk_step step = choose_element(s, p, tip_dist);
    if (step.kind == walk_step::element)
        lay_element(s, p, step);
    return step;
}
