#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "io/okryglenie.h"

namespace {

double rounded(double x, int n)
{
    okryglenie o;
    o.okr(x, n);
    return x;
}

struct OkrCase {
    double in;
    int n;
    double out;
};

class OkrTable : public ::testing::TestWithParam<OkrCase> {};

TEST_P(OkrTable, RoundsToSignificantDigits)
{
    const OkrCase& c = GetParam();
    // The decade-by-decade scaling may leave the last bit off the nearest double.
    EXPECT_NEAR(rounded(c.in, c.n), c.out, std::fabs(c.out) * 1e-15) << c.in << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(Digits, OkrTable,
    ::testing::Values(
        OkrCase{123.456789, 5, 123.46}, OkrCase{-123.456789, 5, -123.46},
        OkrCase{0.0000123456, 5, 0.000012346}, OkrCase{0.00001, 5, 0.00001},
        OkrCase{0.000004, 5, 0.0}, OkrCase{1e-12, 5, 0.0},
        OkrCase{19.62, 5, 19.62}, OkrCase{0.35, 5, 0.35}, OkrCase{0.1, 5, 0.1},
        OkrCase{1, 5, 1}, OkrCase{10, 5, 10}, OkrCase{139.65, 5, 139.65},
        OkrCase{0.75, 1, 0.8}, OkrCase{-0.75, 1, -0.8}, OkrCase{2.5, 1, 3}, OkrCase{-2.5, 1, -3},
        OkrCase{3.14159265358979, 7, 3.141593}, OkrCase{0, 1, 0}, OkrCase{0, 5, 0}, OkrCase{0, 7, 0}));

TEST(Okr, LastBitOfTheDecadeScalingIsKept)
{
    // 0.12346 * 10 * 10 * 10, one decade at a time.
    EXPECT_EQ(rounded(123.456789, 5), 123.46000000000001);
    double m = 0.12346;
    for (int i = 0; i < 3; ++i)
        m *= 10;
    EXPECT_EQ(rounded(123.456789, 5), m);
}

TEST(Okr, MoreThanSevenDigitsLeavesTheValue)
{
    EXPECT_EQ(rounded(3.14159265358979, 8), 3.14159265358979);
}

TEST(Okr, NonFiniteValuesAreLeftAndDoNotHang)
{
    EXPECT_TRUE(std::isinf(rounded(std::numeric_limits<double>::infinity(), 5)));
    EXPECT_TRUE(std::isnan(rounded(std::numeric_limits<double>::quiet_NaN(), 5)));
    // A very large finite value still comes back with five digits.
    EXPECT_NEAR(rounded(1.234567e300, 5), 1.2346e300, 1e286);
}

}  // namespace

// A series rounding keeps the result before for a repeated value: every value
// of a series with runs, changes back, another digit count for the same value
// and 0 beside -0 comes out to the bit as a rounding of its own.
TEST(OkrRepeat, EverySeriesValueAsRoundedAlone)
{
    const struct {
        double x;
        int n;
    } series[] = {{0.011, 5},    {0.011, 5},   {0.011, 5}, {65.28949, 5}, {0.011, 5},
                  {0.011, 3},    {0.011, 3},   {123.4565, 5}, {123.4565, 6}, {0.0, 5},
                  {-0.0, 5},     {-0.0, 5},    {-42.123456, 5}, {-42.123456, 5}, {1e300, 5}};
    okryglenie_repeat repeat;
    for (const auto& v : series) {
        double alone = v.x;
        okryglenie().okr(alone, v.n);
        double in_series = v.x;
        repeat.okr(in_series, v.n);
        EXPECT_EQ(std::memcmp(&alone, &in_series, sizeof alone), 0) << v.x << " to " << v.n;
    }
}

namespace {

double rounded5(double x)
{
    okryglenie().okr(x, 5);
    return x;
}

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The side walk shows values it has rounded already, and rounds them only
// once: rounding a rounded value again must give it back to the last bit.
// A result is q = r / 1e5 (r an integer from 10,000 to 100,000) scaled back
// decade by decade; normalising it again costs a few hundred roundings at
// most, far below half a unit of the fifth digit, so r comes back whenever
// the decade count does. That can differ only for q = 0.1 or 1 (at the edges
// of a decade), so every decade's edges are tried with their neighbours,
// both signs, besides random values over all decades.
TEST(OkrIdempotence, RoundingARoundedValueKeepsEveryBit)
{
    const double edges[] = {1.0,      0.1,         0.99999,      0.999995,     0.0999995,
                            0.100005, 0.999994999, 0.9999950001, 0.1000049999, 0.09999949};
    long failures = 0;
    auto check = [&failures](double x) {
        const double once = rounded5(x);
        const double twice = rounded5(once);
        if (!same_bits(once, twice) && ++failures <= 5)
            ADD_FAILURE() << "x " << x << ": once " << once << ", twice " << twice;
    };
    for (int k = -12; k <= 308; ++k) {
        const double decade = std::pow(10.0, k);
        for (double edge : edges)
            for (double sign : {1.0, -1.0}) {
                const double x = sign * edge * decade;
                if (!std::isfinite(x))
                    continue;
                check(x);
                double up = x;
                double down = x;
                for (int i = 0; i < 64; ++i) {
                    up = std::nextafter(up, HUGE_VAL);
                    down = std::nextafter(down, -HUGE_VAL);
                    check(up);
                    check(down);
                }
            }
    }
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    for (int i = 0; i < 2000000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int k = -13 + static_cast<int>((state >> 33) % 322);
        const double significand = 1.0 + static_cast<double>(state >> 12) / 4503599627370496.0 * 9.0;
        const double x = significand * std::pow(10.0, k);
        if (std::isfinite(x))
            check((state & 1) ? -x : x);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace

namespace {

// The rounding as the reports define it, one decade at a time in both
// directions: the reference for the rounding, which takes a shorter way to
// the same bits.
double decade_by_decade(double x, int n)
{
    if (std::fabs(x) < 1e-11)
        return 0;
    if (n > 7 || !std::isfinite(x))
        return x;
    double m = x;
    int e = 0;
    if (std::fabs(x) < 0.1) {
        for (m = x * 10, e = -1; std::fabs(m) < 0.1; --e)
            m = m * 10;
    } else if (std::fabs(x) > 1) {
        for (m = x / 10, e = 1; std::fabs(m) > 1; ++e)
            m = m / 10;
    }
    const double scale = std::pow(10.0, n);
    m = std::trunc(scale * m + 0.5 * (x < 0 ? -1.0 : 1.0)) / scale;
    if (e <= -n)
        return 0;
    for (int i = 0; i < e; ++i)
        m = m * 10;
    for (int i = 0; i < -e; ++i)
        m = m / 10;
    return m;
}

// Values at and next to every decade's edge and next to every half of the
// last digit kept (where the rounding of the scaling could tip the result),
// for every digit count, both signs, and random values of every decade.
TEST(OkrReference, SameBitsAsTheDecadeByDecadeRounding)
{
    long failures = 0;
    auto check = [&failures](double x, int n) {
        double got = x;
        okryglenie().okr(got, n);
        const double want = decade_by_decade(x, n);
        if (!same_bits(got, want) && ++failures <= 5)
            ADD_FAILURE() << "x " << x << " to " << n << ": " << got << ", not " << want;
    };
    auto around = [&check](double x, int n, int ulps) {
        double up = x;
        double down = x;
        check(x, n);
        check(-x, n);
        for (int i = 0; i < ulps; ++i) {
            up = std::nextafter(up, HUGE_VAL);
            down = std::nextafter(down, 0.0);
            for (double v : {up, down, -up, -down})
                check(v, n);
        }
    };
    for (int n = 0; n <= 8; ++n)
        for (int k = -12; k <= 30; ++k) {
            const double decade = std::pow(10.0, k);
            around(decade, n, 200);
            // The halves of the last digit kept, in the decade below 10^k.
            const double unit = std::pow(10.0, k - n);
            for (double digits : {0.5, 1.5, 2.5, 12345.5, 99999.5, 4999999.5})
                if (digits < std::pow(10.0, n))
                    around(std::pow(10.0, n - 1) * unit + digits * unit, n, 64);
            around(decade * 0.99999, n, 16);
            around(decade * 0.999995, n, 64);
        }
    std::uint64_t state = 0x5851F42D4C957F2DULL;
    for (int i = 0; i < 1000000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int k = -13 + static_cast<int>((state >> 33) % 40);
        const double significand = 1.0 + static_cast<double>(state >> 12) / 4503599627370496.0 * 9.0;
        const int n = static_cast<int>((state >> 5) % 8);
        check(((state & 1) ? -1 : 1) * significand * std::pow(10.0, k), n);
    }
    // Values of the side walk: levels, depths, frictions and loads whose
    // scaled digits end in a 5 at the fifth significant digit.
    for (int i = 0; i <= 400000; ++i) {
        const double x = i * 0.0005 + 0.00005;
        check(x, 5);
        check(-x, 5);
        check(i * 0.05 + 0.005, 5);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
