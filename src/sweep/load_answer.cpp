/*
 * Finds which pile answers a design load and words the result. mark_too_long comes first, since it
 * sets the flags that decide which levels compete. The single-sweep and section answers then take
 * the shallowest level that reaches the load, or fall back to no_level for the largest N. For a
 * series, find_least_concrete compares one such level per section by volume, and least_concrete
 * puts its choice into a sentence.
 */
#include "sweep/load_answer.h"

#include <cmath>

#include "sweep/sweep.h"
#include "sweep/sweep_text.h"

namespace sweep {

namespace {

// Two piles whose concrete differs by less than this are equally light (m³).
const double kVolumeTie = 1e-9;
const int kVolumeDecimals = 3;
// A pile within a micrometre of its longest is not longer: a level is written
// with six decimals.
const double kLengthTie = 1e-6;

const char* variant(bool snip)
{
    return snip ? "N by SNiP" : "N by Coulomb";
}

// The search for the largest N and the printed values both go through here, so they use the same
// variant.
double n_of(const level_result& r, bool snip)
{
    return snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon();
}

std::string kn(double x)
{
    return fixed_text(x, 2) + " kN";
}

std::string volume_text(double v)
{
    return fixed_text(v, kVolumeDecimals) + " m³";
}

// "... at no level from A m to B m; the largest is X kN, at L m.", the
// largest among the levels that compete; "with a pile of at most M m" when
// the section has a longest pile.
std::string no_level(const std::vector<level_result>& results, bool snip, int decimals,
                     double max_length)
{
    // The range is read from the first and last level, so results must not be empty.
    std::string text = " at no level from " + fixed_text(results.front().get_level(), decimals) +
                       " m to " + fixed_text(results.back().get_level(), decimals) + " m";
    if (max_length > 0)
        text += " with a pile of at most " + level_text(max_length) + " m";
    // The index starts at -1 because N may be zero or negative; the first competing level is taken
    // whatever its value. The strict comparison keeps the earlier level when two are equal.
    int best = -1;
    for (std::size_t i = 0; i < results.size(); ++i)
        if (results[i].competes() &&
            (best < 0 || n_of(results[i], snip) > n_of(results[best], snip)))
            best = static_cast<int>(i);
    // Reached when every level failed or is too long.
    if (best < 0)
        return text + " (no level calculated" + (max_length > 0 ? " within it)." : ").");
    return text + "; the largest is " + kn(n_of(results[best], snip)) + ", at " +
           fixed_text(results[best].get_level(), decimals) + " m.";
}

// "the upper tip level L m (depth D m), N by SNiP = X kN"
std::string reached_at(const level_result& r, bool snip, int decimals)
{
    return "the upper tip level " + fixed_text(r.get_level(), decimals) + " m (depth " +
           fixed_text(r.get_depth(), decimals) + " m), " + variant(snip) + " = " +
           kn(n_of(r, snip));
}

}  // namespace

// max_length only changes the wording here; which levels may answer was settled by their too-long
// flags.
std::string load_answer(const std::vector<level_result>& results, double load, bool snip,
                        int decimals, double max_length)
{
    std::string head = "Load " + kn(load) + ": " + variant(snip) + " reaches it";
    int at = shallowest_reaching(results, load, snip);
    if (at >= 0)
        return head + " first at " + reached_at(results[at], snip, decimals) + ".";
    return head + no_level(results, snip, decimals, max_length);
}

// Levels are heights, so a deeper tip has a smaller number: a head at 2.00 m and a lower tip at
// -8.50 m give 10.50 m.
double pile_length(double head_level, const level_result& r)
{
    return head_level - r.get_lower_tip();
}

// An area of 0.09 m² and a length of 10.50 m give 0.945 m³.
double concrete_volume(double area, double head_level, const level_result& r)
{
    return area * pile_length(head_level, r);
}

// Every flag is written anew, cleared as well as set, so call this again after a change of the
// levels, the head level or the longest pile. With a longest pile of 12 m, 12.0000005 m still
// competes and 12.000002 m does not.
void mark_too_long(section_sweep& s, double head_level)
{
    for (level_result& r : s.levels)
        r.set_too_long(s.max_length > 0 && pile_length(head_level, r) > s.max_length + kLengthTie);
}

std::string section_load_answer(const section_sweep& s, double load, bool snip, int decimals,
                                double head_level)
{
    std::string head = "Section " + s.label + ": " + variant(snip) + " reaches " + kn(load);
    int at = shallowest_reaching(s.levels, load, snip);
    if (at < 0)
        return head + no_level(s.levels, snip, decimals, s.max_length);
    return head + " first at " + reached_at(s.levels[at], snip, decimals) + "; concrete " +
           volume_text(concrete_volume(s.area, head_level, s.levels[at])) + ".";
}

lightest_pile find_least_concrete(const std::vector<section_sweep>& sections, double load,
                                  bool snip, double head_level)
{
    lightest_pile best;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const section_sweep& s = sections[i];
        // One level per section is enough: the area is fixed within a section, so a deeper tip
        // only adds concrete.
        int at = shallowest_reaching(s.levels, load, snip);
        if (at < 0)
            continue;
        double v = concrete_volume(s.area, head_level, s.levels[at]);
        // A later section must be lighter by more than the tie, so rounding noise cannot displace
        // an earlier one: after 0.945 m³, 0.9449999995 changes nothing and 0.944 wins. The found()
        // test is needed because the volume starts at 0.
        if (!best.found() || v < best.volume - kVolumeTie) {
            best.section = static_cast<int>(i);
            best.level = at;
            best.volume = v;
        }
    }
    return best;
}

std::string least_concrete(const std::vector<section_sweep>& sections, double load, bool snip,
                           int decimals, double head_level)
{
    std::string head = std::string("Least concrete by ") + (snip ? "SNiP" : "Coulomb") + ": ";
    const lightest_pile best = find_least_concrete(sections, load, snip, head_level);
    if (!best.found()) {
        // The range named is that of the first section, so sections and its levels must not be
        // empty.
        const std::vector<level_result>& any = sections.front().levels;
        // One section with a longest pile is enough to add the closing words about it.
        bool limited = false;
        for (const section_sweep& s : sections)
            limited = limited || s.max_length > 0;
        return head + "no section carries " + kn(load) + " at any level from " +
               fixed_text(any.front().get_level(), decimals) + " m to " +
               fixed_text(any.back().get_level(), decimals) + " m" +
               (limited ? " within its longest pile." : ".");
    }
    const section_sweep& s = sections[best.section];
    const level_result& r = s.levels[best.level];
    return head + s.label + ", upper tip level " + fixed_text(r.get_level(), decimals) + " m, " +
           volume_text(best.volume) + " (" + variant(snip) + " = " + kn(n_of(r, snip)) + ").";
}

}  // namespace sweep
