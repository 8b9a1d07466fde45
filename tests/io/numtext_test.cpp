/*
 * Tables of texts, each with the number and status that numtext_int or numtext_real must give.
 * Both take the leading number of a text, as atoi and atof do, but report a status where those
 * would return a misleading 0 or part of a number. The parameterized tests run one row at a time,
 * and the last test checks the words for each status.
 */
#include <gtest/gtest.h>

#include <string>

#include "io/numtext.h"

namespace {

// In a row that expects a refusal, value is not compared: the test then wants 0 whatever the row
// says.
struct IntCase {
    const char* text;
    int value;
    numtext_status status;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntCase. A failing row is then named by its text instead of a dump of its bytes.
void PrintTo(const IntCase& c, std::ostream* os)
{
    *os << "'" << c.text << "'";
}

class NumtextInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(NumtextInt, ReadsLikeAtoiAndRefusesWhatAtoiWouldMisread)
{
    const IntCase& c = GetParam();
    // No row expects this number, so a function that returns a refusal without writing its output
    // fails the test.
    int value = -12345;
    EXPECT_EQ(numtext_int(c.text, value), c.status) << "'" << c.text << "'";
    // A refused text leaves 0, never a part-read number.
    EXPECT_EQ(value, c.status == numtext_status::ok ? c.value : 0) << "'" << c.text << "'";
}

// The comma counts only directly after the number this reader takes. In "2,5" it follows the 2 and
// a digit comes next, so the text is refused; in "1.4,5" the integer ends at the point, so 1 is
// accepted. The limits are tried on both sides, and the smallest int is written as a difference
// because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, NumtextInt, ::testing::Values(
    IntCase{"12", 12, numtext_status::ok},
    IntCase{"-7", -7, numtext_status::ok},
    IntCase{"+3", 3, numtext_status::ok},
    IntCase{"007", 7, numtext_status::ok},
    // The leading integer only, as atoi.
    IntCase{"2.7", 2, numtext_status::ok},
    IntCase{"1e3", 1, numtext_status::ok},
    IntCase{"12abc", 12, numtext_status::ok},
    IntCase{"0x10", 0, numtext_status::ok},
    IntCase{"0", 0, numtext_status::ok},
    IntCase{"-0", 0, numtext_status::ok},
    // No leading number at all: atoi would give 0.
    IntCase{"abc", 0, numtext_status::not_a_number},
    IntCase{"", 0, numtext_status::not_a_number},
    IntCase{"-", 0, numtext_status::not_a_number},
    IntCase{"+", 0, numtext_status::not_a_number},
    IntCase{"}", 0, numtext_status::not_a_number},
    IntCase{".5", 0, numtext_status::not_a_number},
    IntCase{"x1", 0, numtext_status::not_a_number},
    IntCase{"- 1", 0, numtext_status::not_a_number},
    // A comma after the number is text, unless a digit follows it.
    IntCase{"2,x", 2, numtext_status::ok},
    IntCase{"2,", 2, numtext_status::ok},
    IntCase{",5", 0, numtext_status::not_a_number},
    IntCase{"2,5", 0, numtext_status::decimal_comma},
    // The integer's own leading number is "1"; what follows it is text.
    IntCase{"1.4,5", 1, numtext_status::ok},
    IntCase{"-1,0", 0, numtext_status::decimal_comma},
    IntCase{"2147483647", 2147483647, numtext_status::ok},
    IntCase{"-2147483648", -2147483647 - 1, numtext_status::ok},
    IntCase{"2147483648", 0, numtext_status::out_of_range},
    IntCase{"-2147483649", 0, numtext_status::out_of_range},
    IntCase{"99999999999999999999999999", 0, numtext_status::out_of_range}));

struct RealCase {
    const char* text;
    double value;
    numtext_status status;
};

void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << "'" << c.text << "'";
}

class NumtextReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(NumtextReal, ReadsLikeAtofAndRefusesWhatAtofWouldMisread)
{
    const RealCase& c = GetParam();
    double value = -12345;
    EXPECT_EQ(numtext_real(c.text, value), c.status) << "'" << c.text << "'";
    // The comparison is exact, so "1e-1" must give the very double that the literal 0.1 has, not a
    // neighbour one bit away.
    EXPECT_EQ(value, c.status == numtext_status::ok ? c.value : 0.0) << "'" << c.text << "'";
}

// Here the number runs through the decimals and the exponent before the comma is looked at, so
// "1.4,5" is refused although the integer table accepts it, and so is "1e5,3". An exponent without
// digits is left as text: "1e" reads as 1. The two ends of the range differ: "1e-999" is accepted
// as 0, while "1e999" is refused as not finite.
INSTANTIATE_TEST_SUITE_P(Table, NumtextReal, ::testing::Values(
    RealCase{"0.45", 0.45, numtext_status::ok},
    RealCase{"-139.7", -139.7, numtext_status::ok},
    RealCase{"1e-1", 0.1, numtext_status::ok},
    RealCase{"5.", 5.0, numtext_status::ok},
    RealCase{".5", 0.5, numtext_status::ok},
    RealCase{"0.45>m", 0.45, numtext_status::ok},
    RealCase{"-.5", -0.5, numtext_status::ok},
    RealCase{"1e", 1.0, numtext_status::ok},
    RealCase{"1e-999", 0.0, numtext_status::ok},
    // No leading number at all: atof would give 0.
    RealCase{"abc", 0.0, numtext_status::not_a_number},
    RealCase{"", 0.0, numtext_status::not_a_number},
    RealCase{"{", 0.0, numtext_status::not_a_number},
    RealCase{"-", 0.0, numtext_status::not_a_number},
    RealCase{".", 0.0, numtext_status::not_a_number},
    RealCase{"e5", 0.0, numtext_status::not_a_number},
    RealCase{"one", 0.0, numtext_status::not_a_number},
    RealCase{"2,x", 2.0, numtext_status::ok},
    RealCase{"2,", 2.0, numtext_status::ok},
    RealCase{",5", 0.0, numtext_status::not_a_number},
    RealCase{"0,7", 0, numtext_status::decimal_comma},
    RealCase{"1,4", 0, numtext_status::decimal_comma},
    RealCase{"-4,5", 0, numtext_status::decimal_comma},
    RealCase{"1.4,5", 0, numtext_status::decimal_comma},
    RealCase{"5.,3", 0, numtext_status::decimal_comma},
    RealCase{"1e5,3", 0, numtext_status::decimal_comma},
    RealCase{"nan", 0, numtext_status::not_finite},
    RealCase{"NaN(12)", 0, numtext_status::not_finite},
    RealCase{"inf", 0, numtext_status::not_finite},
    RealCase{"-INF", 0, numtext_status::not_finite},
    RealCase{"infinity", 0, numtext_status::not_finite},
    RealCase{"1e999", 0, numtext_status::not_finite},
    RealCase{"-1e400", 0, numtext_status::not_finite}));

// The phrases start at the verb, so they read on after whatever names the refused text. In the
// tables above, not_finite occurs only for reals and out_of_range only for integers; the other two
// refusals occur in both.
TEST(NumtextProblem, EachRefusalHasItsOwnWords)
{
    EXPECT_EQ(numtext_problem(numtext_status::ok), "");
    EXPECT_EQ(numtext_problem(numtext_status::not_a_number), "is not a number");
    EXPECT_EQ(numtext_problem(numtext_status::decimal_comma),
              "has a decimal comma; write a decimal point");
    EXPECT_EQ(numtext_problem(numtext_status::not_finite), "is not a finite number");
    EXPECT_EQ(numtext_problem(numtext_status::out_of_range), "is outside the range of an integer");
}

}  // namespace
