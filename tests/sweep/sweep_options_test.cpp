/*
 * Checks how command-line arguments become sweep settings, and which text a user gets when they
 * are refused. A parameterized suite feeds bad argument lists to sweep_options::parse and compares
 * status 1 and the exact message; the other option tests expect status 0 and read the settings
 * back through the getters. Two further tests go below the parser: one applies a pile_section to a
 * pile record, the other calls parse_number directly. Nothing is calculated or written to disk, so
 * a file name or directory is compared as text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "io/numtext.h"
#include "sweep/sweep_options.h"

namespace {

using namespace sweep;

// One argument list that parse must refuse, with the full message it must give. The arguments
// leave out the program name.
struct refused_case {
    std::vector<std::string> args;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of refused_case. Without it a failing case would be shown as a dump of the struct's bytes. The
// arguments go through numtext_shown because some cases hold escape and other control bytes, which
// should not reach the terminal raw.
void PrintTo(const refused_case& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << "'" << numtext_shown(a) << "' ";
}

// The fixture has no state of its own; it exists to bind refused_case as the parameter type.
class SweepOptionsRefused : public ::testing::TestWithParam<refused_case> {};

// The whole message is compared, so a change of wording in the parser has to be made in the cases
// as well. Each case starts from a new sweep_options, which keeps the "given twice" checks from
// seeing options of another case.
TEST_P(SweepOptionsRefused, GivesAClearMessage)
{
    sweep_options opts;
    std::string message;
    EXPECT_EQ(opts.parse(GetParam().args, message), 1);
    EXPECT_EQ(message, GetParam().message);
}

// Without a name generator the cases are named by index, so inserting one renumbers those after
// it. Some literals are split, as in "\xBF" "140", because a hex escape would otherwise swallow
// the digits that follow. A list is cut at commas before its numbers are read: "0,35" gives the
// side 0, which the range check refuses. Sizes are compared as numbers, so 0.3 and 0.30 are the
// same side, and the message quotes the second spelling. A size ends at its first colon, so
// "0.8:12:3" leaves "12:3" as the length.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepOptionsRefused,
    ::testing::Values(
        refused_case{{"--frm", "140"}, "unknown option '--frm'"},
        refused_case{{"-c"}, "unknown option '-c'"},
        refused_case{{"140"}, "unknown argument '140'"},
        refused_case{{"--step", "0"}, "option --step: the step must be greater than 0 m, not 0"},
        refused_case{{"--step", "-0.5"},
                     "option --step: the step must be greater than 0 m, not -0.5"},
        refused_case{{"--step=0"}, "option --step: the step must be greater than 0 m, not 0"},
        refused_case{{"--from", "140", "--to", "140"},
                     "--from (the first, highest tip level) must be above --to (the last, lowest)"},
        refused_case{{"--from", "139", "--to", "140"},
                     "--from (the first, highest tip level) must be above --to (the last, lowest)"},
        refused_case{{"--from", "abc"},
                     "option --from: 'abc' is not a number (write a decimal point)"},
        refused_case{{"--to", "139,5"},
                     "option --to: '139,5' is not a number (write a decimal point)"},
        refused_case{{"--load", "12kN"},
                     "option --load: '12kN' is not a number (write a decimal point)"},
        refused_case{{"--load", "nan"},
                     "option --load: 'nan' is not a number (write a decimal point)"},
        refused_case{{"--from", "inf"},
                     "option --from: 'inf' is not a number (write a decimal point)"},
        // A value quoted in a message shows its control bytes and a UTF-8
        // byte-order mark as \xNN, as the input files' tokens are shown.
        refused_case{{"--from", "\xEF\xBB\xBF" "140"},
                     "option --from: '\\xEF\\xBB\\xBF140' is not a number (write a decimal point)"},
        refused_case{{"--load", "9\x1b[2J"},
                     "option --load: '9\\x1B[2J' is not a number (write a decimal point)"},
        refused_case{{"--sides", "0.3\x01"},
                     "option --sides: '0.3\\x01' is not a number (a comma-separated list of "
                     "metres, with decimal points)"},
        refused_case{{"--step", "\x7f" "0.5"},
                     "option --step: '\\x7F0.5' is not a number (write a decimal point)"},
        refused_case{{"--fr\x1bom", "1"}, "unknown option '--fr\\x1Bom'"},
        refused_case{{"\xEF\xBB\xBF" "140"}, "unknown argument '\\xEF\\xBB\\xBF140'"},
        refused_case{{"--step", ""}, "option --step needs a value"},
        refused_case{{"--load", "0"}, "option --load: the load must be greater than 0 kN, not 0"},
        refused_case{{"--from"}, "option --from needs a value"},
        refused_case{{"--csv"}, "option --csv needs a value"},
        refused_case{{"--svg="}, "option --svg needs a value"},
        // A value that begins with "--" is the next option, not a value.
        refused_case{{"--csv", "--svg", "x.svg"}, "option --csv needs a value"},
        refused_case{{"--from", "--to", "140"}, "option --from needs a value"},
        refused_case{{"--csv=--svg"}, "option --csv needs a value"},
        refused_case{{"--csv", "-", "--svg", "-"},
                     "--csv and --svg cannot both write to standard output"},
        refused_case{{"-C"}, "option -C needs a value"},
        refused_case{{"--directory", "x"}, "unknown option '--directory'"},
        refused_case{{"--sides", "0.3,,0.4"},
                     "option --sides: '' is not a number (a comma-separated list of metres, "
                     "with decimal points)"},
        refused_case{{"--sides", "0.3;0.4"},
                     "option --sides: '0.3;0.4' is not a number (a comma-separated list of "
                     "metres, with decimal points)"},
        refused_case{{"--sides", "0,35"},
                     "option --sides: a side must be greater than 0 m and at most 10 m, not 0"},
        refused_case{{"--diameters", "0.8,10.5"},
                     "option --diameters: a diameter must be greater than 0 m and at most 10 m, "
                     "not 10.5"},
        refused_case{{"--diameters", "-0.8"},
                     "option --diameters: a diameter must be greater than 0 m and at most 10 m, "
                     "not -0.8"},
        refused_case{{"--sides", "0.3,0.30"},
                     "option --sides: the side 0.30 is listed twice"},
        refused_case{{"--sides", "0.3", "--diameters", "0.8"},
                     "give either --sides or --diameters, not both"},
        refused_case{{"--step", "1", "--step", "2"}, "option --step given twice"},
        // The longest pile, for every section or after a size.
        refused_case{{"--max-length", "0"},
                     "option --max-length: the longest pile must be a number of metres greater "
                     "than 0, not '0'"},
        refused_case{{"--max-length", "12m"},
                     "option --max-length: the longest pile must be a number of metres greater "
                     "than 0, not '12m'"},
        refused_case{{"--max-length", "12", "--max-length", "14"},
                     "option --max-length given twice"},
        refused_case{{"--sides", "0.30:0"},
                     "option --sides: the longest pile must be a number of metres greater than "
                     "0, not '0'"},
        refused_case{{"--sides", "0.30:,0.35"},
                     "option --sides: the longest pile must be a number of metres greater than "
                     "0, not ''"},
        refused_case{{"--diameters", "0.8:12:3"},
                     "option --diameters: the longest pile must be a number of metres greater "
                     "than 0, not '12:3'"},
        refused_case{{"--sides", "x:12"},
                     "option --sides: 'x' is not a number (a comma-separated list of metres, "
                     "with decimal points)"},
        refused_case{{"--sides", "0.3:12,0.30:14"},
                     "option --sides: the side 0.30 is listed twice"},
        // At most one output on standard output.
        refused_case{{"--json"}, "option --json needs a value"},
        refused_case{{"--csv", "-", "--json", "-"},
                     "--csv and --json cannot both write to standard output"},
        refused_case{{"--json=-", "--svg", "-"},
                     "--svg and --json cannot both write to standard output"},
        // All three: the first two, in the order csv, svg, json.
        refused_case{{"--json", "-", "--svg", "-", "--csv", "-"},
                     "--csv and --svg cannot both write to standard output"}));

// A length after a size belongs to that section, while --max-length is kept apart as the general
// one. The parser does not merge them: code that uses the settings has to combine the two itself.
TEST(SweepOptions, LongestPilesAndJson)
{
    sweep_options opts;
    std::string message;
    ASSERT_EQ(opts.parse({"--sides", "0.30:12,0.35,0.4:16.5", "--max-length=14", "--json",
                          "out.json"},
                         message),
              0)
        << message;
    ASSERT_EQ(opts.get_sections().size(), 3u);
    EXPECT_EQ(opts.get_sections()[0].label(), "0.30x0.30");
    EXPECT_DOUBLE_EQ(opts.get_sections()[0].get_max_length(), 12);
    // 0 means that no length was given for this section. The general 14 is not filled in here, and
    // an explicit 0 cannot be confused with it because the parser refuses a length of 0.
    EXPECT_DOUBLE_EQ(opts.get_sections()[1].get_max_length(), 0);
    // Labels are padded to two decimals, so the input 0.4 reads 0.40.
    EXPECT_EQ(opts.get_sections()[2].label(), "0.40x0.40");
    EXPECT_DOUBLE_EQ(opts.get_sections()[2].get_max_length(), 16.5);
    EXPECT_DOUBLE_EQ(opts.get_max_length(), 14);
    EXPECT_EQ(opts.get_json(), "out.json");

    // One "-" is accepted as long as the other output goes to a file. With --max-length left out,
    // the general length is 0 as well.
    sweep_options none;
    ASSERT_EQ(none.parse({"--json", "-", "--csv", "t.csv"}, message), 0) << message;
    EXPECT_DOUBLE_EQ(none.get_max_length(), 0);
    EXPECT_EQ(none.get_json(), "-");
}

// Both spellings of a value, "--to -12" and "--to=-12", have to lead to the same result, so the
// two forms are mixed in one call. The levels also satisfy the rule that --from lies above --to:
// -2.5 is higher than -12.
TEST(SweepOptions, ReadsEveryOptionWithSeparateAndJoinedValues)
{
    sweep_options opts;
    std::string message;
    ASSERT_EQ(opts.parse({"--from", "-2.5", "--to=-12", "--step", "0.25", "--load=850",
                          "--csv", "out.csv", "--svg=plot.svg"},
                         message),
              0)
        << message;
    EXPECT_TRUE(opts.has_from());
    EXPECT_TRUE(opts.has_to());
    EXPECT_TRUE(opts.has_load());
    EXPECT_DOUBLE_EQ(opts.get_from(), -2.5);  // a negative level is a value, not an option
    EXPECT_DOUBLE_EQ(opts.get_to(), -12);
    EXPECT_DOUBLE_EQ(opts.get_step(), 0.25);
    EXPECT_DOUBLE_EQ(opts.get_load(), 850);
    EXPECT_EQ(opts.get_csv(), "out.csv");
    EXPECT_EQ(opts.get_svg(), "plot.svg");
}

// The side 10 is the largest one allowed, since the limit of 10 m is inclusive; 10.5 is among the
// refused cases. --version does not stop the parsing: the --csv that follows it is still read.
TEST(SweepOptions, SectionsDirectoryAndVersion)
{
    sweep_options opts;
    std::string message;
    ASSERT_EQ(opts.parse({"--sides", "0.3,0.35,10", "-C", "examples/driven-cut", "--version",
                          "--csv", "-"},
                         message),
              0)
        << message;
    ASSERT_EQ(opts.get_sections().size(), 3u);
    EXPECT_EQ(opts.get_sections()[0].label(), "0.30x0.30");
    EXPECT_EQ(opts.get_sections()[1].label(), "0.35x0.35");
    EXPECT_EQ(opts.get_sections()[2].label(), "10.00x10.00");
    EXPECT_EQ(opts.get_directory(), "examples/driven-cut");
    EXPECT_TRUE(opts.get_version());
    EXPECT_EQ(opts.get_csv(), "-");

    sweep_options round;
    // The short option takes its value joined without an equals sign, as in -Cwork, or as the next
    // argument, as above.
    ASSERT_EQ(round.parse({"--diameters=0.8,1.125", "-Cwork"}, message), 0) << message;
    ASSERT_EQ(round.get_sections().size(), 2u);
    EXPECT_EQ(round.get_sections()[0].label(), "d0.80");
    // Two decimals are the minimum, not a rounding: 1.125 keeps its third decimal, so close sizes
    // stay distinct in the output.
    EXPECT_EQ(round.get_sections()[1].label(), "d1.125");
    EXPECT_EQ(round.get_directory(), "work");
    // Finding the text at position 0 makes this a prefix check; what follows the prefix is left
    // open.
    EXPECT_EQ(sweep_version().find("kestrolan-sweep (Kestrolan) "), 0u);
}

// How the pile record tells the sections apart: a square has both sides and
// no diameter, a circle its diameter and no sides; the rest of the pile stays.
TEST(SweepSection, AppliedToThePileRecord)
{
    // The starting record is a 0.35 by 0.4 rectangle, so a side left over from it would show up in
    // the square or the circle below.
    pile p;
    p.set_vid_svai(2);
    p.set_razmer1(0.35);
    p.set_razmer2(0.4);
    p.set_otm_podoshvi_verh(140);
    pile sq = pile_section::square(0.3).applied_to(p);
    // The sizes are compared exactly, because they are to be taken over as given and not
    // calculated.
    EXPECT_EQ(sq.get_razmer1(), 0.3);
    EXPECT_EQ(sq.get_razmer2(), 0.3);
    EXPECT_EQ(sq.get_diameter(), 0);
    EXPECT_EQ(sq.get_vid_svai(), 2);
    EXPECT_EQ(sq.get_otm_podoshvi_verh(), 140);
    double area = 0;
    // The area comes back through the argument and the return value is a status, so the status is
    // asserted before the area is used.
    ASSERT_EQ(sq.get_area(area), 0);
    EXPECT_DOUBLE_EQ(area, 0.09);
    pile ci = pile_section::round(0.8).applied_to(p);
    EXPECT_EQ(ci.get_razmer1(), 0);
    EXPECT_EQ(ci.get_razmer2(), 0);
    EXPECT_EQ(ci.get_diameter(), 0.8);
    // The record with zero sides and a diameter also has to pass the pile's own check, with status
    // 0 and no text written to the stream.
    std::ostringstream said;
    EXPECT_EQ(ci.check_data(0, said), 0);
    EXPECT_EQ(said.str(), "");
    ASSERT_EQ(ci.get_area(area), 0);
    // The radius is half of 0.8, and 0.4 squared is 0.16.
    EXPECT_DOUBLE_EQ(area, 3.14159265358979 * 0.16);
    // The section of the input keeps both sides as they were and has an empty label. The 0.4 also
    // shows that the two calls before it changed copies and left p alone.
    pile same = pile_section::of_input().applied_to(p);
    EXPECT_EQ(same.get_razmer2(), 0.4);
    EXPECT_EQ(pile_section::of_input().label(), "");
}

// The has_ getters tell an option that was left out from one given with a value, which matters for
// levels, where 0 is a valid value. The step is different: it has a real default of 0.5.
TEST(SweepOptions, DefaultsLeaveTheRangeToTheInput)
{
    sweep_options opts;
    std::string message;
    ASSERT_EQ(opts.parse({}, message), 0);
    EXPECT_FALSE(opts.has_from());
    EXPECT_FALSE(opts.has_to());
    EXPECT_FALSE(opts.has_load());
    EXPECT_DOUBLE_EQ(opts.get_step(), 0.5);
    EXPECT_TRUE(opts.get_csv().empty());
    EXPECT_FALSE(opts.get_help());
    // The same object is parsed again. The first call had no arguments, so this does not settle
    // whether earlier values would survive a second call.
    ASSERT_EQ(opts.parse({"-h"}, message), 0);
    EXPECT_TRUE(opts.get_help());
}

// The text has to be a number from its first to its last character. Several refused texts are ones
// that strtod alone would take in whole or in part: it skips the blank in " 2", stops at the m of
// "2.5m" and reads "0x10" as hexadecimal. "1e999" is refused because it overflows a double.
TEST(SweepOptions, NumbersAreWholeDecimalsWithAPoint)
{
    struct {
        const char* text;
        int status;
        double value;
    } cases[] = {
        {"12", 0, 12},     {"-3.5", 0, -3.5}, {"+4", 0, 4},     {"1e2", 0, 100},
        {".5", 0, 0.5},    {"2,5", 1, 0},     {"2.5m", 1, 0},   {" 2", 1, 0},
        {"", 1, 0},        {"+-1", 1, 0},     {"1e999", 1, 0},  {"0x10", 1, 0},
    };
    for (const auto& c : cases) {
        // -99 is not the value of any case, so finding it afterwards proves that a refused text
        // left the output argument untouched. Callers can therefore keep a default in the variable
        // they pass.
        double v = -99;
        EXPECT_EQ(parse_number(c.text, v), c.status) << c.text;
        if (c.status == 0)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
}

}  // namespace
