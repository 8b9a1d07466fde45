#include "sweep/sweep.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "io/okryglenie.h"
#include "sweep/console_text.h"
#include "sweep/sweep_text.h"

namespace sweep {

namespace {

// Two levels closer than a micrometre are the same level: a level is what its
// text with six decimals gives.
const double kLevelTolerance = 1e-6;
// The calculation rounds the pile's levels to this many significant digits.
const int kLevelDigits = 5;

// The value that the text of x in an input data file would be read as, so a
// level is the same number whether it came from the file or from the sweep.
double as_read(double x)
{
    return std::strtod(level_text(x).c_str(), nullptr);
}

// The resolution of the levels stops at the six decimals a level is written with.
const double kFinestLevelStep = 1e-6;
// A bound on the search for the lowest level: the tip leaves the column's
// bottom within a step or two of the resolution, and a few more cover the
// tolerance of the tip lookup near a level of 0.
const int kLowestLevelTries = 64;

// A level as the calculation holds it.
double held(double x)
{
    okryglenie().okr(x, kLevelDigits);
    return x;
}

}  // namespace

int sweep_input::read()
{
    if (workdir.read() != 0 || workdir.geology_failed())
        return 1;
    column_file = workdir.get_misc().getr_filename_geolvert();
    layers.clear();
    for (const data_geolvert& g : workdir.get_soil().getr_vec_geolvert())
        layers.emplace_back(g.get_nazv_ige(), g.get_otm_podoshvi_ige());
    return 0;
}

double sweep_input::get_column_bottom() const
{
    double bottom = layers.empty() ? 0 : layers.front().get_bottom_level();
    for (const column_layer& l : layers)
        bottom = std::min(bottom, l.get_bottom_level());
    return bottom;
}

bool sweep_input::tip_has_soil(double tip) const
{
    const double t = held(tip);
    return !(layers.back().get_bottom_level() > t) && workdir.get_soil().find_tip_layer(t) != nullptr;
}

double sweep_input::get_lowest_level() const
{
    if (layers.empty())
        return get_lower_tip();
    // From the level whose tip stands on the last layer's bottom upwards, one
    // step of the resolution at a time, until the tip has soil under it. The
    // walk reaches the tip by an element of up to dz, whose thickness is held
    // to five digits as well: near a level of 0 that is the coarser step.
    const double dz = std::fabs(workdir.get_misc().get_dz());
    double level = as_read(held(layers.back().get_bottom_level()) + get_point_length());
    for (int i = 0; i < kLowestLevelTries; ++i) {
        const double tip = as_read(level - get_point_length());
        if (!std::isfinite(tip) || tip_has_soil(tip))
            break;
        const double step = std::max({level_resolution(tip), level_resolution(std::fabs(tip) + dz),
                                      kFinestLevelStep});
        level = as_read(level + step);
    }
    return level;
}

int count_levels(double from, double to, double step)
{
    if (!(step > 0) || from < to - kLevelTolerance)
        return 0;
    double n = std::floor((from - to + kLevelTolerance) / step) + 1;
    return n >= INT_MAX ? INT_MAX : static_cast<int>(n);
}

std::vector<double> sweep_levels(double from, double to, double step)
{
    std::vector<double> levels;
    int n = count_levels(from, to, step);
    levels.reserve(n);
    // Each level from the first one, not by adding steps, so that no rounding
    // error builds up along a long sweep.
    for (int k = 0; k < n; ++k)
        levels.push_back(as_read(from - k * step));
    return levels;
}

double level_resolution(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 0;
    return std::pow(10.0, std::floor(std::log10(std::fabs(x))) - (kLevelDigits - 1));
}

int shallowest_reaching(const std::vector<level_result>& results, double load, bool snip)
{
    // N as the tables show it (to 0.01 kN, from the report); a level carries the
    // load when that N is not below it. No tolerance in the pile's favour.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const level_result& r = results[i];
        if (!r.competes())
            continue;
        double n = snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon();
        if (n >= load)
            return static_cast<int>(i);
    }
    return -1;
}

level_runner::level_runner(const workdir_input& input, const pile& section_pile)
    : input(input),
      section_pile(section_pile),
      point_length(input.get_pile().get_otm_podoshvi_verh() - input.get_pile().get_otm_podoshvi_niz()),
      head_level(input.get_pile().get_otm_y_golovi_svai())
{
}

pile level_runner::pile_at(double level) const
{
    pile p = section_pile;
    p.set_otm_podoshvi_verh(level);
    p.set_otm_podoshvi_niz(as_read(level - point_length));
    return p;
}

level_result level_runner::run_pile(const pile& p) const
{
    const double level = p.get_otm_podoshvi_verh();
    calculation_outcome outcome = calculate_in_memory(input, p, side_table::results);
    level_result result(level, head_level - level);
    result.set_lower_tip(p.get_otm_podoshvi_niz());
    if (!outcome.is_ok()) {
        result.set_failure(failure_message(outcome.console));
        return result;
    }
    side_row row;
    if (row.read_last(outcome.report) != 0) {
        result.set_failure("the report of this level holds no complete side table");
        return result;
    }
    result.set_row(row);
    return result;
}

}  // namespace sweep
