#ifndef KESTROLAN_SWEEP_LOAD_ANSWER_H
#define KESTROLAN_SWEEP_LOAD_ANSWER_H

#include <string>
#include <vector>

#include "sweep/level_result.h"
#include "sweep/section.h"

namespace sweep {

// The answers to a design load, as numbers and as the lines that say them
// (each without its line end). N "reaches" the load when N as the table
// shows it (to 0.01 kN) is not below it; only the levels that compete answer
// (calculated, and no longer than the section's longest pile).

// The length of the pile of a level: from the ground at the pile head down
// to the lower tip level, m.
double pile_length(double head_level, const level_result& r);

// The concrete of the pile of a level: the section's area times its length, m³.
double concrete_volume(double area, double head_level, const level_result& r);

// Marks the levels of the section whose pile is longer than its longest pile
// (by more than a micrometre); none without a longest pile.
void mark_too_long(section_sweep& s, double head_level);

// The lightest pile of a series that carries the load: the numbers of its
// section and of its level in the series, and its concrete. section is -1
// when no section carries the load; among equals the first section listed.
struct lightest_pile {
    int section = -1;
    int level = -1;
    double volume = 0;  // m³

    bool found() const { return section >= 0; }
};
lightest_pile find_least_concrete(const std::vector<section_sweep>& sections, double load,
                                  bool snip, double head_level);

// "Load 1200.00 kN: N by SNiP reaches it first at the upper tip level ...", or
// that no level of the range reaches it, with the largest N of the range
// (within the longest pile, max_length m, when one is given, not 0).
std::string load_answer(const std::vector<level_result>& results, double load, bool snip,
                        int decimals, double max_length = 0);

// For one section of a series: where N first reaches the load and that pile's
// concrete, or that no level reaches it.
std::string section_load_answer(const section_sweep& s, double load, bool snip, int decimals,
                                double head_level);

// "Least concrete by SNiP: ..." (or "by Coulomb"): the section, the upper tip
// level and the concrete of the lightest pile of the series that carries the
// load, or that no section does.
std::string least_concrete(const std::vector<section_sweep>& sections, double load, bool snip,
                           int decimals, double head_level);

}  // namespace sweep

#endif
