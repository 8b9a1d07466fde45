// Table 1 under the tip of a driven pile: the checks before the lookup, the
// table files, the depth and liquidity-index brackets, dense sand and the cap.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "tip/lob_r_fixture.h"

namespace {

using lob_r_testing::LobRTest;
using lob_r_testing::TipRun;
using lob_r_testing::name_part;
using testing_support::read_file;
using testing_support::write_file;

const char* const kDeepNoteStart = "Глубина заложения нижнего конца сваи превышает 35 м.";
const char* const kNoLoad =
    "WARNING: When calculating pile bottom bearing resistance\n"
    "Molding index (IL) in bottom IGE (in which pile tip situated)\n"
    "is larger than 0.6. Such soil hasn't bearing resistance in pile bottom.\n"
    "That is why, Lob_R = 0.0\n";
const char* const kNoSuchSoil = "ERROR: There are no such soil type.\n";
const char* const kBadIL = "IL > 0.6 or lower than 0.0!\n";
const char* const kShortVerbose = "Pile length must be higher than 3 meters!\n";
const char* const kShort = "ERROR: Pile is lower than 3 meters!\n";

int deep_notes(const std::vector<std::string>& fragments)
{
    int n = 0;
    for (const std::string& f : fragments)
        if (f.rfind(kDeepNoteStart, 0) == 0)
            ++n;
    return n;
}

// Depth brackets on gravelly sand (column 0: 7500, 8300, 8800, 9700, 10500,
// 11700, 12600, 13400, 14200, 15000 at 3, 4, 5, 7, 10, 15, 20, 25, 30, 35 m).
struct BracketCase {
    double depth;
    int printflag;
    int status;
    double r;
    const char* console;
    int notes;
};

void PrintTo(const BracketCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "depth " << c.depth << ", printflag " << c.printflag;
}

class LobRBracket : public LobRTest, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(LobRBracket, ResistanceByDepth)
{
    const BracketCase& c = GetParam();
    md.set_printflag(c.printflag);
    one_soil(0, 0);
    TipRun r = run(-c.depth);
    EXPECT_EQ(r.get_r, c.status);
    EXPECT_EQ(r.console, c.console);
    if (c.status == 0) {
        EXPECT_NEAR(res.get_r(), c.r, 1e-9);
        EXPECT_NEAR(res.get_ra(), c.r * 0.09, 1e-9);
    } else {
        EXPECT_DOUBLE_EQ(res.get_r(), -123);
    }
    EXPECT_EQ(deep_notes(r.fragments), c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, LobRBracket,
    ::testing::Values(
        // Shortest tips: 3.00001 is refused when the report is on, 3 when it is off.
        BracketCase{3.000005, 1, 1, 0, kShortVerbose, 0},
        BracketCase{3.00001, 1, 1, 0, kShortVerbose, 0},
        BracketCase{3.000005, 0, 0, 7500 + 800 * 0.000005, "", 0},
        BracketCase{3, 0, 1, 0, kShort, 0},
        BracketCase{2.5, 1, 1, 0, kShortVerbose, 0},
        BracketCase{2.5, 0, 1, 0, kShort, 0},
        // A tip at or above the ground the depth counts from.
        BracketCase{0, 0, 1, 0, kShort, 0},
        BracketCase{-1, 0, 1, 0, kShort, 0},
        BracketCase{0, 1, 1, 0, kShortVerbose, 0},
        // Upper bounds belong to their bracket.
        BracketCase{4, 1, 0, 8300, "", 0},
        BracketCase{4.5, 1, 0, 8550, "", 0},
        BracketCase{5, 1, 0, 8800, "", 0},
        BracketCase{12.5, 1, 0, 11100, "", 0},
        BracketCase{32, 1, 0, 14200 + 800 * 2.0 / 5.0, "", 0},
        BracketCase{35, 1, 0, 15000, "", 0},
        // Deeper than 35 m: the 35 m value, noted in the report when it is on.
        BracketCase{35.5, 1, 0, 15000, "", 1},
        BracketCase{40, 1, 0, 15000, "", 1},
        BracketCase{40, 0, 0, 15000, "", 0}),
    [](const ::testing::TestParamInfo<BracketCase>& i) {
        return "depth" + name_part(i.param.depth) + "_printflag" +
               std::to_string(i.param.printflag);
    });

// Silty clay (kind 7): over the liquidity index within a row, then over depth.
// Row of 10 m: 10500, 7300, 5000, 3500, 2400, 1500, 900 at IL 0 .. 0.6.
struct ClayCase {
    double IL;
    int plotn_peska;
    double depth;
    int status;
    double r;
};

void PrintTo(const ClayCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "IL " << c.IL << ", density " << c.plotn_peska << ", depth " << c.depth;
}

class LobRClay : public LobRTest, public ::testing::WithParamInterface<ClayCase> {};

TEST_P(LobRClay, ResistanceByLiquidityIndex)
{
    const ClayCase& c = GetParam();
    one_soil(7, c.IL, c.plotn_peska);
    TipRun r = run(-c.depth);
    EXPECT_EQ(r.get_r, c.status);
    if (c.status == 0) {
        EXPECT_EQ(r.console, "");
        EXPECT_NEAR(res.get_r(), c.r, 1e-9);
    } else {
        EXPECT_EQ(r.console, kNoLoad);
        EXPECT_DOUBLE_EQ(res.get_r(), -123);
        EXPECT_EQ(r.get_r_a, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    IL, LobRClay,
    ::testing::Values(ClayCase{0, 0, 10, 0, 10500},
                      ClayCase{0.05, 0, 10, 0, 8900},
                      ClayCase{0.1, 0, 10, 0, 7300},
                      ClayCase{0.15, 0, 10, 0, 6150},
                      ClayCase{0.5, 0, 10, 0, 1500},
                      ClayCase{0.59999, 0, 10, 0, 1500 - 600 * 0.9999},
                      // Between two depths and two columns: rows 10 and 15 m, IL 0.3 and 0.4:
                      // (3500 + 2400) / 2 = 2950 and (4000 + 2900) / 2 = 3450, then halfway.
                      ClayCase{0.35, 0, 12.5, 0, 3200},
                      // Dense sand factor is for sands only.
                      ClayCase{0, 1, 10, 0, 10500},
                      ClayCase{0.6, 0, 10, 2, 0},
                      ClayCase{0.61, 0, 10, 2, 0},
                      ClayCase{1.2, 0, 40, 2, 0}),
    [](const ::testing::TestParamInfo<ClayCase>& i) {
        return "IL" + name_part(i.param.IL) + "_density" + std::to_string(i.param.plotn_peska) +
               "_depth" + name_part(i.param.depth);
    });

// Sands by kind, dense sand (code 1 only) and the 20000 kPa cap.
// Row of 10 m: 10500, 7700, -, 4000, 2600, 1500, - for kinds 0 .. 6.
struct SandCase {
    int kind;
    int plotn_peska;
    double IL;
    double depth;
    int status;
    double r;
};

void PrintTo(const SandCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "kind " << c.kind << ", density " << c.plotn_peska << ", IL " << c.IL << ", depth " << c.depth;
}

class LobRSand : public LobRTest, public ::testing::WithParamInterface<SandCase> {};

TEST_P(LobRSand, ResistanceByKind)
{
    const SandCase& c = GetParam();
    one_soil(c.kind, c.IL, c.plotn_peska);
    TipRun r = run(-c.depth);
    EXPECT_EQ(r.get_r, c.status);
    if (c.status == 0)
        EXPECT_NEAR(res.get_r(), c.r, 1e-9);
    else
        EXPECT_EQ(r.console, kNoLoad);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LobRSand,
    ::testing::Values(SandCase{0, 0, 0, 10, 0, 10500}, SandCase{1, 0, 0, 10, 0, 7700},
                      SandCase{3, 0, 0, 10, 0, 4000}, SandCase{4, 0, 0, 10, 0, 2600},
                      SandCase{5, 0, 0, 10, 0, 1500},
                      SandCase{4, 1, 0, 10, 0, 2600 * 1.6}, SandCase{5, 1, 0, 10, 0, 1500 * 1.6},
                      SandCase{4, 1, 0, 8.5, 0, (2400 + 200 * 0.5) * 1.6},
                      SandCase{0, 2, 0, 10, 0, 10500},           // only code 1 is dense
                      SandCase{0, 1, 0, 15, 0, 11700 * 1.6},     // 18720, under the cap
                      SandCase{0, 1, 0, 20, 0, 20000},           // 20160 capped
                      SandCase{0, 1, 0, 40, 0, 20000},           // 24000 capped
                      SandCase{3, 0, 0.59999, 10, 0, 4000},      // a sand's IL only bounds
                      SandCase{3, 0, 0.6, 10, 2, 0}),
    [](const ::testing::TestParamInfo<SandCase>& i) {
        return "kind" + std::to_string(i.param.kind) + "_density" +
               std::to_string(i.param.plotn_peska) + "_IL" + name_part(i.param.IL) + "_depth" +
               name_part(i.param.depth);
    });

// The checks before the lookup, in their order.
struct RefusalCase {
    int kind;
    double IL;
    int status;
    const char* console;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << std::setprecision(10) << "kind " << c.kind << ", IL " << c.IL;
}

class LobRRefusal : public LobRTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LobRRefusal, MessageAndStatus)
{
    const RefusalCase& c = GetParam();
    one_soil(c.kind, c.IL);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, c.status);
    EXPECT_EQ(r.console, c.console);
    EXPECT_DOUBLE_EQ(res.get_r(), -123);
    EXPECT_EQ(r.fragments.size(), 17u);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LobRRefusal,
    ::testing::Values(RefusalCase{2, 0, 1, kNoSuchSoil}, RefusalCase{6, 0, 1, kNoSuchSoil},
                      RefusalCase{8, 0, 1, kNoSuchSoil}, RefusalCase{-1, 0, 1, kNoSuchSoil},
                      RefusalCase{0, -0.01, 1, kBadIL}, RefusalCase{7, -0.01, 1, kBadIL},
                      RefusalCase{0, std::numeric_limits<double>::quiet_NaN(), 1, kBadIL},
                      RefusalCase{8, -1, 1, kNoSuchSoil},  // the kind before the IL range
                      RefusalCase{8, 0.7, 2, kNoLoad}),    // a soft soil before the kind
    [](const ::testing::TestParamInfo<RefusalCase>& i) {
        return "kind" + name_part(i.param.kind) + "_IL" + name_part(i.param.IL);
    });

// Both table files must be there whatever the soil.
struct MissingTableCase {
    const char* removed;
    int kind;
};

void PrintTo(const MissingTableCase& c, std::ostream* os)
{
    *os << c.removed << ", kind " << c.kind;
}

class LobRMissingTable : public LobRTest, public ::testing::WithParamInterface<MissingTableCase> {};

TEST_P(LobRMissingTable, CantOpen)
{
    const MissingTableCase& c = GetParam();
    std::filesystem::remove(c.removed);
    one_soil(c.kind, 0.1);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console, std::string("Can't open file ") + c.removed + "\n");
    EXPECT_DOUBLE_EQ(res.get_r(), -123);
}

INSTANTIATE_TEST_SUITE_P(Files, LobRMissingTable,
                         ::testing::Values(MissingTableCase{"tables/tabl1svp.txt", 0},
                                           MissingTableCase{"tables/tabl1svp.txt", 7},
                                           MissingTableCase{"tables/tabl1svg.txt", 0},
                                           MissingTableCase{"tables/tabl1svg.txt", 7}),
                         [](const ::testing::TestParamInfo<MissingTableCase>& i) {
                             return std::filesystem::path(i.param.removed).stem().string() +
                                    "_kind" + std::to_string(i.param.kind);
                         });

// A table file that does not hold 70 integers. Each case rewrites one file
// from the shipped one: its tokens, with one changed, cut or added.
struct BadTableCase {
    const char* name;
    const char* path;
    int kind;
    int cut_to;               // keep this many tokens; -1 all
    int replace_at;           // token to replace; -1 none
    std::string replacement;  // its new text, or appended after the last when replace_at is -1
    int status;
};

void PrintTo(const BadTableCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::string> tokens_of(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> t;
    std::string s;
    while (in >> s)
        t.push_back(s);
    return t;
}

class LobRBadTable : public LobRTest, public ::testing::WithParamInterface<BadTableCase> {};

TEST_P(LobRBadTable, ReadsSeventyIntegers)
{
    const BadTableCase& c = GetParam();
    std::vector<std::string> t = tokens_of(read_file(c.path));
    ASSERT_EQ(t.size(), 70u);
    if (c.cut_to >= 0)
        t.resize(static_cast<size_t>(c.cut_to));
    if (c.replace_at >= 0)
        t[static_cast<size_t>(c.replace_at)] = c.replacement;
    else if (!c.replacement.empty())
        t.push_back(c.replacement);
    std::string text;
    for (size_t i = 0; i < t.size(); ++i)
        text += t[i] + (i % 7 == 6 ? "\n" : " ");
    write_file(c.path, text);

    one_soil(c.kind, 0);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, c.status);
    if (c.status == 1) {
        const std::string start = std::string("ERROR: in file ") + c.path;
        EXPECT_EQ(r.console.rfind(start, 0), 0u) << r.console;
        EXPECT_EQ(r.console.back(), '\n');
        EXPECT_DOUBLE_EQ(res.get_r(), -123);
    } else {
        EXPECT_EQ(r.console, "");
        EXPECT_DOUBLE_EQ(res.get_r(), 10500);  // row 4, column 0 of either table
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, LobRBadTable,
    ::testing::Values(
        BadTableCase{"SandShort", "tables/tabl1svp.txt", 0, 69, -1, "", 1},
        BadTableCase{"SandEmpty", "tables/tabl1svp.txt", 0, 0, -1, "", 1},
        BadTableCase{"SandDecimalPoint", "tables/tabl1svp.txt", 0, -1, 0, "7500.5", 1},
        BadTableCase{"SandWord", "tables/tabl1svp.txt", 0, -1, 10, "abc", 1},
        BadTableCase{"SandTrailingLetter", "tables/tabl1svp.txt", 0, -1, 69, "1400x", 1},
        // A NUL byte ends the C string inside the token: the token is still
        // not a number.
        BadTableCase{"SandNulInANumber", "tables/tabl1svp.txt", 0, -1, 0, std::string("7500\0x", 6), 1},
        BadTableCase{"ClayNulAtTheEndOfANumber", "tables/tabl1svg.txt", 7, -1, 28,
                     std::string("10500\0", 6), 1},
        // A resistance is never negative.
        BadTableCase{"SandNegative", "tables/tabl1svp.txt", 0, -1, 28, "-10500", 1},
        BadTableCase{"ClayNegativeUnused", "tables/tabl1svg.txt", 7, -1, 69, "-1", 1},
        BadTableCase{"SandTooLarge", "tables/tabl1svp.txt", 0, -1, 5, "99999999999", 1},
        BadTableCase{"SandExtraAfterTable", "tables/tabl1svp.txt", 0, -1, -1, "notes", 0},
        BadTableCase{"ClayShort", "tables/tabl1svg.txt", 7, 35, -1, "", 1},
        BadTableCase{"ClayComma", "tables/tabl1svg.txt", 7, -1, 28, "10500,0", 1},
        // Only the soil's own table is read.
        BadTableCase{"ClayFileEmptySandTip", "tables/tabl1svg.txt", 0, 0, -1, "", 0},
        BadTableCase{"SandFileEmptyClayTip", "tables/tabl1svp.txt", 7, 0, -1, "", 0}),
    [](const ::testing::TestParamInfo<BadTableCase>& i) { return std::string(i.param.name); });

TEST_F(LobRTest, NegativeTableValueIsRefusedByItsPlace)
{
    std::string t = read_file("tables/tabl1svp.txt");
    t.replace(t.find("10500"), 5, "-10500");
    write_file("tables/tabl1svp.txt", t);
    one_soil(0, 0);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console,
              "ERROR: in file tables/tabl1svp.txt: value 29 of the 70 (-10500) is negative; a "
              "design resistance is never negative.\n");
}

// The refused token is shown with its control bytes as \xNN.
TEST_F(LobRTest, NulByteInANumberIsRefusedWithTheTokenShown)
{
    std::string t = read_file("tables/tabl1svg.txt");
    t.insert(t.find(' '), std::string("\0x", 2));
    write_file("tables/tabl1svg.txt", t);
    one_soil(7, 0);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 1);
    EXPECT_EQ(r.console,
              "ERROR: in file tables/tabl1svg.txt: value 1 of the 70 ('" +
                  t.substr(0, t.find(' ')).replace(t.find('\0'), 1, "\\x00") +
                  "') is not an integer.\n");
}

TEST_F(LobRTest, CapAppliesToSiltyClayToo)
{
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += "30000 ";
    write_file("tables/tabl1svg.txt", text);
    one_soil(7, 0.2);
    TipRun r = run(-10);
    EXPECT_EQ(r.get_r, 0);
    EXPECT_DOUBLE_EQ(res.get_r(), 20000);
    EXPECT_NEAR(res.get_ra(), 1800, 1e-9);
}

// Within a calculation run each table is read by the first tip level that
// needs it and kept for the others; a calculator on its own reads its file.
// Between the two levels both files are removed.
struct HeldTableCase {
    const char* name;
    int kind;
    int hold;
    int second_status;
    const char* second_console;
};

void PrintTo(const HeldTableCase& c, std::ostream* os)
{
    *os << c.name;
}

class LobRHeldTables : public LobRTest, public ::testing::WithParamInterface<HeldTableCase> {};

TEST_P(LobRHeldTables, SecondLevelTakesTheHeldTable)
{
    const HeldTableCase& c = GetParam();
    tables.set_in_run(c.hold != 0);
    one_soil(c.kind, 0);
    TipRun first = run(-10);
    ASSERT_EQ(first.get_r, 0) << first.console;
    std::filesystem::remove("tables/tabl1svp.txt");
    std::filesystem::remove("tables/tabl1svg.txt");
    res.set_r(-123);
    TipRun second = run(-10);
    EXPECT_EQ(second.get_r, c.second_status);
    EXPECT_EQ(second.console, c.second_console);
    EXPECT_DOUBLE_EQ(res.get_r(), c.second_status == 0 ? 10500 : -123);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LobRHeldTables,
    ::testing::Values(HeldTableCase{"SandInARun", 0, 1, 0, ""},
                      HeldTableCase{"ClayInARun", 7, 1, 0, ""},
                      HeldTableCase{"SandOutsideARun", 0, 0, 1,
                                    "Can't open file tables/tabl1svp.txt\n"},
                      HeldTableCase{"ClayOutsideARun", 7, 0, 1,
                                    "Can't open file tables/tabl1svp.txt\n"}),
    [](const ::testing::TestParamInfo<HeldTableCase>& i) { return std::string(i.param.name); });

const char* const kSandTableShort =
    "ERROR: in file tables/tabl1svp.txt: only 3 of the 70 integers of the table (10 depths by 7 "
    "columns).\n";

// A table that fails to read fails every level that takes it with the same
// message; the next run reads the file again and, with the file mended,
// calculates.
TEST_F(LobRTest, FailedReadSaysSoAtEveryLevel)
{
    tables.set_in_run(true);
    const std::string shipped = read_file("tables/tabl1svp.txt");
    write_file("tables/tabl1svp.txt", "1 2 3\n");
    one_soil(0, 0);
    TipRun first = run(-10);
    TipRun again = run(-10.2);
    EXPECT_EQ(first.get_r, 1);
    EXPECT_EQ(first.console, kSandTableShort);
    EXPECT_EQ(again.get_r, 1);
    EXPECT_EQ(again.console, kSandTableShort);
    write_file("tables/tabl1svp.txt", shipped);
    tables.set_in_run(true);
    TipRun mended = run(-10);
    EXPECT_EQ(mended.get_r, 0) << mended.console;
    EXPECT_DOUBLE_EQ(res.get_r(), 10500);
}

// A point across two soils: the clay table is read, and found spoilt, only by
// the level in the clay, after the sand table has been held.
TEST_F(LobRTest, EachTableIsReadByTheFirstLevelThatNeedsIt)
{
    tables.set_in_run(true);
    soil(1, 0, 0);
    soil(2, 7, 0);
    add_layer(1, -10.2);
    add_layer(2, -100);
    write_file("tables/tabl1svg.txt", "");
    TipRun sand = run(-10);
    EXPECT_EQ(sand.get_r, 0) << sand.console;
    EXPECT_EQ(sand.console, "");
    TipRun clay = run(-10.5);
    EXPECT_EQ(clay.get_r, 1);
    EXPECT_EQ(clay.console,
              "ERROR: in file tables/tabl1svg.txt: only 0 of the 70 integers of the table (10 "
              "depths by 7 columns).\n");
}

}  // namespace
