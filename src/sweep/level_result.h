#ifndef KESTROLAN_SWEEP_LEVEL_RESULT_H
#define KESTROLAN_SWEEP_LEVEL_RESULT_H

#include <string>

#include "sweep/side_row.h"

namespace sweep {

// What one tip level of a sweep gave: the level asked for, its depth below the
// ground at the pile head, and either the results of the calculation (taken
// from the last row of its report's side table) or the message it failed with.
class level_result {
public:
    level_result() = default;
    level_result(double level, double depth) : level(level), depth(depth) {}

    double get_level() const { return level; }
    double get_depth() const { return depth; }
    // The lower tip level of the level's pile, m (for its length).
    double get_lower_tip() const { return lower_tip; }
    void set_lower_tip(double v) { lower_tip = v; }
    bool is_ok() const { return ok; }
    // The level's pile is longer than the longest its section may have: it
    // calculated, but it does not compete for the load.
    bool is_too_long() const { return too_long; }
    void set_too_long(bool v) { too_long = v; }
    // Calculated and not too long: the level may answer the load.
    bool competes() const { return ok && !too_long; }
    const side_row& get_row() const { return row; }
    const std::string& get_message() const { return message; }

    void set_row(const side_row& r)
    {
        row = r;
        ok = true;
        message.clear();
    }
    void set_failure(const std::string& text)
    {
        ok = false;
        message = text;
    }

private:
    double level = 0;   // upper tip level, m
    double depth = 0;   // below the ground at the pile head, m
    double lower_tip = 0;
    bool ok = false;
    bool too_long = false;
    side_row row;
    std::string message;
};

}  // namespace sweep

#endif
