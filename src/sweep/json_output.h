#ifndef KESTROLAN_SWEEP_JSON_OUTPUT_H
#define KESTROLAN_SWEEP_JSON_OUTPUT_H

#include <string>
#include <vector>

#include "sweep/section.h"

namespace sweep {

// What the JSON of a sweep tells besides the levels.
struct json_setting {
    double head_level = 0;    // ground at the pile head, m
    double point_length = 0;  // upper minus lower tip level, m
    bool load_given = false;
    double load = 0;          // kN
    int decimals = 2;         // of the levels in the answers' texts
};

// The sweep as one JSON object (UTF-8, LF line ends): the pile's head level
// and point length, the load (null without one), and per section its label
// (null for the input's own), area, longest pile (null without one), its
// levels as the CSV rows (the same names and the same digits; null where the
// CSV cell is empty) with the pile's length and whether the level competes
// for the load, and the answers to the load by SNiP and by Coulomb. A series
// with a load adds the least concrete pile by each variant (null when no
// section carries the load). Each answer holds the line the console prints.
std::string format_json(const std::vector<section_sweep>& sections, const json_setting& setting);

}  // namespace sweep

#endif
