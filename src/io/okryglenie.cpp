#include "io/okryglenie.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// 10^k for k = 0..22, every one exact.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^-k for k = 0..22, the nearest doubles.
const double kTenths[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                          1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                          1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
const int kMaxDirectDecades = 22;

// For the binary exponents b of the values up to 10^22 (b up to 73): the
// smallest k with 10^k >= 2^b. A value of that binade lies in decade k or
// the one above (2^(b+1) is at most 2 * 10^k).
constexpr int kMaxBinade = 73;
constexpr std::array<unsigned char, kMaxBinade + 1> decades_of_binades()
{
    std::array<unsigned char, kMaxBinade + 1> t{};
    double power = 1;
    for (int b = 0; b <= kMaxBinade; ++b, power *= 2) {
        unsigned char k = 0;
        while (kPow10[k] < power)
            ++k;
        t[b] = k;
    }
    return t;
}
constexpr std::array<unsigned char, kMaxBinade + 1> kDecadeOfBinade = decades_of_binades();

// How close a value may come to a decade's edge (relatively), or the scaled
// value to a half (absolutely, with at most 10^7 before the point), before
// the roundings of the decade-by-decade scaling (23 at most here, each half
// a unit in the last place: a relative 3e-15) could decide the result.
constexpr double kDecadeEdge = 1e-12;
const double kHalfEdge = 1e-6;

// The values of decade k (10^(k-1) < a <= 10^k) that lie clear of its edges.
struct decade_span {
    double above = 0;  // a above this
    double below = 0;  // and below this
};
constexpr std::array<decade_span, kMaxDirectDecades + 1> decade_spans()
{
    std::array<decade_span, kMaxDirectDecades + 1> t{};
    for (int k = 1; k <= kMaxDirectDecades; ++k) {
        t[k].above = kPow10[k - 1] * (1 + kDecadeEdge);
        t[k].below = kPow10[k] * (1 - kDecadeEdge);
    }
    return t;
}
constexpr std::array<decade_span, kMaxDirectDecades + 1> kDecadeSpans = decade_spans();

// For 1 < a < 10^22: the decade count e (a = m * 10^e, 0.1 < m < 1) and the
// n digits r = trunc(m * 10^n + 0.5), found with one multiplication instead
// of e dependent divisions (a division waits for the one before, and the
// walk rounds tens of thousands of values). Both are those of the scaling
// decade by decade wherever a is not near a decade's edge nor m * 10^n near
// a half; there it returns false and the scaling decides.
bool digits_directly(double a, int n, int& e, double& r)
{
    if (!(a < kPow10[kMaxDirectDecades]))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int binade = static_cast<int>(bits >> 52) - 1023;  // 0..73 for 1 < a < 10^22
    int k = kDecadeOfBinade[binade];
    if (a > kPow10[k])
        ++k;
    if (!(a > kDecadeSpans[k].above && a < kDecadeSpans[k].below))
        return false;
    const double t = a * (n >= k ? kPow10[n - k] : kTenths[k - n]);
    // t rounded to the nearest integer: adding and taking off 2^52 leaves no
    // bit below the point (t is below 10^7). Away from a half, that is the
    // trunc(t + 0.5) of the scaling.
    const double kIntegerBit = 4503599627370496.0;
    const double whole = (t + kIntegerBit) - kIntegerBit;
    if (std::fabs(t - whole) > 0.5 - kHalfEdge)
        return false;
    e = k;
    r = whole;
    return true;
}

// Normalise to a mantissa with 0.1 <= |m| <= 1, x = m * 10^e. Each decade is
// one multiplication or division, so the scaled-back value may differ from
// the nearest double in its last bit; the reports show exactly these values.
void normalise(double x, double& m, int& e)
{
    m = x;
    e = 0;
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
}

}  // namespace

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

    // 10^n for the digit counts used (n is at most 7 here): the same exact
    // values that std::pow(10.0, n) gives, without a call per rounding.
    double scale = n >= 0 ? kPow10[n] : std::pow(10.0, n);
    double s = x < 0 ? -1.0 : 1.0;
    double m = x;
    int e = 0;
    double r = 0;
    // The scaling is symmetric in the sign: -x gives -r.
    if (n >= 0 && std::fabs(x) > 1 && digits_directly(std::fabs(x), n, e, r)) {
        r = s * r;
    } else {
        normalise(x, m, e);
        double t = scale * m;
        r = std::trunc(t + 0.5 * s);
    }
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
