#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "report/json_reader.h"
#include "report/report_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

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
               replace_first(soils, "1   19.2   21   22   0.35   0.70   1.0   0   7   n", c.soil_line));
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = read_json_file("r.json");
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
    inp = replace_first(inp, "<0.35>", "<0.350000>");
    write_file("work/dan/inpdata.txt", inp);
    write_file("work/dan/geolvert.txt", "{\n1   146.3\n2   142.1\n3   130.0\n}\n");
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = read_json_file("r.json");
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

namespace {

struct flag_case {
    const char* name;
    int n;                 // the value written with text after its number
    const char* written;
    const char* read;      // the number the calculation takes
    const char* json_name;
};

void PrintTo(const flag_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportFlaggedInputs : public ::testing::TestWithParam<flag_case> {};

// The reader takes the leading number, as it always has; the outputs show
// what was written beside it, whether the calculation then succeeds or not.
TEST_P(ReportFlaggedInputs, AValueWithTextAfterItsNumberIsShownAsWrittenAndFlagged)
{
    const flag_case& c = GetParam();
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    fs::current_path("work");
    set_input_value(c.n, c.written);
    fs::current_path("..");
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_NE(r.status, 2) << r.err;
    json_value j = read_json_file("r.json");
    const std::vector<json_value>& flags = j.at("flagged_inputs").items;
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].at("value").number, c.n);
    EXPECT_EQ(flags[0].at("name").text, c.json_name);
    EXPECT_EQ(flags[0].at("written").text, c.written);
    EXPECT_EQ(flags[0].at("read").text, c.read);
    EXPECT_EQ(j.at("inputs").at(c.json_name).text, c.read);
    const std::string html = read_file("r.html");
    EXPECT_NE(html.find("id=\"flagged-inputs\""), std::string::npos);
    std::string written = c.written;
    for (std::size_t at = written.find('<'); at != std::string::npos; at = written.find('<', at))
        written.replace(at, 1, "&lt;");
    EXPECT_NE(html.find("written &lt;" + written + "&gt;, read as " + c.read + "</span>"),
              std::string::npos)
        << "the input table flags it";
}

const flag_case kFlags[] = {
    {"fraction", 16, "2/3", "2", "gamma_k"},
    {"fortran_exponent", 9, "1.5D-2", "1.5", "elementary_layer_dz"},
    {"unit_glued_on", 6, "40cm", "40", "side_1"},
    {"integer_with_decimals", 1, "1.0", "1", "pile_type"},
    {"level_with_unit", 11, "139.7m", "139.7", "lower_tip_level"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportFlaggedInputs, ::testing::ValuesIn(kFlags),
                         [](const ::testing::TestParamInfo<flag_case>& info) {
                             return std::string(info.param.name);
                         });

// A plain number is no flag, nor a unit written after the closing bracket.
TEST(ReportFlaggedInputs, PlainValuesAndUnitsOutsideTheBracketsAreNotFlagged)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    // <0.35>m: the unit stands outside the value.
    write_file("work/dan/inpdata.txt", replace_first(read_file("work/dan/inpdata.txt"), "<0.35>", "<0.35>m"));
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = read_json_file("r.json");
    EXPECT_TRUE(j.at("flagged_inputs").items.empty());
    EXPECT_EQ(read_file("r.html").find("flagged-inputs"), std::string::npos);
}

}  // namespace

namespace {

// The values as written come from a second reading of the input data file;
// a named pipe gives its bytes once, so it is not read again (and the run
// never waits for a writer that will not come).
TEST(ReportFlaggedInputs, AnInputDataFileOnANamedPipeIsReadOnce)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    const std::string text = read_file("work/dan/inpdata.txt");
    fs::remove("work/dan/inpdata.txt");
    ASSERT_EQ(mkfifo("work/dan/inpdata.txt", 0600), 0);
    std::thread writer([&text] {
        int fd = open("work/dan/inpdata.txt", O_WRONLY);
        if (fd < 0)
            return;
        for (std::size_t at = 0; at < text.size();) {
            ssize_t n = write(fd, text.data() + at, text.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        close(fd);
    });
    // The time limit only ends a run that would otherwise hang the suite.
    CliResult r = run_program_cli("/usr/bin/timeout",
                                  {"120", KESTROLAN_REPORT_BIN, "-C", "work", "--json", "r.json"});
    writer.join();
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = read_json_file("r.json");
    EXPECT_TRUE(j.at("flagged_inputs").items.empty());
    EXPECT_EQ(j.at("inputs").at("gamma_k").text, "1.4");
}

}  // namespace
