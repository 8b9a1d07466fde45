#ifndef KESTROLAN_SWEEP_SWEEP_H
#define KESTROLAN_SWEEP_SWEEP_H

#include <string>
#include <vector>

#include "sweep/input_rewrite.h"
#include "sweep/level_result.h"
#include "sweep/work_copy.h"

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

// The working directory as kestrolan reads it: the input data file (read by
// kestrolan's own reader, so that the sweep refuses what kestrolan refuses),
// the soil characteristics and the geological column.
class sweep_input {
public:
    // Reads from the current directory: 0 read, 1 refused; the readers' own
    // messages are on std::cout, as kestrolan prints them.
    int read();

    const std::string& get_bytes() const { return bytes; }
    const std::string& get_column_file() const { return column_file; }
    int get_vid_svai() const { return vid_svai; }
    double get_head_level() const { return head_level; }
    double get_upper_tip() const { return upper_tip; }
    double get_lower_tip() const { return lower_tip; }
    const std::vector<column_layer>& get_layers() const { return layers; }

    // The point length: how far the lower tip level lies below the upper one.
    double get_point_length() const { return upper_tip - lower_tip; }
    // The lowest layer bottom; only meaningful when the column has layers.
    double get_column_bottom() const;

private:
    std::string bytes;   // dan/inpdata.txt as it stands
    std::string column_file;
    int vid_svai = 0;
    double head_level = 0;
    double upper_tip = 0;
    double lower_tip = 0;
    std::vector<column_layer> layers;
};

// The tip levels of a sweep: from, from - step, ... down to the last one not
// below to (a level within a micrometre of to counts as on it). Each level is
// the value that its text in the input file gives.
int count_levels(double from, double to, double step);
std::vector<double> sweep_levels(double from, double to, double step);

// Number of the first (shallowest) level that calculated and whose N by SNiP
// (snip true) or by Coulomb reaches the load, as the tables show N (to 0.01 kN);
// -1 when no level does.
int shallowest_reaching(const std::vector<level_result>& results, double load, bool snip);

// Runs kestrolan -c for one tip level at a time in a copy of the working
// directory whose input data file differs from the user's only in the two tip
// levels (the point length kept) and the report path (pointed into the copy).
class level_runner {
public:
    level_runner(const std::string& kestrolan, const sweep_input& input, const work_copy& copy)
        : kestrolan(kestrolan), input(input), copy(copy)
    {
    }

    // The input data file for an upper tip level: 0 made, 1 failed.
    int make_input(double level, std::string& text, std::string& message) const;
    // Calculates one level into result: 0 the level was run (it may still have
    // failed, see result), 1 kestrolan could not be run at all (message says why).
    int run(double level, level_result& result, std::string& message) const;

    static const char* report_name() { return "kestrolan-sweep-report.txt"; }

private:
    std::string kestrolan;
    const sweep_input& input;
    const work_copy& copy;
};

}  // namespace sweep

#endif
