// What the fuzzers found, each as the smallest working directory that shows it
// (see fuzz/). Every case must be refused with a message and status 1 (or,
// where the finding was a missing warning, complete with that warning), leave
// the input files as they were and leave nothing behind but the report.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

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
    const char* base = "driven-clay";  // working directory under fuzz/workdirs
    bool completes = false;  // a warning case: the calculation goes on to its result
};

void PrintTo(const Finding& c, std::ostream* os)
{
    *os << c.name;
}

// Replaces token `column` (1 to 10) of the record of IGE `ige` in the soil file
// of driven-clay.
void soil_value(int ige, int column, const std::string& value)
{
    const std::string records[] = {"1 19.2 21 22 0.35 0.70 1.0 0 7 n",
                                   "2 19.8 33 1 0.0 0.50 1.0 0 3 n",
                                   "3 20.1 19 45 0.20 0.75 1.0 0 7 n"};
    std::string text = "{\n";
    for (int i = 0; i < 3; ++i) {
        std::string rec = records[i];
        if (i + 1 == ige) {
            std::vector<std::string> tokens;
            std::istringstream in(rec);
            for (std::string t; in >> t;)
                tokens.push_back(t);
            tokens[column - 1] = value;
            rec.clear();
            for (const std::string& t : tokens)
                rec += (rec.empty() ? "" : " ") + t;
        }
        text += rec + "\n";
    }
    write_file("dan/geolch1.txt", text + "}\n");
}

class FuzzFindings : public ::testing::TestWithParam<Finding> {};

TEST_P(FuzzFindings, RefusedAndNothingLost)
{
    const Finding& c = GetParam();
    check_spoiled_run(c.base, c.spoil, c.message, c.completes, c.report);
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
    // Values near the top of the double range: the sums overflow and "inf"
    // was printed as the bearing resistance of a completed calculation (found
    // by fuzz_calc with gamma_cf 1e308).
    Finding{"gamma_cf_1e308", [] { soil_value(2, 7, "1e308"); }, "ERROR", "dan/report.txt"},
    Finding{"given_f_1e308", [] { soil_value(2, 10, "1e308"); }, "ERROR", "dan/report.txt"},
    Finding{"unit_weight_1e308", [] { soil_value(2, 2, "1e308"); }, "ERROR", "dan/report.txt"},
    Finding{"cohesion_1e308", [] { soil_value(2, 4, "1e308"); }, "ERROR", "dan/report.txt"},
    Finding{"gamma_c_1e308", [] { set_input_value(14, "1e308"); }, "ERROR", "dan/report.txt"},
    Finding{"gamma_cr_1e308", [] { set_input_value(15, "1e308"); }, "ERROR", "dan/report.txt"},
    // Table 1 and Table 7 files that cannot hold their table were read as if
    // they did (found by fuzz_tabl1svg and fuzz_tabl7): a NUL byte cut a
    // token short, and a Table 7 without its last numbers repeated the
    // number before. The short Table 7 keeps its carried-over rule (a read
    // that fails leaves the number before in the cell) and is reported by a
    // warning; the calculation goes on.
    Finding{"nul_byte_in_a_table_1_number",
            [] {
                std::string t = read_file("tables/tabl1svg.txt");
                t.insert(t.find(' '), std::string("\0x", 2));
                write_file("tables/tabl1svg.txt", t);
            },
            "ERROR: in file tables/tabl1svg.txt: value 1 of the 70", "dan/report.txt"},
    Finding{"table_7_without_its_last_row",
            [] {
                std::string t = read_file("tables/tabl7.txt");
                t.erase(t.rfind('\n', t.size() - 2) + 1);
                write_file("tables/tabl7.txt", t);
            },
            "WARNING: in file tables/tabl7.txt only 63 of the 70 numbers could be read; the "
            "cells after them repeat the last number read.",
            "dan/report.txt", "bored-clay", true},
    // A negative number in Table 7 gave a negative bearing resistance as the
    // result of a completed calculation (found by fuzz_tabl7).
    Finding{"negative_number_in_table_7",
            [] {
                std::string t = read_file("tables/tabl7.txt");
                t.replace(t.find("500"), 3, "-8000");
                write_file("tables/tabl7.txt", t);
            },
            "ERROR: in file tables/tabl7.txt: number 4 (-8000) is negative", "dan/report.txt",
            "bored-clay"},
    // Table 2 values at the ends of the int range: the clay interpolation
    // subtracted two table ints and overflowed (undefined behaviour, found by
    // fuzz_tabl2_f). A side friction is never negative.
    Finding{"table_2_values_at_the_ends_of_int",
            [] {
                std::string t = read_file("tables/tabl2_f.txt");
                t.replace(0, t.find('\n'), "0 -2147483620 38 0 0 0 0 0 0");
                write_file("tables/tabl2_f.txt", t);
            },
            "ERROR: in file tables/tabl2_f.txt", "dan/report.txt"},
    // A NUL byte inside a file name: the report went to "da" while the console
    // named "da<NUL>/report.txt" (found by fuzz_calc).
    Finding{"nul_byte_in_the_report_name",
            [] { set_input_value(5, std::string("da\0/report.txt", 14)); }, kValue5, ""},
    Finding{"nul_byte_in_the_column_name",
            [] { set_input_value(4, std::string("dan/geolvert.txt\0x", 18)); }, kValue4, ""}),
    [](const ::testing::TestParamInfo<Finding>& info) { return std::string(info.param.name); });

}  // namespace
