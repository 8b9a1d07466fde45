/*
 * Checks that single values of an input data file can be found by number, replaced and read back
 * while the bytes around them stay as they were. One sample text with awkward spacing and line
 * ends serves most tests, each building its own input_rewrite from it. The last steps write a
 * changed file and load it through the program's reader, then check how levels are turned into
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/workdir.h"
#include "io/run_records.h"
#include "io/vectors.h"
#include "sweep/input_rewrite.h"

namespace {

using namespace sweep;

using namespace testing_support;

// An input data file with labels, comments, several values on a line, a value
// token with text after its '>', a '<' inside a label, CR LF line ends and tabs.
const char* const kInput =
    "Pile <1> type x<5> not a value\r\n"
    "files\t<dan/geolch1.txt> <dan/geolch2.txt>\r\n"
    "<dan/geolvert.txt>   report: <dan/report.txt>m\r\n"
    "<0.35> <0.35> <0> dz <0.5>\n"
    "upper <140.0>   lower\t<139.70>\n"
    "<150.0> <150.0> <1.0> <1.0> <1.4> <1> <99>\n";

TEST(InputRewrite, FindsTheValuesAsTheReaderCountsThem)
{
    // Values count from 1 across line ends. The <5> in x<5> is skipped because its '<' stands
    // inside a word, so value 2 is the first file name.
    input_rewrite file(kInput);
    const char* expected[] = {"1",   "dan/geolch1.txt", "dan/geolch2.txt", "dan/geolvert.txt",
                              "dan/report.txt", "0.35", "0.35", "0", "0.5", "140.0", "139.70",
                              "150.0", "150.0", "1.0", "1.0", "1.4", "1", "99"};
    for (int n = 1; n <= 18; ++n) {
        std::string v;
        ASSERT_EQ(file.get_value(n, v), 0) << n;
        EXPECT_EQ(v, expected[n - 1]) << n;
    }
    std::string v;
    // Both sides of the range 1 to 18 are refused with 1.
    EXPECT_EQ(file.get_value(19, v), 1);
    EXPECT_EQ(file.get_value(0, v), 1);
}

TEST(InputRewrite, ChangesOnlyTheValueBytes)
{
    input_rewrite file(kInput);
    // 146.25 is one byte longer than 140.0, so value 11 must still be found after the text behind
    // value 10 has moved.
    ASSERT_EQ(file.set_value(10, "146.25"), 0);
    ASSERT_EQ(file.set_value(11, "145.95"), 0);
    ASSERT_EQ(file.set_value(5, "kestrolan-sweep-report.txt"), 0);
    std::string expected = kInput;
    expected.replace(expected.find("140.0"), 5, "146.25");
    expected.replace(expected.find("139.70"), 6, "145.95");
    expected.replace(expected.find("dan/report.txt"), 14, "kestrolan-sweep-report.txt");
    EXPECT_EQ(file.get_text(), expected);
}

TEST(InputRewrite, RefusesAValueThatWouldNotReadBackAsOne)
{
    // An empty value, a blank, either bracket or a line end is refused, and the text stays
    // untouched.
    for (const char* bad : {"", "1 2", "a>b", "<1", "x\ny"}) {
        input_rewrite file(kInput);
        EXPECT_EQ(file.set_value(10, bad), 1) << bad;
        EXPECT_EQ(file.get_text(), kInput) << bad;
    }
    input_rewrite file(kInput);
    EXPECT_EQ(file.set_value(19, "1"), 1);
}

// The short value '<>x>' has its '>' looked for from the second character after
// the '<': its value is ">x", as the reader takes it.
TEST(InputRewrite, TheFirstValueCharacterAlwaysBelongsToTheValue)
{
    input_rewrite file("<>x> <7>");
    std::string v;
    ASSERT_EQ(file.get_value(1, v), 0);
    EXPECT_EQ(v, ">x");
    ASSERT_EQ(file.get_value(2, v), 0);
    EXPECT_EQ(v, "7");
}

// The rewritten file reads, with kestrolan's own reader, as the original with
// the three values changed.
TEST(InputRewrite, KestrolansReaderReadsTheRewrittenLevels)
{
    ScopedWorkDir dir;
    input_rewrite file(kInput);
    ASSERT_EQ(file.set_value(10, level_text(131.3)), 0);
    // The difference of the two old levels is kept: 131.3 - 0.3 comes out a hair off 131 in
    // double, and level_text rounds it to "131".
    ASSERT_EQ(file.set_value(11, level_text(131.3 - (140.0 - 139.7))), 0);
    ASSERT_EQ(file.set_value(5, "out.txt"), 0);
    write_file("dan/inpdata.txt", file.get_text());
    io_testing::RunRecords r;
    {
        // The records in r outlive the reader, so what it stored can be compared after this block.
        vectors reader = r.files();
        CaptureStdout out;
        EXPECT_EQ(reader.set_input_data(), 0) << out.text();
    }
    EXPECT_DOUBLE_EQ(r.pl->get_otm_podoshvi_verh(), 131.3);
    EXPECT_DOUBLE_EQ(r.pl->get_otm_podoshvi_niz(), 131.0);
    EXPECT_EQ(r.md->getr_filename_report(), "out.txt");
    EXPECT_EQ(r.md->getr_filename_geolvert(), "dan/geolvert.txt");
    // Value 16 lies behind the changed ones and must still land in its own field.
    EXPECT_DOUBLE_EQ(r.md->get_gamma_k(), 1.4);
}

TEST(LevelText, PlainDecimalsWithoutTrailingZeros)
{
    // Six decimals are kept at most, then trailing zeros and a bare point go: 1.0000005 gives
    // 1.000001 and 140.0 gives 140. A tiny negative such as -0.0000004 gives 0, without a minus
    // sign.
    struct {
        double x;
        const char* text;
    } cases[] = {
        {146.5, "146.5"},     {140.0, "140"},          {-12.25, "-12.25"},
        {146.5 - 3 * 0.1, "146.2"}, {131.3 - 0.30000000000001137, "131"},
        {0.0000004, "0"},     {-0.0000004, "0"},      {1.0000005, "1.000001"},
        {-0.5, "-0.5"},       {1234.123456, "1234.123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level_text(c.x), c.text) << c.x;
}

}  // namespace
