/*
 * Settles which sections are calculated and over which range of tip levels. The constructor copies
 * the options' values; levels_at() and count() then read only those copies and, for lengths, the
 * borehole's own ground. Results of different boreholes are matched by entry number, so count()
 * has to equal the number of levels that levels_at() returns.
 */
#include "site/site_plan.h"

#include "sweep/sweep.h"

namespace site {

std::string design_label(const pile& design)
{
    if (design.get_diameter() > 0)
        return sweep::pile_section::round(design.get_diameter()).label();
    if (design.get_razmer1() > 0 && design.get_razmer1() == design.get_razmer2())
        return sweep::pile_section::square(design.get_razmer1()).label();
    return "design";
}

site_plan::site_plan(const site_options& opts, const pile& design)
{
    std::vector<sweep::pile_section> series = opts.get_sections();
    // An empty series stands for the input's own section, so there is at least one section to
    // calculate.
    if (series.empty())
        series.push_back(sweep::pile_section::of_input());
    for (const sweep::pile_section& s : series) {
        site_section out;
        out.section = s;
        out.label = opts.get_sections().empty() ? design_label(design) : s.label();
        s.applied_to(design).get_area(out.area);
        sections.push_back(out);
    }
    load_given = opts.has_load();
    load = opts.get_load();
    lengths_given = opts.has_lengths();
    if (lengths_given) {
        from = opts.get_lengths().from;
        to = opts.get_lengths().to;
        step = opts.get_lengths().step;
    } else if (load_given) {
        from = opts.get_sweep().get_from();
        to = opts.get_sweep().get_to();
        step = opts.get_sweep().get_step();
    }
}

std::vector<double> site_plan::levels_at(const borehole& b) const
{
    if (!load_given)
        return {};
    if (!lengths_given)
        return sweep::sweep_levels(from, to, step);
    // The same number of levels at every borehole, each a length below its own
    // ground at the pile head.
    const double head = b.get_input().get_pile().get_otm_y_golovi_svai();
    std::vector<double> levels;
    // With head 150, from 5 and step 0.5, entry k = 2 is the level 150 - 6 = 144.
    for (int k = 0; k < count(); ++k)
        levels.push_back(sweep::sweep_levels(head - (from + k * step), head - (from + k * step), 1)
                             .front());
    return levels;
}

int site_plan::count() const
{
    if (!load_given)
        return 0;
    // Levels run downwards but lengths upwards, so the ends are swapped: 5 to 20 is counted as 20
    // down to 5.
    return lengths_given ? sweep::count_levels(to, from, step) : sweep::count_levels(from, to, step);
}

}  // namespace site
