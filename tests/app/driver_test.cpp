#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/workdir.h"

namespace {

using namespace testing_support;

const std::string kBanner = "Kestrolan version 4.01 beta\nCompiled on 25.09.2010\n";
const std::string kHelp =
    "Kestrolan v.4.01 beta\n"
    "-c,--calculate\n     Calculate bearing resistance of pile foundation\n"
    "-v,--verbose\n     Be verbose\n"
    "-V,--version\n     Show version of program\n"
    "-h,--help\n     Show short help\n";
const std::string kAbort =
    "No arguments found. Program terminated.Error executing program!\nProgram terminated.\n"
    "\nEnter any number to exit: ";
const std::string kNoInput = "File dan/inpdata.txt not found or directory not created.\n";
// The calculation of the fixture below stops at once: its soil file is missing.
const std::string kCalcOutput = "File dan/geolch1.txt not found or such directory not created.\n";

// A working directory whose input data file reads, but whose calculation fails
// straight away, so that the driver's own order and statuses show.
void make_driver_fixture()
{
    copy_from_repo("dan");
    std::filesystem::remove("dan/geolch1.txt");
}

std::string kUnknown(const std::string& arg)
{
    return "ERROR: Unknown argument '" + arg + "'. The options are -c, -v, -V and -h.\n";
}

struct DriverCase {
    std::vector<std::string> args;
    std::string out;
    int status;
};

class Driver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(Driver, ActionsInFixedOrder)
{
    ScopedWorkDir dir;
    make_driver_fixture();
    const DriverCase& c = GetParam();
    CliResult r = run_cli(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Options, Driver, ::testing::Values(
    DriverCase{{"-V"}, kBanner, 0},
    DriverCase{{"--version"}, kBanner, 0},
    DriverCase{{"-h"}, kHelp, 0},
    DriverCase{{"--help"}, kHelp, 0},
    DriverCase{{"-hV"}, kBanner + kHelp, 0},
    DriverCase{{"-Vh"}, kBanner + kHelp, 0},
    DriverCase{{"-h", "-V"}, kBanner + kHelp, 0},
    DriverCase{{"--help", "--version", "-h"}, kBanner + kHelp, 0},
    // The calculation comes first; a failed calculation makes the status 1.
    DriverCase{{"-Vc"}, kCalcOutput + kBanner, 1},
    DriverCase{{"-h", "--calculate", "-V"}, kCalcOutput + kBanner + kHelp, 1},
    DriverCase{{"-c", "-c"}, kCalcOutput, 1},
    DriverCase{{"-cx"}, kCalcOutput, 1},
    DriverCase{{"-vc"}, kCalcOutput, 1},
    // Beside a known option, unknown arguments and letters are ignored
    // without a word.
    DriverCase{{"-vx"}, "", 0},
    DriverCase{{"-v"}, "", 0},
    DriverCase{{"-Vx", "c"}, kBanner, 0},
    DriverCase{{"--calc", "-h"}, kHelp, 0},
    DriverCase{{"-xq", "--version"}, kBanner, 0},
    // Without one, the first argument is named and the run fails.
    DriverCase{{"-x"}, kUnknown("-x"), 1},
    DriverCase{{"--calc"}, kUnknown("--calc"), 1},
    DriverCase{{"--calc", "-x"}, kUnknown("--calc"), 1},
    DriverCase{{"--"}, kUnknown("--"), 1},
    DriverCase{{"---"}, kUnknown("---"), 1},
    DriverCase{{"-"}, kUnknown("-"), 1},
    DriverCase{{"abc", "-"}, kUnknown("abc"), 1},
    DriverCase{{"-C"}, kUnknown("-C"), 1},
    DriverCase{{"--Calculate"}, kUnknown("--Calculate"), 1},
    DriverCase{{""}, kUnknown(""), 1},
    DriverCase{{"-xq"}, kUnknown("-xq"), 1},
    // Control bytes and a byte-order mark are shown, never sent to the terminal.
    DriverCase{{"-\x01"}, kUnknown("-\\x01"), 1},
    DriverCase{{"\x1b[2J"}, kUnknown("\\x1B[2J"), 1},
    DriverCase{{"\xEF\xBB\xBF-c"}, kUnknown("\\xEF\\xBB\\xBF-c"), 1}));

TEST(DriverAbort, NoArgumentPromptsAndWaitsForOneNumber)
{
    ScopedWorkDir dir;  // no input data file: it is not even opened
    for (const char* input : {"5\n", "", "abc\n", "7 8 9\n"}) {
        CliResult r = run_cli({}, input);
        EXPECT_EQ(r.out, kAbort) << input;
        EXPECT_EQ(r.status, 1);
    }
}

TEST(DriverAbort, UnreadableInputDataEndsEveryInvocation)
{
    ScopedWorkDir dir;
    for (std::vector<std::string> args : {std::vector<std::string>{"-h"}, {"-V"}, {"-c"}, {"abc"}}) {
        CliResult r = run_cli(args);
        EXPECT_EQ(r.out, kNoInput);
        EXPECT_EQ(r.status, 1);
    }
}

}  // namespace
