#ifndef KESTROLAN_SWEEP_SECTION_H
#define KESTROLAN_SWEEP_SECTION_H

#include <string>
#include <vector>

#include "records/data.h"
#include "sweep/level_result.h"

namespace sweep {

// A cross-section of the pile for a series of sections: the input's own, a
// square of the given side or a circle of the given diameter. The pile record
// tells the two apart by its values: a circle has its diameter and both sides
// 0, a square (a rectangle of equal sides) both sides and a diameter of 0.
class pile_section {
public:
    static pile_section of_input() { return pile_section(kind::input, 0); }
    static pile_section square(double side) { return pile_section(kind::square, side); }
    static pile_section round(double diameter) { return pile_section(kind::round, diameter); }

    // The section with the longest pile that can be made and driven, m (0:
    // no limit of its own).
    pile_section with_max_length(double m) const
    {
        pile_section s = *this;
        s.max_length = m;
        return s;
    }
    double get_max_length() const { return max_length; }
    // The side or diameter, m (0 for the input's own section).
    double get_size() const { return size; }

    // The pile with this cross-section, every other value kept.
    pile applied_to(const pile& p) const;
    // "0.35x0.35" for a square, "d0.80" for a circle: at least two decimals,
    // more where the size has them. Empty for the input's own section.
    std::string label() const;

private:
    enum class kind { input, square, round };
    pile_section(kind k, double size) : k(k), size(size) {}

    kind k;
    double size;  // side or diameter, m
    double max_length = 0;
};

// One section's sweep: its label, the section's area (m², 0 when the pile has
// no section), its levels and the longest pile that competes for the load
// (m, 0 for no limit).
struct section_sweep {
    std::string label;
    double area = 0;
    std::vector<level_result> levels;
    double max_length = 0;
};

// The largest side or diameter the calculation takes, m.
const double kMaxSectionSize = 10.0;

}  // namespace sweep

#endif
