#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "io/fixed_field.h"
#include "io/fragment.h"
#include "io/fragment_list.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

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
        ASSERT_EQ(std::string(fragment_bytes(list, i)), printf_text(GetParam(), values[i]))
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
        EXPECT_EQ(std::string(fragment_bytes(list, i)), printf_text(GetParam(), values[i]))
            << "value " << values[i];
}

INSTANTIATE_TEST_SUITE_P(Report, IntFormats,
                         ::testing::Values("%-7d\t", "%-5d\n", "%-7d\n", "%7d\n", "%7d\t", "%d",
                                           "%05d", "%+d"));

// The fixed fields of the side table, set against printf on the same values:
// each writes printf's bytes for every value that fits its field (the text
// is then the width and the one character after it) and leaves every other
// value, too wide or not finite, to the general formatter.
template <class Field>
class FixedFields : public ::testing::Test {};

using FixedFieldTypes =
    ::testing::Types<fixed_real<7, 3, '\t'>, fixed_real<10, 3, '\t'>, fixed_real<7, 4, '\t'>,
                     fixed_real<10, 2, '\t'>, fixed_real<10, 2, '\n'>, fixed_int<7, true, '\t'>,
                     fixed_int<7, false, '\t'>>;
TYPED_TEST_SUITE(FixedFields, FixedFieldTypes);

// Values either side of the edges of a field: the widest number that fits,
// with and without a sign, and the ties of the last decimal at those edges.
std::vector<double> field_edge_values(int width, int precision)
{
    std::vector<double> v;
    const double scale = std::pow(10.0, precision);
    for (int digits = 0; digits <= width; ++digits) {
        const double edge = std::pow(10.0, digits);
        for (double n : {edge - 1, edge, edge + 1})
            for (double part : {0.0, 0.5, 0.49999999, 0.50000001, -0.5})
                for (double sign : {1.0, -1.0}) {
                    const double x = sign * (n + part) / scale;
                    v.push_back(x);
                    v.push_back(std::nextafter(x, HUGE_VAL));
                    v.push_back(std::nextafter(x, -HUGE_VAL));
                }
    }
    return v;
}

// Random values of every width a field may or may not hold: a random number
// of scaled digits with a random fraction, ties and exact values among them.
std::vector<double> random_field_values(int width, int precision)
{
    std::vector<double> v;
    const double scale = std::pow(10.0, precision);
    std::uint64_t state = 0xD1B54A32D192ED03ULL;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = static_cast<int>((state >> 40) % static_cast<unsigned>(width + 2));
        const double n = std::floor(static_cast<double>(state >> 11) / 9007199254740992.0 *
                                    std::pow(10.0, digits));
        double part = 0;
        switch ((state >> 4) % 4) {
        case 0: part = 0.5; break;
        case 1: part = 0; break;
        default: part = static_cast<double>((state >> 20) & 0xFFFFF) / 1048576.0;
        }
        const double x = (n + part) / scale;
        v.push_back((state & 1) ? -x : x);
    }
    return v;
}

std::vector<double> real_field_values()
{
    std::vector<double> v = hard_values();
    for (double x : spread_values())
        v.push_back(x);
    for (int width = 7; width <= 10; width += 3)
        for (int precision = 2; precision <= 4; ++precision)
            for (double x : field_edge_values(width, precision))
                v.push_back(x);
    for (double x : random_field_values(10, 3))
        v.push_back(x);
    for (double x : random_field_values(7, 4))
        v.push_back(x);
    for (double x : random_field_values(10, 2))
        v.push_back(x);
    for (double x : {std::nan(""), -std::nan(""), HUGE_VAL, -HUGE_VAL, -5e-324,
                     2.2250738585072014e-308, -std::numeric_limits<double>::max()})
        v.push_back(x);
    return v;
}

std::vector<int> int_field_values()
{
    std::vector<int> v = {0, 1, -1, 7, -7, 42, 999999, -999999, 1000000, -1000000, 9999999,
                          -9999999, 10000000, 12345678, -12345678, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max()};
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = static_cast<int>((state >> 40) % 11);
        const std::uint64_t n = (state >> 20) % fixed_point::pow10(digits);
        const int x = static_cast<int>(n > 2147483647u ? 2147483647u : n);
        v.push_back((state & 1) ? -x : x);
    }
    return v;
}

template <class Field>
void expect_field_as_printf(typename Field::value_type value)
{
    char out[kFixedBlock];
    const std::size_t n = Field::write(value, out);
    const std::string want = printf_text(Field::format().c_str(), value);
    const bool fits = want.size() == Field::kBytes && std::isfinite(static_cast<double>(value));
    ASSERT_EQ(n != 0, fits) << Field::format() << " value " << value << ": printf " << want;
    if (n != 0) {
        ASSERT_EQ(n, Field::kBytes);
        ASSERT_EQ(std::string(out, n), want) << "value " << value;
    }
}

TYPED_TEST(FixedFields, SameBytesAsPrintfOrLeftToIt)
{
    using Field = TypeParam;
    if constexpr (std::is_same_v<typename Field::value_type, int>) {
        for (int value : int_field_values())
            expect_field_as_printf<Field>(value);
    } else {
        for (double value : real_field_values())
            expect_field_as_printf<Field>(value);
    }
}

// The text of the general formatter's format is that of the side table.
TEST(FixedFields, FormatTexts)
{
    EXPECT_EQ((fixed_real<7, 3, '\t'>::format()), "%7.3lf\t");
    EXPECT_EQ((fixed_real<10, 2, '\n'>::format()), "%10.2lf\n");
    EXPECT_EQ((fixed_real<7, 4, '\t'>::format()), "%7.4lf\t");
    EXPECT_EQ((fixed_int<7, true, '\t'>::format()), "%-7d\t");
    EXPECT_EQ((fixed_int<7, false, '\t'>::format()), "%7d\t");
}

}  // namespace
