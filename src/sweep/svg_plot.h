#ifndef KESTROLAN_SWEEP_SVG_PLOT_H
#define KESTROLAN_SWEEP_SVG_PLOT_H

#include <string>
#include <vector>

#include "sweep/level_result.h"
#include "sweep/section.h"
#include "sweep/sweep.h"

namespace sweep {

// What the plot shows besides the levels.
class plot_setting {
public:
    double get_head_level() const { return head_level; }
    const std::vector<column_layer>& get_layers() const { return layers; }
    bool has_load() const { return load_given; }
    double get_load() const { return load; }
    const std::string& get_subtitle() const { return subtitle; }
    // The longest pile of the input's own section, m; 0 for no limit.
    double get_max_length() const { return max_length; }
    void set_max_length(double v) { max_length = v; }

    void set_head_level(double v) { head_level = v; }
    void set_layers(const std::vector<column_layer>& v) { layers = v; }
    void set_load(double v)
    {
        load = v;
        load_given = true;
    }
    void set_subtitle(const std::string& v) { subtitle = v; }

private:
    double head_level = 0;  // ground at the pile head: depth 0
    std::vector<column_layer> layers;
    bool load_given = false;
    double load = 0;
    std::string subtitle;
    double max_length = 0;
};

// The sweep as an SVG picture: Fd and N by SNiP and by Coulomb (kN, across)
// against the depth of the upper tip level below the ground at the pile head
// (m, downwards, as a soil profile is drawn). Each of the four curves is one
// polyline per unbroken run of calculated levels, with a marker per level;
// a level that did not calculate is a grey cross at the depth axis. The
// layer bottoms stand as dashed lines, labelled with their IGE numbers beside
// the plot; the load, when given, is a vertical line, and the depth at which
// each N first reaches it a dotted line across. With a longest pile, a
// dash-dot line across marks the depth at which the pile reaches it.
std::string format_svg(const std::vector<level_result>& results, const plot_setting& setting);

// The legend of a series holds two rows of this many sections.
const int kLegendPerRow = 6;

// A series of sections as an SVG picture: N by SNiP of each section against
// the depth of the upper tip level, one colour per section, named in a legend;
// the layers and the load as in format_svg, and a dotted line in the
// section's colour where its N first reaches the load; a section's longest
// pile as in format_svg, in its colour. The lightest pile by
// SNiP that carries the load is ringed and labelled with its section, level
// and concrete.
std::string format_series_svg(const std::vector<section_sweep>& sections,
                              const plot_setting& setting);

// Tick spacing for an axis from lo to hi with about `wanted` intervals:
// 1, 2 or 5 times a power of ten.
double nice_step(double lo, double hi, int wanted);

}  // namespace sweep

#endif
