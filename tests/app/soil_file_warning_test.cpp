/*
 * Checks when the calculation warns that the soil file named in its input is not the one it reads.
 * The parameterized test gives single names to the warning function and compares all it writes.
 * The other two set value 2 of a copied example and run the program, one to show that the warning
 * comes before otherwise equal output, one that -V prints none.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "app/soil_file_warning.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

const std::string kWarningHead = "WARNING: The soil characteristics file named in dan/inpdata.txt (";
const std::string kWarningTail = ") is not read; the calculation reads dan/geolch1.txt.\n";

struct SoilNameCase {
    std::string named;
    bool warns;
};

// GoogleTest finds this by its name and argument type, and shows the file name in place of the
// struct's raw bytes.
void PrintTo(const SoilNameCase& c, std::ostream* os)
{
    *os << "'" << c.named << "'";
}

class SoilFileName : public ::testing::TestWithParam<SoilNameCase> {};

TEST_P(SoilFileName, WarnsExactlyWhenAnotherFileIsNamed)
{
    const SoilNameCase& c = GetParam();
    std::ostringstream out;
    warn_unread_soil_file(c.named, out);
    EXPECT_EQ(out.str(), c.warns ? kWarningHead + c.named + kWarningTail : "");
}

INSTANTIATE_TEST_SUITE_P(Names, SoilFileName, ::testing::Values(
    SoilNameCase{"dan/geolch1.txt", false},
    SoilNameCase{"dan\\geolch1.txt", false},
    SoilNameCase{"./dan/geolch1.txt", false},
    SoilNameCase{".\\dan\\geolch1.txt", false},
    SoilNameCase{"././dan/geolch1.txt", false},
    // Anything else is another file, shown as written.
    SoilNameCase{"dan/mysoil.txt", true},
    SoilNameCase{"geolch1.txt", true},
    SoilNameCase{"dan/geolch1.txt.bak", true},
    SoilNameCase{"DAN/GEOLCH1.TXT", true},
    SoilNameCase{"/home/site/dan/geolch1.txt", true},
    SoilNameCase{"../dan/geolch1.txt", true},
    SoilNameCase{"dan/./geolch1.txt", true},
    SoilNameCase{"C:\\site\\dan\\geolch1.txt", true}));

// The root example with value 2 changed to name_in_input.
void make_root_example(const std::string& name_in_input)
{
    copy_from_repo("dan");
    // With the copied report gone, a report read after the run can only be the run's own.
    std::filesystem::remove("dan/report.txt");
    copy_tables();
    std::string input = read_file("dan/inpdata.txt");
    const std::string shipped = "<dan/geolch1.txt>";
    size_t at = input.find(shipped);
    // Without this check a missing name would make replace throw.
    ASSERT_NE(at, std::string::npos);
    input.replace(at, shipped.size(), "<" + name_in_input + ">");
    write_file("dan/inpdata.txt", input);
}

TEST(SoilFileWarning, StandsFirstAndChangesNothingElse)
{
    // Declared outside the block, because the first working directory ends with the block and the
    // results are compared after it.
    CliResult plain;
    std::string plain_report;
    {
        ScopedWorkDir dir;
        make_root_example("dan/geolch1.txt");
        plain = run_cli({"-c"});
        plain_report = read_file("dan/report.txt");
    }
    ScopedWorkDir dir;
    make_root_example("dan\\mysoil.txt");
    CliResult warned = run_cli({"-c"});
    EXPECT_EQ(warned.out, kWarningHead + "dan\\mysoil.txt" + kWarningTail + plain.out);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(plain.status, 0);
    // Equal reports show that the other name brought the warning and left the results alone.
    EXPECT_EQ(read_file("dan/report.txt"), plain_report);
    EXPECT_NE(plain.out.find("Calculating complete successfully"), std::string::npos);
    EXPECT_EQ(plain.out.find("WARNING"), std::string::npos);
}

TEST(SoilFileWarning, ComesOnlyWithTheCalculation)
{
    ScopedWorkDir dir;
    make_root_example("dan/mysoil.txt");
    CliResult r = run_cli({"-V"});
    EXPECT_EQ(r.out, "Kestrolan version 4.01 beta\nCompiled on 25.09.2010\n");
}

}  // namespace
