#ifndef KESTROLAN_SITE_SITE_PLAN_H
#define KESTROLAN_SITE_SITE_PLAN_H

#include <cstddef>
#include <string>
#include <vector>

#include "site/borehole.h"
#include "site/site_options.h"
#include "sweep/section.h"

namespace site {

// One section of the site's series: what it is, its label and its area, m²
// (0 when the pile has none).
struct site_section {
    sweep::pile_section section = sweep::pile_section::of_input();
    std::string label;
    double area = 0;
};

// What is calculated at every borehole: the sections, and without a load the
// design pile, with a load the range of tip levels.
class site_plan {
public:
    // From the options and the site's design pile.
    site_plan(const site_options& opts, const pile& design);

    const std::vector<site_section>& get_sections() const { return sections; }
    bool has_load() const { return load_given; }
    double get_load() const { return load; }
    bool by_lengths() const { return lengths_given; }
    // The upper tip levels of the range at a borehole, from the highest down.
    std::vector<double> levels_at(const borehole& b) const;
    // The number of levels of the range (the same at every borehole).
    int count() const;
    // The calculations of one section at one borehole: the range's levels
    // with a load, else the design pile alone.
    long per_section() const { return load_given ? count() : 1; }
    // The calculations of a run over that many boreholes, for the progress line.
    long calculations(std::size_t boreholes) const
    {
        return static_cast<long>(boreholes) * static_cast<long>(sections.size()) * per_section();
    }
    // The first level or length and the step, for the messages.
    double get_from() const { return from; }
    double get_to() const { return to; }
    double get_step() const { return step; }

private:
    std::vector<site_section> sections;
    bool load_given = false;
    bool lengths_given = false;
    double load = 0;
    double from = 0;  // level, or length below the ground at the pile head
    double to = 0;
    double step = 0;
};

// The label of the design pile's own section: as a series labels it
// ("0.35x0.35", "d0.80"), or "design" for a rectangle of unequal sides.
std::string design_label(const pile& design);

}  // namespace site

#endif
