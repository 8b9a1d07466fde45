/*
 * Checks the reader of the soil file dan/geolch1.txt, from the text of the file to the list of
 * records, the return value and the console output. A test writes the file inside a ScopedWorkDir,
 * captures the console, calls read_geolchar and compares what it finds. Three tables drive the f
 * token, the layout of the block and the refusals. The list is filled record by record, so after a
 * refusal it holds the records before the bad one, and the return value alone tells whether the
 * file was read to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/okryglenie.h"
#include "files/run_records.h"
#include "files/vectors.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// Gives the tests a read-only view of the soil list that read_geolchar fills.
struct Records : io_testing::RunRecords {
    const std::vector<data_geolchar>& list() { return soil.getr_vec_geolchar(); }
    // The IGE numbers in list order, which is file order; enough to tell which records were taken
    // and which were not.
    std::vector<int> numbers()
    {
        std::vector<int> n;
        for (const data_geolchar& g : list())
            n.push_back(g.get_nazv());
        return n;
    }
};

double rounded5(double x)
{
    // okr changes its argument in place and keeps five significant digits, not five decimals:
    // 123.456789 becomes 123.46. Expected values pass through the same rounding because the tests
    // compare doubles exactly, down to the last bit.
    okryglenie().okr(x, 5);
    return x;
}

// A record line of IGE n with the f token f.
std::string rec(int n, const std::string& f = "n")
{
    // The ten tokens are nazv, plotnost1, fi1, c1, IL, koef_bok_davl, gamma_cf, plotn_peska,
    // vid_grynta and f. So rec(1) is "1 19.2 21 22 0.35 0.70 1.0 0 7 n", a legal record whose f is
    // not given; only the first and last tokens vary.
    return std::to_string(n) + " 19.2 21 22 0.35 0.70 1.0 0 7 " + f + "\n";
}

// The five rounded fields are plotnost1, fi1, c1, IL and koef_bok_davl. The second record has more
// digits than the rounding keeps, the third has values at its edges.
TEST(Geolchar, ReadsEveryFieldAndRoundsFiveOfThem)
{
    ScopedWorkDir dir;
    write_file("dan/geolch1.txt",
               "Characteristics of the elements\n{\n"
               "1   18.5  28  2   0.0   0.8  1.0  1  3  n\n"
               "2   19.6  18  0.0000123456  0.35  0.123456789  0.987654321  0  7  12.3456789\n"
               "3   123.456789  0.000004  45  -0.2  0.75  1.0  2  5  -\n"
               "}\n");
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_geolchar(), 0);
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(r.list().size(), 3u);
    const data_geolchar& a = r.list()[0];
    EXPECT_EQ(a.get_nazv(), 1);
    EXPECT_EQ(a.get_plotnost1(), rounded5(18.5));
    // Rounded values carry the rounding's last bit: 28 is held as okr(28).
    EXPECT_EQ(a.get_fi1(), rounded5(28));
    EXPECT_EQ(a.get_c1(), rounded5(2));
    EXPECT_EQ(a.get_IL(), 0.0);
    EXPECT_EQ(a.get_koef_bok_davl(), rounded5(0.8));
    EXPECT_EQ(a.get_gamma_cf(), 1.0);
    EXPECT_EQ(a.get_plotn_peska(), 1);
    EXPECT_EQ(a.get_vid_grynta(), 3);
    EXPECT_EQ(a.get_f(), 0.0);
    // test_f separates an f that was not given from one given as 0, since get_f returns 0 for
    // both.
    EXPECT_EQ(a.test_f(), 0);

    const data_geolchar& b = r.list()[1];
    EXPECT_EQ(b.get_c1(), rounded5(0.0000123456));
    // A check against a written number, so that a fault in okr itself cannot hide behind rounded5.
    // The tolerance leaves room for the last bits only.
    EXPECT_NEAR(b.get_c1(), 0.000012346, 1e-18);
    EXPECT_EQ(b.get_koef_bok_davl(), rounded5(0.123456789));
    EXPECT_NEAR(b.get_koef_bok_davl(), 0.12346, 1e-15);
    // gamma_cf and f are kept as written.
    EXPECT_EQ(b.get_gamma_cf(), 0.987654321);
    EXPECT_EQ(b.get_f(), 12.3456789);
    EXPECT_EQ(b.test_f(), 1);
    EXPECT_EQ(b.get_vid_grynta(), 7);

    const data_geolchar& c = r.list()[2];
    EXPECT_EQ(c.get_plotnost1(), 123.46000000000001);  // the rounding's own last bit
    EXPECT_EQ(c.get_fi1(), 0.0);                       // below the reading accuracy
    EXPECT_EQ(c.get_IL(), rounded5(-0.2));
    EXPECT_EQ(c.get_plotn_peska(), 2);
    EXPECT_EQ(c.get_f(), 0.0);
    EXPECT_EQ(c.test_f(), 1);  // '-' is no "not given" word
}

// The token as it stands in the file, the friction expected from it, and what test_f returns: 1
// for given, 0 for not given.
struct FCase {
    const char* token;
    double f;
    int given;
};

void PrintTo(const FCase& c, std::ostream* os)
{
    *os << "'" << c.token << "'";
}

class GeolcharF : public ::testing::TestWithParam<FCase> {};

// The token is the tenth of its record and the closing brace follows on a line of its own. With
// the token "}" the file has two closing braces: the first is taken as f, the second ends the
// block.
TEST_P(GeolcharF, FrictionTokenIsAWordOrANumber)
{
    const FCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/geolch1.txt", "{\n" + rec(4, c.token) + "}\n");
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_geolchar(), 0) << out.text();
    ASSERT_EQ(r.list().size(), 1u);
    EXPECT_EQ(r.list()[0].get_f(), c.f) << c.token;
    EXPECT_EQ(r.list()[0].test_f(), c.given) << c.token;
}

// A number is read as far as it goes, so "2,x" gives 2; a comma with a digit after it, as in
// "12,5", is refused in the table further down. The tokens hold signs that a googletest name may
// not have, so these cases go by their index.
INSTANTIATE_TEST_SUITE_P(Table, GeolcharF, ::testing::Values(
    FCase{"n", 0.0, 0}, FCase{"N", 0.0, 0}, FCase{"no", 0.0, 0}, FCase{"none", 0.0, 0},
    // A word beginning with n is "not given", whatever follows.
    FCase{"nan", 0.0, 0}, FCase{"NaN", 0.0, 0}, FCase{"n12,5", 0.0, 0},
    FCase{"0", 0.0, 1}, FCase{"-0", 0.0, 1}, FCase{"12.5", 12.5, 1}, FCase{"35", 35.0, 1},
    FCase{"2,x", 2.0, 1},
    // Any other word is a given friction of 0, unlike the nine values before it.
    FCase{"-", 0.0, 1}, FCase{"}", 0.0, 1}, FCase{"{", 0.0, 1}, FCase{"abc", 0.0, 1},
    FCase{"yes", 0.0, 1}));

// A file that must be accepted, with the IGE numbers expected from it in order.
struct LayoutCase {
    const char* name;
    std::string text;
    std::vector<int> numbers;
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class GeolcharLayout : public ::testing::TestWithParam<LayoutCase> {};

// These files succeed in silence, even an empty one or one without a block: the reader then
// returns 0 with an empty list, so a caller that needs soils has to look at the list itself.
TEST_P(GeolcharLayout, BlockAndBraces)
{
    const LayoutCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/geolch1.txt", c.text);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_geolchar(), 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(r.numbers(), c.numbers);
}

// The first "{" opens the block and the first "}" where an IGE number could stand closes it; text
// before and after is not read as records. Further openings between records are skipped. A file
// may end right after an opening brace, but not after a record: "{", rec(1), "{" gives one record,
// while "{", rec(1) alone is refused below as block_not_closed. Line ends carry no meaning, so a
// record may start on the line of the brace.
INSTANTIATE_TEST_SUITE_P(Table, GeolcharLayout, ::testing::Values(
    LayoutCase{"empty_file", "", {}},
    LayoutCase{"no_block", "only a title\n" + rec(1), {}},
    LayoutCase{"empty_block", "{\n}\n", {}},
    LayoutCase{"empty_block_one_line", "{}", {}},
    LayoutCase{"ends_right_after_opening", "{", {}},
    LayoutCase{"ends_after_opening_line", "title\n{\n", {}},
    LayoutCase{"ends_after_inner_opening", "{\n" + rec(1) + rec(2) + "{", {1, 2}},
    LayoutCase{"ends_after_inner_opening_line", "{\n" + rec(1) + "{{\n\n", {1}},
    LayoutCase{"inner_openings_skipped", "{ {\n" + rec(1) + "{x\n" + rec(2) + "}\n", {1, 2}},
    LayoutCase{"closing_with_text", "{\n" + rec(1) + "}end\n" + rec(2), {1}},
    LayoutCase{"nothing_after_closing_is_read",
               "{\n" + rec(1) + "}\n{\n" + rec(1) + "9 nan 1,5 x\n", {1}},
    LayoutCase{"closing_as_last_byte", "{\n" + rec(1) + rec(2) + "}", {1, 2}},
    LayoutCase{"title_before_block", "Soils of the site }\n" + rec(7) + "{\n" + rec(3) + "}\n", {3}},
    LayoutCase{"crlf_line_ends", "title\r\n{\r\n1 19 21 22 0.3 0.7 1 0 7 n\r\n}\r\n", {1}},
    LayoutCase{"one_record_over_lines", "{ 5\n19\n21\n22\n0.3\n0.7\n1\n0\n7\nn }\n", {5}},
    LayoutCase{"token_of_99", std::string(99, 'T') + "\n{\n" + rec(1) + "}\n", {1}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The bounds of the soil values: zero everywhere, a negative IL (a hard
// clay), an angle just under 90 degrees, and a minus below the reading
// accuracy, which the rounding makes 0.
TEST(Geolchar, BoundsOfTheSoilValuesAreLegal)
{
    ScopedWorkDir dir;
    // The -0 values pass because minus zero is not less than zero. IL is the one soil value here
    // that may truly be negative.
    write_file("dan/geolch1.txt",
               "{\n"
               "1 0 0 0 0 0 0 0 7 0\n"
               "2 19 89.999 -0 -0.5 0.7 -0 0 7 -0\n"
               "3 19 21 -0.000004 -12 0.7 1 0 7 n\n"
               "}\n");
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_geolchar(), 0) << out.text();
    EXPECT_EQ(out.text(), "");
    ASSERT_EQ(r.list().size(), 3u);
    EXPECT_EQ(r.list()[0].get_plotnost1(), 0.0);
    EXPECT_EQ(r.list()[0].test_f(), 1);
    // 89.999 has just five digits and stays under 90; one more 9 would be rounded up to 90 and
    // refused.
    EXPECT_EQ(r.list()[1].get_fi1(), rounded5(89.999));
    EXPECT_EQ(r.list()[1].get_IL(), rounded5(-0.5));
    // The sign is judged after the rounding: -0.000004 has become 0 by then, so it is no negative
    // value.
    EXPECT_EQ(r.list()[2].get_c1(), 0.0);
    EXPECT_EQ(r.list()[2].get_IL(), rounded5(-12));
}

// A file that must be refused, with the whole console output expected and the IGE numbers left in
// the list.
struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
    std::vector<int> kept;  // the records before the failing one stay
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class GeolcharRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The output is compared whole, so a second message, or a changed word in the first, fails the
// case.
TEST_P(GeolcharRefusals, FailsWithItsMessage)
{
    const RefusalCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/geolch1.txt", c.text);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_geolchar(), 1);
    EXPECT_EQ(out.text(), c.message);
    EXPECT_EQ(r.numbers(), c.kept);
}

// The complete output when the file ends inside the block, and also when a token has 100
// characters or more. It names no record, unlike the messages built on kIn.
const std::string kEnded = "ERROR: in file dan/geolch1.txt\n";
// The start of a message about one value. The record's place, its IGE token, the token's number
// and field name and the text as written follow, then one of the endings below.
const std::string kIn = "ERROR: in file dan/geolch1.txt: ";
// A complete message too, without the number that was repeated.
const std::string kRepeat = "Error in file dan/geolch1.txt Repeating of ige number!\n";
const std::string kComma = "has a decimal comma; write a decimal point.\n";
const std::string kNaN = "is not a number.\n";
const std::string kNegative = "must not be negative.\n";
// Zero is legal and 90 is not, and the limit applies to the rounded angle.
const std::string kAngle = "must be at least 0 and less than 90 degrees.\n";

// Records count from 1 within the block and tokens from 1 within the record, so "record 2 (IGE
// '2'), token 5 (IL)" is the fifth token of the second record. IGE numbers are compared as
// integers: "00" and "-0" are both 0 and so a repetition. 4294967297 is 2^32 + 1 and would turn
// into 1 if cut to 32 bits, so the range is checked rather than the value wrapped. A last token
// with no byte after it counts as an unfinished file, though a closing brace in that place is
// accepted.
INSTANTIATE_TEST_SUITE_P(Table, GeolcharRefusals, ::testing::Values(
    RefusalCase{"block_not_closed", "{\n" + rec(1) + rec(2), kEnded, {1, 2}},
    RefusalCase{"ends_inside_record", "{\n" + rec(1) + "2 19 21 22\n", kEnded, {1}},
    RefusalCase{"last_value_is_last_byte", "{\n" + rec(1) + "2 19 21 22 0.3 0.7 1 0 7 n", kEnded, {1}},
    RefusalCase{"ige_is_last_byte", "{\n" + rec(1) + "2", kEnded, {1}},
    RefusalCase{"ige_is_last_token", "{\n" + rec(1) + "2\n", kEnded, {1}},
    // The brace is the f token of the record, so the block is never closed.
    RefusalCase{"closing_brace_is_a_value_here", "{\n1 19 21 22 0.3 0.7 1 0 7\n}\n", kEnded, {1}},
    RefusalCase{"repeated_ige", "{\n" + rec(1) + rec(2) + rec(1) + rec(3) + "}\n", kRepeat, {1, 2}},
    RefusalCase{"repeated_ige_zero", "{\n00 1 1 1 1 1 1 0 7 n\n-0 1 1 1 1 1 1 0 7 n\n}\n", kRepeat, {0}},
    RefusalCase{"comma_IL", "{\n" + rec(1) + "2 19.6 18 25 0,35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 2 (IGE '2'), token 5 (IL) '0,35' " + kComma, {1}},
    RefusalCase{"comma_nazv", "{\n1,5 19.6 18 25 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '1,5'), token 1 (nazv) '1,5' " + kComma, {}},
    RefusalCase{"comma_gamma", "{\n3 19,6 18 25 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 2 (plotnost1) '19,6' " + kComma, {}},
    RefusalCase{"comma_gamma_cf", "{\n3 19.6 18 25 0.35 0.7 0,9 0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 7 (gamma_cf) '0,9' " + kComma, {}},
    RefusalCase{"comma_plotn_peska", "{\n3 19.6 18 25 0.35 0.7 0.9 1,0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 8 (plotn_peska) '1,0' " + kComma, {}},
    RefusalCase{"comma_vid_grynta", "{\n3 19.6 18 25 0.35 0.7 0.9 0 7,0 n\n}\n",
                kIn + "record 1 (IGE '3'), token 9 (vid_grynta) '7,0' " + kComma, {}},
    RefusalCase{"comma_f", "{\n3 19.6 18 25 0.35 0.7 0.9 0 7 12,5\n}\n",
                kIn + "record 1 (IGE '3'), token 10 (f) '12,5' " + kComma, {}},
    RefusalCase{"nan_fi", "{\n3 19.6 nan 25 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 3 (fi1) 'nan' is not a finite number.\n", {}},
    RefusalCase{"inf_c", "{\n3 19.6 18 inf 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 4 (c1) 'inf' is not a finite number.\n", {}},
    RefusalCase{"overflow_xi", "{\n3 19.6 18 25 0.35 1e400 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '3'), token 6 (koef_bok_davl) '1e400' is not a finite number.\n", {}},
    RefusalCase{"inf_f", "{\n3 19.6 18 25 0.35 0.7 0.9 0 7 inf\n}\n",
                kIn + "record 1 (IGE '3'), token 10 (f) 'inf' is not a finite number.\n", {}},
    RefusalCase{"int_range_nazv", "{\n4294967297 19.6 18 25 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 1 (IGE '4294967297'), token 1 (nazv) '4294967297' "
                      "is outside the range of an integer.\n", {}},
    RefusalCase{"int_range_vid_grynta", "{\n" + rec(1) + "3 19.6 18 25 0.35 0.7 0.9 0 -9999999999 n\n}\n",
                kIn + "record 2 (IGE '3'), token 9 (vid_grynta) '-9999999999' "
                      "is outside the range of an integer.\n", {1}},
    // A bad value is refused before a repetition is looked at.
    RefusalCase{"comma_in_a_repeated_record", "{\n" + rec(1) + "1 19,6 18 25 0.35 0.7 0.9 0 7 n\n}\n",
                kIn + "record 2 (IGE '1'), token 2 (plotnost1) '19,6' " + kComma, {1}},
    // Words where a number stands would read as 0: the IGE number and the
    // eight values after it (the f token has its own rule).
    RefusalCase{"word_nazv", "{\nx 19 21 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE 'x'), token 1 (nazv) 'x' " + kNaN, {}},
    RefusalCase{"opening_brace_as_gamma", "{\n1 { 21 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '1'), token 2 (plotnost1) '{' " + kNaN, {}},
    RefusalCase{"word_fi", "{\n" + rec(1) + "2 19 abc 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 2 (IGE '2'), token 3 (fi1) 'abc' " + kNaN, {1}},
    RefusalCase{"minus_c", "{\n2 19 21 - 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 4 (c1) '-' " + kNaN, {}},
    RefusalCase{"word_IL", "{\n2 19 21 22 soft 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 5 (IL) 'soft' " + kNaN, {}},
    RefusalCase{"point_xi", "{\n2 19 21 22 0.3 . 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 6 (koef_bok_davl) '.' " + kNaN, {}},
    RefusalCase{"word_gamma_cf", "{\n2 19 21 22 0.3 0.7 one 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 7 (gamma_cf) 'one' " + kNaN, {}},
    RefusalCase{"word_plotn_peska", "{\n2 19 21 22 0.3 0.7 1 no 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 8 (plotn_peska) 'no' " + kNaN, {}},
    RefusalCase{"closing_brace_as_vid_grynta", "{\n2 19 21 22 0.3 0.7 1 0 } n\n}\n",
                kIn + "record 1 (IGE '2'), token 9 (vid_grynta) '}' " + kNaN, {}},
    // A control byte in a token is shown as \xNN.
    RefusalCase{"control_bytes_shown_escaped", "{\n\x01\x1b 19 21 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '\\x01\\x1B'), token 1 (nazv) '\\x01\\x1B' " + kNaN, {}},
    // Soil values that no soil has.
    RefusalCase{"negative_gamma", "{\n" + rec(1) + "2 -19.2 21 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 2 (IGE '2'), token 2 (plotnost1) '-19.2' " + kNegative, {1}},
    RefusalCase{"negative_fi", "{\n2 19 -1 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 3 (fi1) '-1' " + kAngle, {}},
    RefusalCase{"fi_90", "{\n2 19 90 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 3 (fi1) '90' " + kAngle, {}},
    // Held to five digits, 89.9999 is 90.
    RefusalCase{"fi_rounded_to_90", "{\n2 19 89.9999 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 3 (fi1) '89.9999' " + kAngle, {}},
    RefusalCase{"fi_120", "{\n2 19 120 22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 3 (fi1) '120' " + kAngle, {}},
    RefusalCase{"negative_c", "{\n2 19 21 -22 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 4 (c1) '-22' " + kNegative, {}},
    // The smallest negative value the reading accuracy holds.
    RefusalCase{"c_at_minus_the_reading_accuracy", "{\n2 19 21 -0.00001 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 4 (c1) '-0.00001' " + kNegative, {}},
    RefusalCase{"negative_xi", "{\n2 19 21 22 0.3 -0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 6 (koef_bok_davl) '-0.7' " + kNegative, {}},
    // gamma_cf is not rounded: the least minus counts.
    RefusalCase{"negative_gamma_cf", "{\n2 19 21 22 0.3 0.7 -0.000001 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 7 (gamma_cf) '-0.000001' " + kNegative, {}},
    RefusalCase{"negative_given_f", "{\n2 19 21 22 0.3 0.7 1 0 7 -300\n}\n",
                kIn + "record 1 (IGE '2'), token 10 (f) '-300' " + kNegative, {}},
    RefusalCase{"negative_given_f_with_text", "{\n2 19 21 22 0.3 0.7 1 0 7 -0.5kPa\n}\n",
                kIn + "record 1 (IGE '2'), token 10 (f) '-0.5kPa' " + kNegative, {}},
    // The values are looked at in token order: the first bad one is named.
    RefusalCase{"first_bad_token_named", "{\n2 19 -21 x 0.3 0.7 1 0 7 n\n}\n",
                kIn + "record 1 (IGE '2'), token 3 (fi1) '-21' " + kAngle, {}},
    RefusalCase{"token_of_100_in_title", std::string(100, 'T') + "\n{\n" + rec(1) + "}\n", kEnded, {}},
    RefusalCase{"token_of_100_in_record", "{\n" + rec(1) + rec(2, "n" + std::string(99, 'o')) + "}\n",
                kEnded, {1}},
    RefusalCase{"token_of_1000", "{\n" + std::string(1000, '7') + "\n}\n", kEnded, {}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Here the return value is 1 as for a refused file, but the list keeps the record it had before
// the call.
TEST(Geolchar, MissingFileLeavesTheListAsItWas)
{
    ScopedWorkDir dir;
    Records r;
    data_geolchar old;
    old.set_nazv(42);
    // A record put in by hand, so that a list emptied too early can be told from one left alone.
    r.soil.getr_vec_geolchar().push_back(old);
    // The names of the input data file are not the file this reader opens.
    r.md->getr_filename_geolchar1() = "soil.txt";
    // This file is valid, so a reader that followed the name in the settings would return 0 and
    // leave the list with record 1.
    write_file("soil.txt", "{\n" + rec(1) + "}\n");
    CaptureStdout out;
    EXPECT_EQ(r.read_geolchar(), 1);
    EXPECT_EQ(out.text(), "File dan/geolch1.txt not found or such directory not created.\n");
    EXPECT_EQ(r.numbers(), std::vector<int>{42});
}

// A successful read drops what the list held before.
TEST(Geolchar, ListIsReplacedByTheFile)
{
    ScopedWorkDir dir;
    Records r;
    data_geolchar old;
    old.set_nazv(42);
    r.soil.getr_vec_geolchar().push_back(old);
    // The file has number 42 again on purpose: were the old record still in the list, the read
    // would meet a repetition or leave three records instead of two.
    write_file("dan/geolch1.txt", "{\n" + rec(5) + rec(42) + "}\n");
    CaptureStdout out;
    EXPECT_EQ(r.read_geolchar(), 0);
    EXPECT_EQ(r.numbers(), (std::vector<int>{5, 42}));
}

// Input that is no text at all must end in one of the known messages, with a return value of 1.
TEST(Geolchar, BinaryBytesGiveAnErrorNotACrash)
{
    ScopedWorkDir dir;
    // Control bytes (white space among them) and high bytes, no braces.
    std::string bytes = "{";
    for (int i = 0; i < 4096; ++i) {
        // 37 and 160 have no common factor, so b runs through all values from 0 to 159 about 25
        // times. Those under 32 stay control bytes and the rest move to 128 to 255: i = 0 gives
        // 11, a vertical tab, and i = 1 gives 48, written as 144. No digit, space or brace can
        // arise, and the block opened by the first byte is never closed.
        int b = (i * 37 + 11) % 160;
        bytes.push_back(static_cast<char>(b < 32 ? b : b + 96));
    }
    write_file("dan/geolch1.txt", bytes);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_geolchar(), 1);
    const std::string text = out.text();
    // The test does not fix which of the three messages comes, as the middle of the last one
    // depends on the bytes. The size is compared first because for a text shorter than kNaN the
    // subtraction would wrap around and compare would throw.
    EXPECT_TRUE(text == kEnded || text == kRepeat ||
                (text.compare(0, kIn.size(), kIn) == 0 && text.size() > kNaN.size() &&
                 text.compare(text.size() - kNaN.size(), kNaN.size(), kNaN) == 0))
        << text;
    // The message carries no control byte of the file to the console.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        EXPECT_GE(static_cast<unsigned char>(text[i]), 0x20) << i;
}

}  // namespace
