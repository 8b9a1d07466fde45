#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "io/fragment.h"
#include "io/fragment_list.h"

namespace {

std::string printf_text(const char* format, double value)
{
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return std::string(buf, static_cast<size_t>(n));
}

std::string printf_text(const char* format, int value)
{
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return std::string(buf, static_cast<size_t>(n));
}

// Values where a fixed-point rendering goes wrong first: exact ties at 2, 3
// and 4 decimals (halves to even), the doubles either side of a printed
// half, signed zeros and small negatives that round to zero, values too wide
// for the field, and values beyond any field.
std::vector<double> hard_values()
{
    std::vector<double> v = {0.0, -0.0, 0.0005, -0.0005, 0.0015, 0.0025, -0.0001, -0.00049,
                             0.125, 0.375, 0.625, -0.125, 2.5, 0.5, 1.5, 0.00005, 0.00015,
                             0.03125, 0.0625, 99999.9995, 1234567.8905, 9.9995, -9.9995,
                             0.9995, 1e15, -1e15, 123456789012.5, 1e18, 1e19, 1e300, -1e300,
                             5e-324, std::numeric_limits<double>::max()};
    for (int k = -4096; k <= 4096; ++k)
        v.push_back(k / 1024.0);
    for (int k = 0; k < 4000; ++k) {
        double half = (k * 7.0 + 0.5) / 1000.0;  // a printed x.xxx5
        v.push_back(half);
        v.push_back(std::nextafter(half, 1e9));
        v.push_back(std::nextafter(half, -1e9));
        v.push_back(-half);
        v.push_back((k * 13.0 + 0.5) / 100.0);
        v.push_back((k * 3.0 + 0.5) / 10000.0);
    }
    return v;
}

// Doubles from every binade a report may show and beyond (random bit
// patterns of the significand, exponents from 2^-30 to 2^70), both signs.
std::vector<double> spread_values()
{
    std::vector<double> v;
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int binade = -30 + static_cast<int>((state >> 33) % 101);
        const double significand = 1.0 + static_cast<double>(state >> 12) / 4503599627370496.0;
        const double x = std::ldexp(significand, binade);
        v.push_back((state & 1) ? -x : x);
    }
    return v;
}

class RealFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFormats, SameBytesAsPrintf)
{
    for (double value : hard_values())
        ASSERT_EQ(format_fragment(GetParam(), value), printf_text(GetParam(), value))
            << "value " << value;
    for (double value : spread_values())
        ASSERT_EQ(format_fragment(GetParam(), value), printf_text(GetParam(), value))
            << "value " << value;
}

// A list gives the formatter room to spare, and with it the fastest path.
TEST_P(RealFormats, SameBytesAsPrintfInAList)
{
    const fragment_format format(GetParam());
    fragment_list list;
    std::vector<double> values = hard_values();
    for (double value : spread_values())
        values.push_back(value);
    for (double value : values)
        list.append(format, value);
    ASSERT_EQ(list.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::string(list.bytes(i)), printf_text(GetParam(), values[i]))
            << "value " << values[i];
}

TEST_P(RealFormats, NotANumberAndInfinitiesAsPrintf)
{
    for (double value : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL})
        EXPECT_EQ(format_fragment(GetParam(), value), printf_text(GetParam(), value));
}

// Every real format of the report, and a few that the direct path leaves to
// printf (zero padding, a sign flag, a precision above 4).
INSTANTIATE_TEST_SUITE_P(Report, RealFormats,
                         ::testing::Values("%7.3lf", "%7.3lf\n", "%7.3lf\t", "%7.4lf\t",
                                           "%10.2lf\t", "%10.2lf\n", "%10.3lf\t", "%10.3lf\n",
                                           "%10.3lf\n\n\n", "%.6f", "%lf", "%07.3lf",
                                           "%+7.3lf", "%-9.2f|", "%.0f", "%.f", "%-10.3lf\t",
                                           "%40.3lf"));

class IntFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(IntFormats, SameBytesAsPrintf)
{
    for (int value : {0, 1, -1, 7, -7, 42, 1234567, 12345678, -12345678,
                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(format_fragment(GetParam(), value), printf_text(GetParam(), value))
            << "value " << value;
}

TEST_P(IntFormats, SameBytesAsPrintfInAList)
{
    const fragment_format format(GetParam());
    const std::vector<int> values = {0, 1, -1, 7, -7, 42, 1234567, 12345678, -12345678,
                                     std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()};
    fragment_list list;
    for (int value : values)
        list.append(format, value);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::string(list.bytes(i)), printf_text(GetParam(), values[i]))
            << "value " << values[i];
}

INSTANTIATE_TEST_SUITE_P(Report, IntFormats,
                         ::testing::Values("%-7d\t", "%-5d\n", "%-7d\n", "%7d\n", "%7d\t", "%d",
                                           "%05d", "%+d"));

}  // namespace
