#ifndef KESTROLAN_SITE_SITE_RESULT_H
#define KESTROLAN_SITE_SITE_RESULT_H

#include <string>
#include <vector>

#include "sweep/side_row.h"

namespace site {

// One tip level of a borehole's range, as much of it as the answers and the
// outputs need (the level's report is gone once its numbers are taken).
struct level_point {
    double level = 0;   // upper tip level, m
    double depth = 0;   // below the ground at the pile head, m: the length asked for
    double volume = 0;  // concrete of the pile, m³
    double n_snip = 0;  // N as the side table shows it, kN
    double n_kylon = 0;
    bool ok = false;
    std::string message;  // why it did not calculate
};

// The two variants of the calculation, in the order the outputs show them.
enum variant { by_snip = 0, by_coulomb = 1 };
const variant kVariants[] = {by_snip, by_coulomb};

// One borehole with one section.
struct cell_result {
    // Without a load the design pile calculated; with one, at least one level.
    bool ok = false;
    // The borehole's or the design pile's message when not ok.
    std::string message;
    // Without a load: the results of the design pile.
    sweep::side_row design;
    // With a load: every level of the range, and the first that reaches the
    // load in each variant (-1: none does).
    std::vector<level_point> points;
    int reach[2] = {-1, -1};

    double n(variant v) const { return v == by_snip ? design.get_n_snip() : design.get_n_kylon(); }
    int failed_levels() const;
};

// One borehole with every section.
struct borehole_result {
    std::vector<cell_result> cells;
    // Every section calculated.
    bool ok() const;
    // The first message of a section that did not calculate.
    std::string message() const;
};

inline double n_of(const level_point& p, variant v)
{
    return v == by_snip ? p.n_snip : p.n_kylon;
}

inline const char* variant_name(variant v)
{
    return v == by_snip ? "SNiP" : "Coulomb";
}

}  // namespace site

#endif
