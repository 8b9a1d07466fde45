#ifndef KESTROLAN_SWEEP_SWEEP_H
#define KESTROLAN_SWEEP_SWEEP_H

#include <string>
#include <vector>

#include "app/in_memory.h"
#include "sweep/level_result.h"

namespace sweep {

// A layer of the geological column: its IGE number and the level of its bottom, m.
class column_layer {
public:
    column_layer(int ige, double bottom_level) : ige(ige), bottom_level(bottom_level) {}
    int get_ige() const { return ige; }
    double get_bottom_level() const { return bottom_level; }

private:
    int ige;
    double bottom_level;
};

// The working directory as kestrolan reads it, read once with kestrolan's own
// readers (so the sweep refuses what kestrolan refuses, with its message): the
// input data file, the soil characteristics and the geological column.
class sweep_input {
public:
    // Reads from the current directory: 0 read, 1 refused. The readers'
    // console (KOI8-R bytes, as kestrolan prints it) is kept either way.
    int read();

    const workdir_input& get_workdir() const { return workdir; }
    const std::string& get_console() const { return workdir.get_console(); }
    const pile& get_pile() const { return workdir.get_pile(); }
    const std::string& get_column_file() const { return column_file; }
    int get_vid_svai() const { return get_pile().get_vid_svai(); }
    double get_head_level() const { return get_pile().get_otm_y_golovi_svai(); }
    double get_upper_tip() const { return get_pile().get_otm_podoshvi_verh(); }
    double get_lower_tip() const { return get_pile().get_otm_podoshvi_niz(); }
    const std::vector<column_layer>& get_layers() const { return layers; }

    // The point length: how far the lower tip level lies below the upper one.
    double get_point_length() const { return get_upper_tip() - get_lower_tip(); }
    // The lowest layer bottom; only meaningful when the column has layers.
    double get_column_bottom() const;
    // The lowest upper tip level at which the column lets the pile calculate,
    // the point length kept: the pile's lower tip, as the calculation holds
    // it, has soil under it (a tip standing on the bottom of the column has
    // none, and fails whether the pile is driven or bored, with a point or
    // without) and is not below the column. Only meaningful when the column
    // has layers.
    double get_lowest_level() const;

private:
    // The tip level has soil under it and is not below the column.
    bool tip_has_soil(double tip) const;

    workdir_input workdir;
    std::string column_file;
    std::vector<column_layer> layers;
};

// The tip levels of a sweep: from, from - step, ... down to the last one not
// below to (a level within a micrometre of to counts as on it). Each level is
// the value that its text in an input data file would give.
int count_levels(double from, double to, double step);
std::vector<double> sweep_levels(double from, double to, double step);

// The distance between two levels that the calculation still tells apart near
// the level x: it holds the pile's levels to five significant digits. 0 for 0.
double level_resolution(double x);

// Number of the first (shallowest) level that competes (it calculated, and its
// pile is not longer than its section's longest) and whose N by SNiP
// (snip true) or by Coulomb reaches the load, as the tables show N (to 0.01 kN);
// -1 when no level does.
int shallowest_reaching(const std::vector<level_result>& results, double load, bool snip);

// Calculates one tip level at a time in memory: a copy of the input's pile
// (with the cross-section given) whose two tip levels are set for the level,
// the point length kept. The numbers are the last side row of the report that
// kestrolan -c would write for that input; nothing is written anywhere.
class level_runner {
public:
    level_runner(const sweep_input& input, const pile& section_pile)
        : level_runner(input.get_workdir(), section_pile)
    {
    }
    // Any working directory's input (a borehole of a site): the point length
    // and the ground at the pile head are those of the input's pile.
    level_runner(const workdir_input& input, const pile& section_pile);

    // The pile of one level: upper tip at level, lower tip the point length below.
    pile pile_at(double level) const;
    level_result run(double level) const { return run_pile(pile_at(level)); }
    // A pile of the section with tip levels of its own (the input's design pile).
    level_result run_pile(const pile& p) const;

private:
    const workdir_input& input;
    pile section_pile;
    double point_length;
    double head_level;
};

}  // namespace sweep

#endif
