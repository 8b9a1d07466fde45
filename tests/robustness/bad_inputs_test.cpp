// Hand-made bad inputs, each run as the engineer runs it ("kestrolan -c" in a
// working directory): every one must end with its message, exit status 1, no
// success summary, and the input files untouched. A row marked as completing
// is a warning case: its warning, then the calculation's result.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "robustness_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;

struct BadInput {
    const char* name;
    const char* base;                // working directory under fuzz/workdirs
    std::function<void()> spoil;     // the one bad change
    std::string message;             // the start of a line of the console
    bool completes = false;          // a warning case: the calculation goes on to its result
};

void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

void remove_file(const std::string& path)
{
    std::filesystem::remove(path);
}

const std::string kSoilTitle =
    "Soil characteristics, one IGE per line:\n"
    "IGE gamma,kN/m3 phi,deg c,kPa IL xi gamma_cf dense_sand soil_kind f,kPa\n";
const std::string kSoil1 = "1   19.2   21   22   0.35   0.70   1.0   0   7   n\n";
const std::string kSoil2 = "2   19.8   33   1    0.0    0.50   1.0   0   3   n\n";
const std::string kSoil3 = "3   20.1   19   45   0.20   0.75   1.0   0   7   n\n";

const std::string kMissingTable = " not found or directory not created.";

class BadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputs, RefusedWithItsMessage)
{
    const BadInput& c = GetParam();
    check_spoiled_run(c.base, c.spoil, c.message, c.completes);
}

INSTANTIATE_TEST_SUITE_P(Table, BadInputs, ::testing::Values(
    // Each file missing in turn.
    BadInput{"missing_inpdata", "driven-clay", [] { remove_file("dan/inpdata.txt"); },
             "File dan/inpdata.txt not found or directory not created."},
    BadInput{"missing_geolch1", "driven-clay", [] { remove_file("dan/geolch1.txt"); },
             "File dan/geolch1.txt not found or such directory not created."},
    BadInput{"missing_column", "driven-clay", [] { remove_file("dan/geolvert.txt"); },
             "File dan/geolvert.txt not found or such directory not created."},
    BadInput{"missing_tabl2_f", "driven-clay", [] { remove_file("tables/tabl2_f.txt"); },
             "File tables/tabl2_f.txt" + kMissingTable},
    BadInput{"missing_tabl1svp", "driven-sand", [] { remove_file("tables/tabl1svp.txt"); },
             "Can't open file tables/tabl1svp.txt"},
    // Both Table 1 files must be there, whatever the soil under the tip.
    BadInput{"missing_tabl1svg_sand_tip", "driven-sand", [] { remove_file("tables/tabl1svg.txt"); },
             "Can't open file tables/tabl1svg.txt"},
    BadInput{"missing_tabl6", "bored-sand", [] { remove_file("tables/tabl6.txt"); },
             "File tables/tabl6.txt" + kMissingTable},
    BadInput{"missing_tabl7", "bored-clay", [] { remove_file("tables/tabl7.txt"); },
             "File tables/tabl7.txt" + kMissingTable},

    // Empty files.
    BadInput{"empty_inpdata", "driven-clay", [] { write_file("dan/inpdata.txt", ""); },
             "ERROR: in file dan/inpdata.txt: only 0 of the 17 values found."},
    BadInput{"empty_geolch1", "driven-clay", [] { write_file("dan/geolch1.txt", ""); },
             "ERROR: IGE 1 of the geological column has no record in the soil characteristics file."},
    BadInput{"empty_column", "driven-clay", [] { write_file("dan/geolvert.txt", ""); },
             "ERROR: Pile bottom is lower than geology depth."},
    BadInput{"empty_tabl2_f", "driven-clay", [] { write_file("tables/tabl2_f.txt", ""); },
             "ERROR: in file tables/tabl2_f.txt: fewer than 126 integers (14 rows of 9)."},
    BadInput{"empty_tabl1svp", "driven-sand", [] { write_file("tables/tabl1svp.txt", ""); },
             "ERROR: in file tables/tabl1svp.txt: only 0 of the 70 integers"},
    BadInput{"empty_tabl1svg", "driven-clay", [] { write_file("tables/tabl1svg.txt", ""); },
             "ERROR: in file tables/tabl1svg.txt: only 0 of the 70 integers"},
    BadInput{"empty_tabl6", "bored-sand", [] { write_file("tables/tabl6.txt", ""); },
             "ERROR: in file tables/tabl6.txt fewer than 126 numbers"},
    // The clay tip of a bored pile takes R from Table 7. The short Table 7
    // keeps its carried-over rule (every cell 0 when no number can be read)
    // and is reported by a warning; the calculation goes on.
    BadInput{"empty_tabl7_clay_tip", "bored-clay", [] { write_file("tables/tabl7.txt", ""); },
             "WARNING: in file tables/tabl7.txt only 0 of the 70 numbers could be read; the cells "
             "are 0.",
             true},

    // The soil characteristics file.
    BadInput{"truncated_soil_block", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n" + kSoil1 + "2   19.8   33   1\n"); },
             "ERROR: in file dan/geolch1.txt"},
    BadInput{"repeated_ige", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n" + kSoil1 + kSoil2 + kSoil1 + "}\n"); },
             "Error in file dan/geolch1.txt Repeating of ige number!"},
    BadInput{"inf_in_soil_record", "driven-clay",
             [] {
                 write_file("dan/geolch1.txt", kSoilTitle + "{\n1 19.2 inf 22 0.35 0.70 1.0 0 7 n\n" +
                                                   kSoil2 + kSoil3 + "}\n");
             },
             "ERROR: in file dan/geolch1.txt: record 1 (IGE '1'), token 3 (fi1) 'inf' is not a finite number."},
    // A minus sign slipped into a soil value: no unit weight, cohesion,
    // coefficient or given friction of a soil is negative, and reading one
    // gave a changed (even a negative) bearing resistance as a result.
    BadInput{"negative_unit_weight", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n1 -19.2 21 22 0.35 0.70 1.0 0 7 n\n" + kSoil2 + kSoil3 + "}\n"); },
             "ERROR: in file dan/geolch1.txt: record 1 (IGE '1'), token 2 (plotnost1) '-19.2'"},
    BadInput{"negative_cohesion", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n1 19.2 21 -220 0.35 0.70 1.0 0 7 n\n" + kSoil2 + kSoil3 + "}\n"); },
             "ERROR: in file dan/geolch1.txt: record 1 (IGE '1'), token 4 (c1) '-220'"},
    BadInput{"negative_gamma_cf", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n1 19.2 21 22 0.35 0.70 -5.0 0 7 n\n" + kSoil2 + kSoil3 + "}\n"); },
             "ERROR: in file dan/geolch1.txt: record 1 (IGE '1'), token 7 (gamma_cf) '-5.0'"},
    BadInput{"negative_given_f", "driven-clay",
             [] { write_file("dan/geolch1.txt", kSoilTitle + "{\n1 19.2 21 22 0.35 0.70 1.0 0 7 -300\n" + kSoil2 + kSoil3 + "}\n"); },
             "ERROR: in file dan/geolch1.txt: record 1 (IGE '1'), token 10 (f) '-300'"},

    // The geological column.
    BadInput{"unknown_ige_in_column", "driven-clay",
             [] { write_file("dan/geolvert.txt", "{\n1 146.5\n9 142.0\n3 130.0\n}\n"); },
             "ERROR: IGE 9 of the geological column has no record in the soil characteristics file."},
    BadInput{"layers_not_falling", "driven-clay",
             [] { write_file("dan/geolvert.txt", "{\n1 146.5\n2 148.0\n3 130.0\n}\n"); },
             "ERROR: in file dan/geolvert.txt: layer 2 (IGE 2) has its bottom at 148, higher than "
             "the bottom of the layer above it at 146.5; list the layers from the top down."},
    // A word for the last bottom would read as 0, which lies below every
    // bottom above it: it must be refused, not taken as a level.
    BadInput{"level_word_in_column", "driven-clay",
             [] { write_file("dan/geolvert.txt", "{\n1 146.5\n2 142.0\n3 bottom\n}\n"); },
             "ERROR: in file dan/geolvert.txt: layer 3, bottom level 'bottom'"},
    BadInput{"nan_in_column", "driven-clay",
             [] { write_file("dan/geolvert.txt", "{\n1 146.5\n2 nan\n3 130.0\n}\n"); },
             "ERROR: in file dan/geolvert.txt: layer 2, bottom level 'nan' is not a finite number."},

    // The input data file.
    BadInput{"level_word_in_input_data", "driven-clay", [] { set_input_value(10, "high"); },
             "ERROR: in file dan/inpdata.txt: value 10 (otm_podoshvi_verh) 'high'"},
    BadInput{"nan_level", "driven-clay", [] { set_input_value(10, "nan"); },
             "ERROR: in file dan/inpdata.txt: value 10 (otm_podoshvi_verh) 'nan' is not a finite number."},
    BadInput{"inf_level", "driven-clay", [] { set_input_value(13, "inf"); },
             "ERROR: in file dan/inpdata.txt: value 13 (otm_y_golovi_svai) 'inf' is not a finite number."},
    BadInput{"dz_0", "driven-clay", [] { set_input_value(9, "0"); },
             "Thickness of i-layer must be bigger than CD_MIN_THICKNESS and not bigger than "
             "CD_MAX_THICKNESS meters!"},
    // A negative diameter passes the shape check of the pile record but gives no
    // section: the side calculator refuses the pile (its perimeter message is
    // one of the -v diagnostics).
    BadInput{"negative_diameter", "bored-sand", [] { set_input_value(8, "-0.6"); },
             "ERROR (EXCEPTION)ERROR in Bok_f constructor!"},
    BadInput{"gamma_k_0", "driven-clay", [] { set_input_value(16, "0"); },
             "ERROR: in file dan/inpdata.txt: value 16 (gamma_k) '0' must be greater than 0."},

    // Tokens of 1000 characters, in each file that is read as tokens.
    BadInput{"token_of_1000_in_inpdata", "driven-clay",
             [] { set_input_value(10, std::string(1000, '1')); }, "ERROR: in file dan\\inptdata.txt"},
    BadInput{"token_of_1000_in_geolch1", "driven-clay",
             [] {
                 write_file("dan/geolch1.txt", kSoilTitle + "{\n" + kSoil1 + kSoil2 +
                                                   "3 20.1 19 45 0.20 0.75 1.0 0 7 " +
                                                   std::string(1000, 'n') + "\n}\n");
             },
             "ERROR: in file dan/geolch1.txt"},
    BadInput{"token_of_1000_in_column", "driven-clay",
             [] { write_file("dan/geolvert.txt", "{\n1 146.5\n2 " + std::string(1000, '1') + "\n}\n"); },
             "ERROR: in file dan/geolvert.txt"},

    // Files of binary bytes.
    BadInput{"binary_inpdata", "driven-clay", [] { write_file("dan/inpdata.txt", binary_bytes(4096)); },
             "ERROR: in file dan\\inptdata.txt"},
    BadInput{"binary_geolch1", "driven-clay", [] { write_file("dan/geolch1.txt", binary_bytes(4096)); },
             "ERROR: in file dan/geolch1.txt"},
    BadInput{"binary_column", "driven-clay", [] { write_file("dan/geolvert.txt", binary_bytes(4096)); },
             "ERROR: in file dan/geolvert.txt"},
    BadInput{"binary_tabl2_f", "driven-clay", [] { write_file("tables/tabl2_f.txt", binary_bytes(4096)); },
             "ERROR: in file tables/tabl2_f.txt: token 1 ("},

    // The report cannot be written.
    BadInput{"report_in_missing_directory", "driven-clay",
             [] { set_input_value(5, "nodir/report.txt"); }, "ERROR creating file nodir/report.txt"},

    // Levels of 1000 m and more hold only 0.1 m: an element of 0.05 m would
    // never lower the rounded level, and the walk would not end.
    BadInput{"element_finer_than_the_levels", "driven-clay",
             [] {
                 set_input_value(9, "0.05");
                 set_input_value(10, "1510");
                 set_input_value(11, "1509.7");
                 set_input_value(12, "1523.5");
                 set_input_value(13, "1523.5");
                 write_file("dan/geolvert.txt", "{\n1 1516.5\n2 1512.0\n3 1500.0\n}\n");
             },
             "ERROR: The elementary layer does not lower the level"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
