#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/workdir.h"
#include "sweep/sweep_cli.h"
#include "sweep/sweep_fixture.h"

namespace {

using namespace testing_support;
using namespace sweep_testing;

// Value numbers of the input data file.
const int kPileType = 1;
const int kUpperTip = 10;
const int kLowerTip = 11;
const int kNatural = 12;
const int kHead = 13;

// A working directory for one case: the root example (column bottom 130 m)
// with the pile type and tip levels given, or, with zero_bottom, the same
// soils 130 m lower, so that the column ends at the level 0.
struct range_case {
    const char* name;
    const char* type;
    const char* upper;
    const char* lower;
    bool zero_bottom;
    std::vector<std::string> args;
    const char* last;   // the last level of the default range, as the CSV writes it
    const char* below;  // the level under it, which cannot calculate
};

void set_up(const range_case& c)
{
    copy_working_dir(".");
    std::string input = read_file("dan/inpdata.txt");
    input = with_value(input, kPileType, c.type);
    input = with_value(input, kUpperTip, c.upper);
    input = with_value(input, kLowerTip, c.lower);
    if (c.zero_bottom) {
        input = with_value(with_value(input, kNatural, "20.0"), kHead, "20.0");
        write_file("dan/geolvert.txt", "{\n1 16.5\n2 12.0\n3 0\n}\n");
    }
    write_file("dan/inpdata.txt", input);
}

std::vector<std::vector<std::string>> sweep_rows(std::vector<std::string> args, int& status)
{
    args.push_back("--csv");
    args.push_back("rows.csv");
    run_result r = run_sweep_cli(args);
    status = r.status;
    return csv_rows(read_file("rows.csv"));
}

class SweepDefaultTo : public ::testing::TestWithParam<range_case> {};

// The default range ends at the lowest level that calculates: the pile's lower
// tip stands above the bottom of the column, since a tip on the bottom has no
// soil under it, whatever the pile and its point; the level a step further
// down (asked for with --to) does not calculate.
TEST_P(SweepDefaultTo, EndsAtTheLowestLevelThatCalculates)
{
    const range_case& c = GetParam();
    ScopedWorkDir dir;
    set_up(c);
    int status = -1;
    std::vector<std::vector<std::string>> rows = sweep_rows(c.args, status);
    EXPECT_EQ(status, 0);
    ASSERT_GE(rows.size(), 2u);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].back(), "ok") << rows[i][0];
    EXPECT_EQ(rows.back()[0], c.last);

    std::vector<std::string> deeper = c.args;
    deeper.push_back("--to");
    deeper.push_back(c.below);
    rows = sweep_rows(deeper, status);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[rows.size() - 2][0], c.last);
    EXPECT_EQ(rows.back()[0], c.below);
    EXPECT_NE(rows.back().back(), "ok");
}

const std::vector<std::string> kFine = {"--load", "1200", "--from", "131", "--step", "0.01"};
const std::vector<std::string> kNearZero = {"--load", "1200", "--from", "0.0001", "--step",
                                            "0.00001"};

const range_case kCases[] = {
    {"DrivenWithPoint", "1", "140.0", "139.7", false, kFine, "130.31", "130.3"},
    {"DrivenWithoutPoint", "1", "140.0", "140.0", false, kFine, "130.01", "130"},
    {"BoredWithPoint", "2", "140.0", "139.7", false, kFine, "130.31", "130.3"},
    {"BoredWithoutPoint", "2", "140.0", "140.0", false, kFine, "130.01", "130"},
    // The default step: the level on the bottom of the column is left out.
    {"DefaultStep", "1", "140.0", "140.0", false, {"--load", "1200"}, "130.5", "130"},
    // Without a load the range ends at the input's lower tip, or where the
    // column allows if the input's tip lies lower.
    {"NoLoadTipUnderTheColumn", "1", "129.5", "129.5", false, {"--step", "0.01",
     "--from", "131"}, "130.01", "130"},
    // Near the level 0 the element that reaches the tip, up to dz thick, is
    // what holds the tip to five digits.
    {"DrivenOnZero", "1", "10.0", "10.0", true, kNearZero, "0.00002", "0.00001"},
    {"BoredOnZero", "2", "10.0", "10.0", true, kNearZero, "0.00002", "0.00001"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SweepDefaultTo, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<range_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
