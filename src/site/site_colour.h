#ifndef KESTROLAN_SITE_SITE_COLOUR_H
#define KESTROLAN_SITE_SITE_COLOUR_H

#include <string>
#include <vector>

#include "site/site_view.h"

namespace site {

// The value the page colours a cell by: with a load the length by SNiP at
// which N reaches it, without one N by SNiP of the design pile. false when the
// cell has none (not calculated, or the load not reached).
bool cell_value(const site_view& v, int b, int s, double& value);

// The colour scale of the page over the values of every cell: from green
// (the best: shortest pile, largest N) to red (the worst).
class colour_scale {
public:
    explicit colour_scale(const site_view& v);
    // A CSS colour for a value; grey for a cell without one.
    std::string colour(bool has_value, double value) const;
    double get_best() const { return best; }
    double get_worst() const { return worst; }

private:
    double best = 0;
    double worst = 0;
};

// The colour of the cell that never reaches the load, and of one not calculated.
extern const char* const kNotReachedColour;
extern const char* const kFailedColour;

}  // namespace site

#endif
