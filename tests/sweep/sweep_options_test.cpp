#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sweep/sweep_options.h"

namespace {

using namespace sweep;

struct refused_case {
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const refused_case& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << "'" << a << "' ";
}

class SweepOptionsRefused : public ::testing::TestWithParam<refused_case> {};

TEST_P(SweepOptionsRefused, GivesAClearMessage)
{
    sweep_options opts;
    std::string message;
    EXPECT_EQ(opts.parse(GetParam().args, message), 1);
    EXPECT_EQ(message, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepOptionsRefused,
    ::testing::Values(
        refused_case{{"--frm", "140"}, "unknown argument '--frm'"},
        refused_case{{"-c"}, "unknown argument '-c'"},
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
        refused_case{{"--step", ""}, "option --step: '' is not a number (write a decimal point)"},
        refused_case{{"--load", "0"}, "option --load: the load must be greater than 0 kN, not 0"},
        refused_case{{"--from"}, "option --from needs a value"},
        refused_case{{"--csv"}, "option --csv needs a value"},
        refused_case{{"--svg="}, "option --svg needs a file name"},
        refused_case{{"--step", "1", "--step", "2"}, "option --step given twice"}));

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
    ASSERT_EQ(opts.parse({"-h"}, message), 0);
    EXPECT_TRUE(opts.get_help());
}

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
        double v = -99;
        EXPECT_EQ(parse_number(c.text, v), c.status) << c.text;
        if (c.status == 0)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, -99) << c.text;
    }
}

}  // namespace
