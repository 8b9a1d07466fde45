#include "io/okryglenie.h"

#include <cmath>

// Called for every level and intermediate value of the side walk, so its
// early exits are plain returns: an exception per call would cost more than
// the rounding itself.
void okryglenie::okr(double& x, int n)
{
    if (std::fabs(x) < 1e-11) {
        x = 0;
        return;
    }
    if (n > 7)
        return;
    // A value that is not a finite number has no digits to round; the decade
    // loop below would never end on an infinity.
    if (!std::isfinite(x))
        return;

    // Normalise to a mantissa with 0.1 <= |m| <= 1, x = m * 10^e. Each decade
    // is one multiplication or division, so the scaled-back value may differ
    // from the nearest double in its last bit; the reports show exactly these
    // values.
    double m = x;
    int e = 0;
    if (std::fabs(x) < 0.1) {
        m = x * 10;
        e = -1;
        while (std::fabs(m) < 0.1) {
            m = m * 10;
            e = e - 1;
        }
    } else if (std::fabs(x) > 1) {
        m = x / 10;
        e = 1;
        while (std::fabs(m) > 1) {
            m = m / 10;
            e = e + 1;
        }
    }

    // 10^n for the digit counts used (n is at most 7 here): the same exact
    // values that std::pow(10.0, n) gives, without a call per rounding.
    static const double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    double scale = n >= 0 ? kPow10[n] : std::pow(10.0, n);
    double t = scale * m;
    double s = x < 0 ? -1.0 : 1.0;
    double r = std::trunc(t + 0.5 * s);
    m = r / scale;
    x = m;

    // Smaller than about 10^-n: nothing significant is left.
    if (e <= -n) {
        x = 0;
        return;
    }

    if (e > 0) {
        for (int i = 0; i < e; ++i)
            m = m * 10;
    } else {
        for (int i = 0; i < -e; ++i)
            m = m / 10;
    }
    x = m;
}
