#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/json_reader.h"
#include "report/report_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

std::string replaced(std::string s, const std::string& from, const std::string& to)
{
    std::size_t at = s.find(from);
    if (at != std::string::npos)
        s.replace(at, from.size(), to);
    return s;
}

json_value json_of(const std::string& text)
{
    json_value j;
    std::string message;
    EXPECT_TRUE(read_json(text, j, message)) << message;
    return j;
}

// Decimals that the readers turn into a double an ulp or two off the nearest
// one (18.9 reads as 18.900000000000002): the outputs show what was written.
struct written_case {
    const char* name;
    const char* soil_line;  // replaces IGE 1's record of the root example
    const char* member;     // of soils[0]
    const char* shown;      // in the JSON and in the page's soils table
};

void PrintTo(const written_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportWrittenValues : public ::testing::TestWithParam<written_case> {};

TEST_P(ReportWrittenValues, ASoilValueIsShownAsWritten)
{
    const written_case& c = GetParam();
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    const std::string soils = read_file("work/dan/geolch1.txt");
    write_file("work/dan/geolch1.txt",
               replaced(soils, "1   19.2   21   22   0.35   0.70   1.0   0   7   n", c.soil_line));
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = json_of(read_file("r.json"));
    const json_value& soil = j.at("soils").items.at(0);
    EXPECT_EQ(soil.at(c.member).text, c.shown);
    EXPECT_NE(read_file("r.html").find("<td class=\"num\">" + std::string(c.shown) + "</td>"),
              std::string::npos);
}

const written_case kWritten[] = {
    {"gamma_18_9", "1   18.9   21   22   0.35   0.70   1.0   0   7   n", "gamma", "18.9"},
    {"gamma_20_3", "1   20.3   21   22   0.35   0.70   1.0   0   7   n", "gamma", "20.3"},
    {"phi_28", "1   19.2   28   22   0.35   0.70   1.0   0   7   n", "phi", "28"},
    {"trailing_zeros", "1   19.2   21.000   22   0.35   0.70   1.0   0   7   n", "phi", "21"},
    {"xi_three_digits", "1   19.2   21   22   0.35   0.725   1.0   0   7   n", "xi", "0.725"},
    {"given_f", "1   19.2   21   22   0.35   0.70   1.0   0   7   12.3", "f", "12.3"},
    {"gamma_cf", "1   19.2   21   22   0.35   0.70   0.9   0   7   n", "gamma_cf", "0.9"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportWrittenValues, ::testing::ValuesIn(kWritten),
                         [](const ::testing::TestParamInfo<written_case>& info) {
                             return std::string(info.param.name);
                         });

// The input data and the column as written too; the computed figures keep
// the report's digits.
TEST(ReportWrittenValues, InputsAndColumnAsWrittenResultsAsTheReportPrints)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    std::string inp = read_file("work/dan/inpdata.txt");
    inp = replaced(inp, "<0.35>", "<0.350000>");
    write_file("work/dan/inpdata.txt", inp);
    write_file("work/dan/geolvert.txt", "{\n1   146.3\n2   142.1\n3   130.0\n}\n");
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = json_of(read_file("r.json"));
    EXPECT_EQ(j.at("inputs").at("side_1").text, "0.35");
    EXPECT_EQ(j.at("inputs").at("lower_tip_level").text, "139.7");
    EXPECT_EQ(j.at("inputs").at("gamma_k").text, "1.4");
    EXPECT_EQ(j.at("column").items.at(0).at("bottom").text, "146.3");
    EXPECT_EQ(j.at("column").items.at(1).at("bottom").text, "142.1");
    EXPECT_EQ(j.at("column").items.at(2).at("bottom").text, "130");
    const std::string last_bottom = j.at("elements").items.back().at("bottom").text;
    EXPECT_EQ(last_bottom, "139.700");
}

}  // namespace
