/*
 * Checks the opening stages of the side calculation, from the constructor's block of text to the
 * head of the side table, and the rule that closes the list. A test sets levels and dz or rewrites
 * the friction table file, calls run(), then reads the return value, the console and the fragments
 * in bok(). In these tests -1 means the constructor failed, 1 a later failure and 0 success. The
 * failures also pin the order of the stages: perimeter, text block, presence of the table file,
 * rounding of the levels, length and dz limits, table head, and only then the table's numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "side/side_fixture.h"
#include "support/side_table_head.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

using namespace side_testing;
using testing_support::kSideTableCaptions;

// Empty pieces between separators are kept, but a separator at the very end adds no empty last
// piece: "a\n\nb\n" gives "a", "", "b", and an empty string gives no pieces. The line counts below
// rely on this.
std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// A column that lets every pile of these tests calculate.
class BokfSetup : public SideTest {
protected:
    BokfSetup()
    {
        Soil s;
        add_soil(s);
        // A single layer down to -50 m lies below the deepest tip used here (-37 m), so a test
        // fails or passes by its own settings and not for want of soil.
        add_layer(1, -50.0);
    }
};

const std::string kStars(79, '*');
// The distance itself comes in the next fragment. For a cut or fill of 3 m and more this text
// shares a fragment with the heading before it; below 3 m it is a fragment of its own.
const std::string kDistance =
    "Расстояние от пяты сваи до отметки, от которой определяются глубины заложения i-х слоев, м: ";

TEST_F(BokfSetup, ParametersBlockShowsTheLevelsAsReadAndThePerimeter)
{
    levels(0.123456, 1.5, -9.87654, -10.0);
    md.set_dz(0.5);
    ASSERT_EQ(run(), 0) << console;
    const std::vector<std::string> b = fragment_texts(bok());
    // Twelve fragments end with the perimeter, and at least three more follow for the cut or fill.
    ASSERT_GE(b.size(), 15u);
    std::string params;
    for (size_t i = 0; i < 12; ++i)
        params += b[i];
    EXPECT_EQ(params, kStars + "\n"
                      "*Определение несущей способности грунтов основания по боковой поверхности сваи*\n" +
                      kStars + "\n"
                      "\n"
                      "Параметры расчета:\n"
                      "Отметка природной поверхности грунта, м:   1.500"
                      "\nВерхняя отметка острия сваи, м:  -9.877"
                      "\nНижняя отметка острия сваи, м: -10.000"
                      "\nОтметка грунта у головы сваи, м:   0.123"
                      "\n Величина элементарного слоя dz, м:   0.500"
                      "\nПериметр сваи, м:   1.200\n");
    // The framed title is 79 characters wide.
    std::vector<std::string> lines = split(k(b[0]), '\n');
    // Sizes are taken after k(), where one character is one byte; otherwise a Cyrillic letter
    // could count more than once and size() would not be the printed width.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 79u);
    EXPECT_EQ(lines[1].size(), 79u);
    EXPECT_EQ(lines[2].size(), 79u);
    // The levels are written back rounded to five digits before the checks.
    EXPECT_DOUBLE_EQ(pl.get_otm_y_golovi_svai(), 0.12346);
    // Five significant digits, not five decimals: -9.87654 becomes -9.8765, while 0.123456 above
    // keeps five decimals as 0.12346.
    EXPECT_DOUBLE_EQ(pl.get_otm_podoshvi_verh(), -9.8765);
    EXPECT_DOUBLE_EQ(pl.get_otm_prirodnaya(), 1.5);
}

struct Planning {
    // Becomes the suffix of the gtest name, so it has to be unique in its suite and hold only
    // letters and digits.
    const char* name;
    double golovi, prirodnaya;
    std::vector<std::string> text;  // fragments after the perimeter
    double first_level;              // bottom of the first element (dz 1)
    double first_z;                  // its calculated depth
};

class BokfPlanning : public BokfSetup, public ::testing::WithParamInterface<Planning> {};

// The calculated depth is that of the element's middle. For Cut4 the first element runs from 0 to
// -1 and depths count from +3, so z = 3 + 0.5 = 3.5 and the tip at -10 gives the distance 13. For
// Fill299 the walk starts at -2.99, so the first bottom is -3.99, z is 0.5 and the distance 7.01.
TEST_P(BokfPlanning, ClassifiesTheCutOrFillAndStartsTheWalkAccordingly)
{
    const Planning& c = GetParam();
    levels(c.golovi, c.prirodnaya, -10.0, -10.0);
    ASSERT_EQ(run(), 0) << console;
    // Checked first because the loop indexes the fragments that follow the twelve of the
    // parameters block.
    ASSERT_GE(bok().size(), 12 + c.text.size());
    for (size_t i = 0; i < c.text.size(); ++i)
        EXPECT_EQ(fragment_text(bok(), 12 + i), c.text[i]) << i;
    std::vector<Row> r = rows();
    ASSERT_FALSE(r.empty());
    EXPECT_DOUBLE_EQ(r[0].level(), c.first_level);
    EXPECT_DOUBLE_EQ(r[0].z(), c.first_z);
}

// The 3 m bound is taken from both sides: exactly 3 m goes with the larger cuts and fills, though
// their heading reads "more than 3 m", and 2.99 m with the smaller ones.
INSTANTIATE_TEST_SUITE_P(
    Bokf, BokfPlanning,
    ::testing::Values(
        // Exactly 3 m of cut: depths from 3 m above the head.
        Planning{"Cut3", 0, 3.0, {"Срезка грунта более 3 м.\n" + kDistance, " 13.000\n"}, -1.0, 3.5},
        Planning{"Cut4", 0, 4.0, {"Срезка грунта более 3 м.\n" + kDistance, " 13.000\n"}, -1.0, 3.5},
        // Exactly 3 m of fill: the walk starts 3 m below the fill surface.
        Planning{"Fill3", 0, -3.0, {"Подсыпка грунта более 3 м.\n" + kDistance, "  7.000\n"}, -4.0, 0.5},
        Planning{"Level", 0, 0, {"Подсыпка или срезка меньше 3 метров.\n", kDistance, " 10.000\n"}, -1.0,
                 0.5},
        // A cut under 3 m: from the head, depths from the natural surface.
        Planning{"Cut299", 0, 2.99, {"Подсыпка или срезка меньше 3 метров.\n", kDistance, " 12.990\n"},
                 -1.0, 3.49},
        // A fill under 3 m: from the natural surface, the distance from it too.
        Planning{"Fill299", 0, -2.99, {"Подсыпка или срезка меньше 3 метров.\n", kDistance, "  7.010\n"},
                 -3.99, 0.5}),
    [](const ::testing::TestParamInfo<Planning>& info) { return std::string(info.param.name); });

// With both sides zero and a negative diameter no usable perimeter results. The empty list shows
// that the perimeter is settled before the first fragment is written.
TEST_F(BokfSetup, PerimeterThatCannotBeComputedFailsTheConstructorBeforeAnyText)
{
    pl.set_razmer1(0);
    pl.set_razmer2(0);
    pl.set_diameter(-0.4);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(ctor_result, 1);
    EXPECT_EQ(console, "ERROR (EXCEPTION)");
    EXPECT_TRUE(bok().empty());

    // The reason for the failure is printed only in verbose mode; the closing "ERROR (EXCEPTION)"
    // comes either way.
    md.set_verbose(1);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(console, "ERROR: In perimeter value! (Bok_f constructor).\nERROR (EXCEPTION)");
    EXPECT_TRUE(bok().empty());
}

TEST_F(BokfSetup, ConstructorOverwritesTheCallersResult)
{
    // Starts at a value other than the expected 0, so a constructor that left it alone would be
    // noticed.
    int flag = -1;
    std::ostringstream out;
    // The declaration order matters: objects are destroyed in reverse, so the tables outlive what
    // is built from them, and that in turn outlives the calculator.
    const code_tables tables;
    run_tables taken(tables);
    Bok_f side(md, pl, vc.getr_soil(), vc.getr_text(), vc.getr_series(), res, flag, out,
               taken);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(side.get_nes_spos_snip(), 0);
    EXPECT_EQ(side.get_nes_spos_kylon(), 0);
}

// A NaN makes every ordering comparison false and could slip through a plain range comparison, so
// the refusal has its own message, and the -1 places it in the constructor.
TEST_F(BokfSetup, LevelThatIsNotANumberFailsTheConstructor)
{
    pl.set_otm_prirodnaya(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(console, "ERROR: A pile level is not a number.\nERROR (EXCEPTION)");
}

struct Opening {
    const char* name;
    double golovi, verh, niz, dz;
    int result;
    std::string console;
};

class BokfOpening : public BokfSetup, public ::testing::WithParamInterface<Opening> {};

const std::string kTooShort = "Pile length must be longer than 3 meters!\nERROR (EXCEPTION)";
const std::string kBadDz =
    "Thickness of i-layer must be bigger than CD_MIN_THICKNESS and not bigger than "
    "CD_MAX_THICKNESS meters!\nERROR (EXCEPTION)";

TEST_P(BokfOpening, LengthAndElementThickness)
{
    const Opening& c = GetParam();
    // The natural level equals the head level, so no cut or fill affects the outcome and only
    // length and dz decide it.
    levels(c.golovi, c.golovi, c.verh, c.niz);
    md.set_dz(c.dz);
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(console, c.console);
    if (c.result != 0) {
        // Only the constructor's block: the side table head is not reached.
        EXPECT_EQ(bok().size(), after_ctor);
        EXPECT_EQ(header_index(), -1);
    }
}

// The length must exceed 3 m: 0.5 + 2.5 fails and 0.50001 + 2.5 passes, so the levels are rounded
// but their difference is not cut to 3.0000. For dz the lower bound 0.01 is excluded and the upper
// bound 2 included.
INSTANTIATE_TEST_SUITE_P(
    Bokf, BokfOpening,
    ::testing::Values(Opening{"Length3", 0.5, -2.5, -2.5, 1.0, 1, kTooShort},
                      Opening{"Length300001", 0.50001, -2.5, -2.5, 1.0, 0, ""},
                      // 3.000004 m as given is 3.0 m at five digits, and fails.
                      Opening{"LengthRoundedFirst", 3.000004, 0, 0, 1.0, 1, kTooShort},
                      Opening{"Dz001", 0, -5.0, -5.0, 0.01, 1, kBadDz},
                      Opening{"Dz0011", 0, -5.0, -5.0, 0.011, 0, ""},
                      Opening{"Dz2", 0, -5.0, -5.0, 2.0, 0, ""},
                      Opening{"Dz2001", 0, -5.0, -5.0, 2.001, 1, kBadDz},
                      Opening{"DzNegative", 0, -5.0, -5.0, -1.0, 1, kBadDz},
                      Opening{"DzNotANumber", 0, -5.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              1, kBadDz}),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

const std::string kDepthText =
    "Глубина заложения нижнего конца сваи превышает CD_MAX_DEPTH м.\n"
    "Расчет выходит за пределы, предусмотренные СНиП. Нормативные сопротивления грунтов основания\n"
    "для грунтов, расположенных на отметках ниже 35 м от острия сваи принимаются равными\n"
    "максимальным расчетным сопротивлениям предусмотренных СНиП (на глубине равной 35 м).\n";

TEST_F(BokfSetup, DepthBeyondThirtyFiveMetresIsNotedAndTheCalculationGoesOn)
{
    // 0.99999 + 34 = 34.99999 m stays just under the limit, so no note is written. The next run
    // has exactly 35 m, which already brings it.
    levels(0.99999, 0.99999, -34.0, -34.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(fragment_text(bok(), after_ctor).substr(0, 2), "\n\n");  // the table head follows at once

    // The indexes count from the front of the list, so it is emptied before each further run.
    bok().clear();
    levels(1.0, 1.0, -34.0, -34.0);
    ASSERT_EQ(run(), 0) << console;
    EXPECT_EQ(fragment_text(bok(), after_ctor), kDepthText);
    // The note takes one fragment and pushes the table head one place on.
    EXPECT_EQ(header_index(), static_cast<int>(after_ctor) + 1);

    // Below 35 m the deepest row of the table holds.
    bok().clear();
    levels(0, 0, -37.0, -37.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 37u);
    const Row& last = r.back();
    // The last of the 37 one-metre elements runs from 36 to 37 m, so its middle is at 36.5 m.
    EXPECT_DOUBLE_EQ(last.z(), 36.5);
    EXPECT_DOUBLE_EQ(last.at(6), 70);
    EXPECT_DOUBLE_EQ(last.at(7), 70);
    EXPECT_DOUBLE_EQ(last.at(8), 70);
}

// The file's absence is reported with 1, not -1: the constructor has finished and its text block
// is in the list.
TEST_F(BokfSetup, MissingFrictionTableFailsBeforeAnyCheck)
{
    std::filesystem::remove("tables/tabl2_f.txt");
    levels(0, 0, -2.0, -2.0);  // too short too, but the table comes first
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console,
              "File tables/tabl2_f.txt not found or directory not created.\nERROR (EXCEPTION)");
    EXPECT_EQ(bok().size(), after_ctor);
    // Nothing rounded yet.
    levels(0.123456, 0, -9.0, -9.0);
    run();
    // On a run that gets further the same level is written back as 0.12346, so the unchanged value
    // shows that the failure came before the rounding.
    EXPECT_DOUBLE_EQ(pl.get_otm_y_golovi_svai(), 0.123456);
}

struct BadTable {
    const char* name;
    std::string content;
    std::string message;
};

class Tabl2FFile : public BokfSetup, public ::testing::WithParamInterface<BadTable> {};

// Only the presence of the file is checked early; its numbers are read once the head has been
// written. That is why the head is the last fragment here, while a missing file leaves none.
TEST_P(Tabl2FFile, ThatIsShortOrMalformedFailsAfterTheTableHead)
{
    write_file("tables/tabl2_f.txt", GetParam().content);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(console, GetParam().message + "\nERROR (EXCEPTION)");
    // The head is in the report, no row is.
    EXPECT_EQ(header_index(), static_cast<int>(bok().size()) - 1);
}

// Gives 0, 1, 2 and so on, nine to a line like the table's rows. Every number is followed by a
// space or newline, so text appended after it starts a new token.
std::string numbers(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += std::to_string(i) + (i % 9 == 8 ? "\n" : " ");
    return s;
}

// The Decimal, Word, Negative and TooBig contents hold 126 entries each, so the count is right and
// only the bad entry can fail. Its position follows from what precedes it: 100 numbers before
// "abc" make it number 101.
INSTANTIATE_TEST_SUITE_P(
    Bokf, Tabl2FFile,
    ::testing::Values(
        BadTable{"Empty", "", "ERROR: in file tables/tabl2_f.txt: fewer than 126 integers (14 rows of 9)."},
        BadTable{"Short", numbers(125),
                 "ERROR: in file tables/tabl2_f.txt: fewer than 126 integers (14 rows of 9)."},
        BadTable{"Decimal", "1 2 3.5 " + numbers(123),
                 "ERROR: in file tables/tabl2_f.txt: number 3 is not an integer."},
        BadTable{"Word", numbers(100) + " abc " + numbers(25),
                 "ERROR: in file tables/tabl2_f.txt: number 101 is not an integer."},
        BadTable{"Negative", numbers(60) + " -5 " + numbers(65),
                 "ERROR: in file tables/tabl2_f.txt: number 61 (-5) is negative; a side friction "
                 "is never negative."},
        BadTable{"TooBig", "99999999999 " + numbers(125),
                 "ERROR: in file tables/tabl2_f.txt: number 1 is not an integer."},
        BadTable{"Binary", std::string("\x01\xff\xfe 7", 5) + numbers(125),
                 "ERROR: in file tables/tabl2_f.txt: number 1 is not an integer."}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST_F(BokfSetup, FrictionTableLayoutDoesNotMatterAndTrailingTextIsNotRead)
{
    std::string shipped = read_file("tables/tabl2_f.txt");
    std::string one_line;
    for (char ch : shipped)
        one_line += ch == '\n' ? '\t' : ch;
    // The tail would be refused as "not an integer" if it were read, so success shows that reading
    // stops after the 126th number.
    write_file("tables/tabl2_f.txt", one_line + " what follows is not read: 1.5 x");
    levels(0, 0, -5.0, -5.0);
    ASSERT_EQ(run(), 0) << console;
    std::vector<Row> r = rows();
    ASSERT_EQ(r.size(), 5u);
    // The first element's middle is at 0.5 m, above the table's first depth of 1 m, and takes the
    // value for 1 m.
    EXPECT_DOUBLE_EQ(r[0].at(7), 23);  // IL 0.3: column 1 at 1 m
}

// --- The head of the side table ---

TEST_F(BokfSetup, SideTableHeadHasNineCaptionLinesOfTwentyTwoSevenCharacterCells)
{
    ASSERT_EQ(run(), 0) << console;
    int h = header_index();
    ASSERT_GE(h, 0);
    // In the report's single-byte encoding every character is one byte.
    std::string head = k(fragment_text(bok(), h));
    std::vector<std::string> lines = split(head, '\n');
    // Two empty lines, the title, a rule, nine caption lines and a second rule make 14.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(28, ' ') +
                            k("Таблица расчета несущей способности грунтов основания по боковой "
                              "поверхности сваи"));
    EXPECT_EQ(lines[3], std::string(175, '-'));
    EXPECT_EQ(lines[13], std::string(175, '-'));
    // Needs its own check, since split() gives the same lines with or without a final newline.
    EXPECT_EQ(head.back(), '\n');
    for (int line = 0; line < 9; ++line) {
        SCOPED_TRACE("caption line " + std::to_string(line + 1));
        const std::string& text = lines[4 + line];
        // 22 cells of 7 characters and 21 tabs make 154 + 21 = 175, the length of the rules.
        EXPECT_EQ(text.size(), 22u * 7 + 21);
        std::vector<std::string> cells = split(text, '\t');
        ASSERT_EQ(cells.size(), 22u);
        for (size_t col = 0; col < 22; ++col) {
            const std::vector<std::string>& captions = kSideTableCaptions[col];
            // A column with fewer than nine caption lines is filled up with blank cells, so each
            // line still has 22.
            std::string expected = line < static_cast<int>(captions.size()) ? captions[line] : "";
            expected = k(expected);
            // Padded after k(), so that the 7 counts characters of the report and not bytes of the
            // source text.
            expected.resize(7, ' ');
            EXPECT_EQ(cells[col], expected) << "column " << col + 1;
        }
    }
    // The numero sign is the raw byte 0xB9, in the report as in the list.
    EXPECT_EQ(lines[4].substr(0, 5), "\xB9 " + k("ИГЭ"));
    EXPECT_NE(fragment_text(bok(), h).find("\xB9 ИГЭ  \t"), std::string::npos);
}

TEST_F(BokfSetup, ClosingRuleEndsTheSideList)
{
    ASSERT_EQ(run(), 0) << console;
    // As long as the rules in the table head, and the last fragment of a run that succeeds.
    EXPECT_EQ(fragment_texts(bok()).back(), std::string(175, '-') + "\n");
}

}  // namespace
