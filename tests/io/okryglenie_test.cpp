#include <gtest/gtest.h>

#include <cmath>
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
