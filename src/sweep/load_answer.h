#ifndef KESTROLAN_SWEEP_LOAD_ANSWER_H
#define KESTROLAN_SWEEP_LOAD_ANSWER_H

#include <string>
#include <vector>

#include "sweep/level_result.h"
#include "sweep/section.h"

namespace sweep {

// The lines that answer a design load, each without its line end. N "reaches"
// the load when N as the table shows it (to 0.01 kN) is not below it.

// "Load 1200.00 kN: N by SNiP reaches it first at the upper tip level ...", or
// that no level of the range reaches it, with the largest N of the range.
std::string load_answer(const std::vector<level_result>& results, double load, bool snip,
                        int decimals);

// The concrete of the pile of a level: the section's area times the length
// from the ground at the pile head down to the lower tip level, m³.
double concrete_volume(double area, double head_level, const level_result& r);

// For one section of a series: where N first reaches the load and that pile's
// concrete, or that no level reaches it.
std::string section_load_answer(const section_sweep& s, double load, bool snip, int decimals,
                                double head_level);

// "Least concrete by SNiP: ..." (or "by Coulomb"): the section, the upper tip
// level and the concrete of the lightest pile of the series that carries the
// load (the first section listed among equals), or that no section does.
std::string least_concrete(const std::vector<section_sweep>& sections, double load, bool snip,
                           int decimals, double head_level);

}  // namespace sweep

#endif
