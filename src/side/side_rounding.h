#ifndef KESTROLAN_SIDE_SIDE_ROUNDING_H
#define KESTROLAN_SIDE_SIDE_ROUNDING_H

#include "io/okryglenie.h"

// The precision of the side calculation: levels, depths and soil values are
// compared with a tolerance, and the levels and the intermediate values are
// kept to five significant digits as the report shows them.
namespace side_rounding {

// Levels, depths and soil values are compared with this tolerance, m.
constexpr double kTol = 0.00001;
constexpr int kDigits = 5;

inline void round5(double& x)
{
    okryglenie().okr(x, kDigits);
}

inline double rounded(double x)
{
    okryglenie().okr(x, kDigits);
    return x;
}

}  // namespace side_rounding

#endif
