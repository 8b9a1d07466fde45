// What the fuzzers found, each as the smallest working directory that shows it
// (see fuzz/). Every case must be refused with a message and status 1, leave
// the input files as they were and leave nothing behind but the report.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "robustness_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;

struct Finding {
    const char* name;
    std::function<void()> spoil;
    std::string message;  // the start of a line of the console
    std::string report;   // where the report may stand afterwards
};

void PrintTo(const Finding& c, std::ostream* os)
{
    *os << c.name;
}

class FuzzFindings : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFindings, RefusedAndNothingLost)
{
    const Finding& c = GetParam();
    ScopedWorkDir dir;
    lay_out("driven-clay");
    c.spoil();
    const auto before = snapshot();
    CliResult r = run_cli({"-c"});
    expect_refused(r, c.message, before, c.report);
}

const std::string kValue5 = "ERROR: in file dan/inpdata.txt: value 5 (filename_report)";
const std::string kValue4 = "ERROR: in file dan/inpdata.txt: value 4 (filename_geolvert)";

INSTANTIATE_TEST_SUITE_P(Table, FuzzFindings, ::testing::Values(
    // A report named like one of the input files: the run deleted that file at
    // its start and wrote the report in its place (found by fuzz_calc).
    Finding{"report_over_the_column", [] { set_input_value(5, "dan/geolvert.txt"); }, "ERROR",
            "dan/geolvert.txt"},
    Finding{"report_over_the_soil_file", [] { set_input_value(5, "dan/geolch1.txt"); }, "ERROR",
            "dan/geolch1.txt"},
    Finding{"report_over_the_input_data", [] { set_input_value(5, "dan/inpdata.txt"); }, "ERROR",
            "dan/inpdata.txt"},
    Finding{"report_over_a_table", [] { set_input_value(5, "tables/tabl2_f.txt"); }, "ERROR",
            "tables/tabl2_f.txt"},
    Finding{"report_over_the_column_by_another_spelling",
            [] { set_input_value(5, "dan/./geolvert.txt"); }, "ERROR", "dan/geolvert.txt"},
    // A NUL byte inside a file name: the report went to "da" while the console
    // named "da<NUL>/report.txt" (found by fuzz_calc).
    Finding{"nul_byte_in_the_report_name",
            [] { set_input_value(5, std::string("da\0/report.txt", 14)); }, kValue5, ""},
    Finding{"nul_byte_in_the_column_name",
            [] { set_input_value(4, std::string("dan/geolvert.txt\0x", 18)); }, kValue4, ""}),
    [](const ::testing::TestParamInfo<Finding>& info) { return std::string(info.param.name); });

}  // namespace
