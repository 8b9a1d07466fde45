// The C library's conversions that stand in for the floating-point ones of
// <charconv> where a standard library lacks them: every character, the end
// pointer and the error must be those of the standard conversions.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "io/float_chars.h"

namespace {

namespace c_lib = float_chars::by_c_library;

// Copies the bytes because reading an integer through a double pointer would break the aliasing
// rules. Some bit patterns give NaN, so the tests using hard_values() skip those or, in the last
// one, anything not finite.
double from_bits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Values where conversions go wrong: halves, decade edges, the ends of the
// range, integers past 2^53, and numbers as the report has them.
std::vector<double> hard_values()
{
    // Some of these cannot be held as written: 9007199254740993 is 2^53 + 1 and becomes
    // 9007199254740992. Others are exact ties: 0.125 to two decimals lies midway between 0.12 and
    // 0.13, and the even digit wins.
    std::vector<double> v = {0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 0.05, 0.15, 0.25, 0.35, 1e-5, 1e-4,
                             0.001, 1e15, 1e16, 1e17, 1e20, 1e21, 1e22, 1e23, 123456789012345680000.0,
                             9007199254740993.0, 1287.16, 1297.95, 139.7, 140.0, 0.1 + 0.2,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), 5e-324, 2.2250738585072009e-308,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (int e = -30; e <= 30; ++e)
        v.push_back(std::pow(10.0, e));
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 20000; ++i) {
        v.push_back(from_bits(random()));                           // anywhere in the range
        v.push_back(static_cast<double>(random() % 100000000) / 100.0);  // two decimals
        // Scaling by a power of two is exact, which yields many true halves: 5 with exponent -1 is
        // 2.5.
        v.push_back(std::ldexp(static_cast<double>(random() % 1000000), -(int)(random() % 40)));
    }
    return v;
}

// A failed conversion leaves no text to rely on, so it becomes a word that no number prints as;
// two failures then compare equal.
std::string text_of(char* first, std::to_chars_result r)
{
    return r.ec == std::errc() ? std::string(first, r.ptr) : "error";
}

TEST(FloatChars, FixedWithPrecisionIsTheStandardText)
{
    for (double x : hard_values()) {
        if (std::isnan(x))
            continue;
        for (int precision : {0, 1, 2, 3, 4, 6, 9, 12, 17, 20}) {
            // Room for the longest case: a sign, 309 digits, a point and 20 decimals make 331
            // characters.
            char want[400], got[400];
            std::to_chars_result w =
                std::to_chars(want, want + sizeof want, x, std::chars_format::fixed, precision);
            std::to_chars_result g = c_lib::to_chars_fixed(got, got + sizeof got, x, precision);
            ASSERT_EQ(text_of(got, g), text_of(want, w)) << x << " precision " << precision;
        }
    }
}

// The shortest text is the one with the fewest digits that still reads back as the same double, so
// 0.1 + 0.2 needs 0.30000000000000004. The notation, fixed or scientific, must agree as well.
TEST(FloatChars, ShortestIsTheStandardText)
{
    for (double x : hard_values()) {
        if (std::isnan(x))
            continue;
        char want[400], got[400];
        std::to_chars_result w = std::to_chars(want, want + sizeof want, x);
        std::to_chars_result g = c_lib::to_chars_shortest(got, got + sizeof got, x);
        ASSERT_EQ(text_of(got, g), text_of(want, w)) << std::hexfloat << x;
    }
}

TEST(FloatChars, TooSmallARoomIsRefusedAsTheStandardRefusesIt)
{
    // 1287.16 takes seven characters, so four are too few in both the shortest form and the form
    // with two decimals.
    char want[4], got[4];
    std::to_chars_result w = std::to_chars(want, want + sizeof want, 1287.16);
    std::to_chars_result g = c_lib::to_chars_shortest(got, got + sizeof got, 1287.16);
    EXPECT_EQ(g.ec, w.ec);
    // The buffers differ, so offsets are compared rather than pointers. On refusal the standard
    // returns the end of the room, here offset 4.
    EXPECT_EQ(g.ptr - got, w.ptr - want);
    w = std::to_chars(want, want + sizeof want, 1287.16, std::chars_format::fixed, 2);
    g = c_lib::to_chars_fixed(got, got + sizeof got, 1287.16, 2);
    EXPECT_EQ(g.ec, w.ec);
    EXPECT_EQ(g.ptr - got, w.ptr - want);
}

TEST(FloatChars, ReadingTakesWhatTheStandardTakes)
{
    // Many of these are places where strtod and from_chars part ways: strtod skips leading blanks,
    // takes a plus sign and reads hexadecimal after 0x, while from_chars refuses " 5" and "+5" and
    // reads just the 0 of "0x1p3".
    const char* const texts[] = {
        "0", "-0", "1287.16", "139.7", ".5", "5.", ".", "-", "+5", " 5", "5 ", "0.35m", "0,35",
        "1e5", "1E-5", "1e", "1e+", "1e+x", "-1.5e-3", "1.5e308", "1e309", "-1e309", "1e-400",
        "4.9e-324", "2.5e-320", "inf", "-inf", "INF", "infinity", "Infinity", "infinit", "nan",
        "-nan", "nan(123)", "nan(12", "nanx", "0x1p3", "00012.500", "1.2.3", "12e3.4", "e5",
        "--1", "-.5", "123456789012345678901234567890", "0.1000000000000000055511151231257827",
        "9007199254740993", "", "word",
    };
    // The format decides where reading stops: "1e5" is read whole as general, but as fixed it ends
    // after the 1.
    for (std::chars_format format : {std::chars_format::fixed, std::chars_format::general}) {
        for (const char* text : texts) {
            const char* last = text + std::strlen(text);
            // No text in the list reads as -7, so a value still at -7 shows that the conversion
            // left it alone, as the standard does when nothing matches.
            double want = -7, got = -7;
            std::from_chars_result w = std::from_chars(text, last, want, format);
            std::from_chars_result g = c_lib::from_chars(text, last, got, format);
            EXPECT_EQ(g.ptr - text, w.ptr - text) << "'" << text << "'";
            EXPECT_EQ(g.ec, w.ec) << "'" << text << "'";
            // NaN is unequal even to itself, so it needs a check of its own.
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << "'" << text << "'";
            else
                EXPECT_EQ(got, want) << "'" << text << "'";
        }
    }
}

TEST(FloatChars, ReadingGivesBackEveryShortestText)
{
    for (double x : hard_values()) {
        if (!std::isfinite(x))
            continue;
        char text[64];
        std::to_chars_result r = std::to_chars(text, text + sizeof text, x);
        double got = 0;
        // to_chars writes no terminating zero, so r.ptr alone marks the end of the text; the
        // reader must not look at the leftover bytes behind it.
        std::from_chars_result g = c_lib::from_chars(text, r.ptr, got, std::chars_format::general);
        ASSERT_EQ(g.ec, std::errc()) << text;
        // The whole text has to be consumed; stopping early could still give a nearby value.
        ASSERT_EQ(g.ptr, r.ptr) << text;
        ASSERT_EQ(got, x) << text;
    }
}

}  // namespace
