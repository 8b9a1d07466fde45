/*
 * Checks how read_geolvert turns a text of IGE and bottom-level pairs, grouped by braces, into the
 * layer list of soil_records. A test writes its input under a ScopedWorkDir, calls the reader,
 * then compares the return value, the captured output and the stored layers. Accepted and refused
 * texts run through two parameterised tables; single tests cover the file name, an old list and
 * the lookup by IGE number. The last test calls read_input before the other readers, since
 * read_geolvert opens the file whose name is stored in md.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/run_records.h"
#include "files/vectors.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// The column is read from dan/geolvert.txt unless a test names another file.
struct Records : io_testing::RunRecords {
    // read_input is what stores this name in a full run, so a test that calls read_geolvert alone
    // needs it set here. Assigning it again after construction replaces it.
    Records() { md->getr_filename_geolvert() = "dan/geolvert.txt"; }
};

// A layer as (block, IGE, bottom level).
struct Layer {
    int block;
    int ige;
    double bottom;
    // Bottoms are compared exactly, with no tolerance, so -2 and -2.000001 count as different
    // layers.
    bool operator==(const Layer& o) const
    {
        return block == o.block && ige == o.ige && bottom == o.bottom;
    }
};

// GoogleTest prints the vectors of a failed comparison through this operator, found because it
// shares a namespace with Layer.
std::ostream& operator<<(std::ostream& os, const Layer& l)
{
    return os << "{" << l.block << ", " << l.ige << ", " << l.bottom << "}";
}

std::vector<Layer> layers(const soil_records& soil)
{
    std::vector<Layer> out;
    for (const data_geolvert& g : soil.getr_vec_geolvert())
        out.push_back({g.get_num_tip_str(), g.get_nazv_ige(), g.get_otm_podoshvi_ige()});
    return out;
}

// The name becomes the test's suffix, so it must be unique in its table and hold only letters,
// digits and underscores.
struct ColumnCase {
    const char* name;
    std::string text;
    std::vector<Layer> layers;
};

// Without this, GoogleTest would show a failed parameter as raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class GeolvertColumns : public ::testing::TestWithParam<ColumnCase> {};

// The output is checked as well as the 0, so a case also fails when the reader accepts the text
// but prints something.
TEST_P(GeolvertColumns, PairsAndBlocks)
{
    const ColumnCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/geolvert.txt", c.text);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_geolvert(), 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(layers(r.soil), c.layers);
}

// An opening brace token raises the block number and a closing one does not: "}} 1 10 {{ 2 5 } { 3
// 1 {" gives blocks 0, 1 and 2. A file that ends after an IGE number still adds a layer, with the
// bottom of the layer before it, or 0 if there is none. Numbers are read from the start of a
// token, so IGE "2.9" is 2 and "142,x" is 142. A rise of 0.000005 between bottoms passes. The
// longest token here has 120 zeros and 7 digits, 127 characters.
INSTANTIATE_TEST_SUITE_P(Table, GeolvertColumns, ::testing::Values(
    ColumnCase{"empty_file", "", {}},
    ColumnCase{"braces_only", "{ } }} {\n", {}},
    ColumnCase{"one_block", "{\n3   98.5\n1   95.2\n2   88.0\n}\n", {{1, 3, 98.5}, {1, 1, 95.2}, {1, 2, 88.0}}},
    ColumnCase{"two_blocks_one_column", "{\n1 -4.5\n}\n{\n2 -12.0\n}\n", {{1, 1, -4.5}, {2, 2, -12.0}}},
    ColumnCase{"pair_before_any_block", "1 10 { 2 5 }", {{0, 1, 10.0}, {1, 2, 5.0}}},
    // A token that begins with a brace counts once, however many follow.
    ColumnCase{"braces_need_not_match", "}} 1 10 {{ 2 5 } { 3 1 {", {{0, 1, 10.0}, {1, 2, 5.0}, {2, 3, 1.0}}},
    ColumnCase{"last_ige_keeps_level_before", "{ 1 -3.5 2", {{1, 1, -3.5}, {1, 2, -3.5}}},
    ColumnCase{"only_ige", "7\n", {{0, 7, 0.0}}},
    // A brace between the pairs stays a brace, also after a last IGE number.
    ColumnCase{"last_ige_then_brace", "{ 1 -3.5 } { 2", {{1, 1, -3.5}, {2, 2, -3.5}}},
    ColumnCase{"equal_bottoms", "{ 1 -2 2 -2 3 -2.000001 }", {{1, 1, -2.0}, {1, 2, -2.0}, {1, 3, -2.000001}}},
    ColumnCase{"rise_within_tolerance", "{ 1 -2 2 -1.999995 }", {{1, 1, -2.0}, {1, 2, -1.999995}}},
    ColumnCase{"leading_numbers", "{ 1x 146.5m 2.9 142,x }", {{1, 1, 146.5}, {1, 2, 142.0}}},
    ColumnCase{"crlf_and_tabs", "{\r\n1\t146.5\r\n2\t142\r\n}\r\n", {{1, 1, 146.5}, {1, 2, 142.0}}},
    ColumnCase{"token_of_127", "{ 1 " + std::string(120, '0') + "1234567 }", {{1, 1, 1234567.0}}}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

// Layers read before the bad token stay in the list after a refusal; kept holds these, and is
// empty when the first layer is refused.
struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
    std::vector<Layer> kept;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class GeolvertRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(GeolvertRefusals, FailsWithItsMessage)
{
    const RefusalCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/geolvert.txt", c.text);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_geolvert(), 1);
    EXPECT_EQ(out.text(), c.message);
    EXPECT_EQ(layers(r.soil), c.kept);
}

// No colon at the end, because an overlong token gives this text and a line break alone, with no
// layer or token named.
const std::string kIn = "ERROR: in file dan/geolvert.txt";
const std::string kComma = "has a decimal comma; write a decimal point.\n";
const std::string kNaN = "is not a number.\n";

// Layer numbers in the messages run on through the blocks: "{ 1 146.5 } { 2 150 }" fails at layer
// 2, although that layer is the first of its block. The two tables enclose the limits: a rise of
// 0.00002 is refused where 0.000005 passes, and a token of 128 characters where 127 pass.
INSTANTIATE_TEST_SUITE_P(Table, GeolvertRefusals, ::testing::Values(
    RefusalCase{"bottom_rises", "{ 1 -4.5 2 -45 3 -12 }",
                kIn + ": layer 3 (IGE 3) has its bottom at -12, higher than the bottom of the "
                      "layer above it at -45; list the layers from the top down.\n",
                {{1, 1, -4.5}, {1, 2, -45.0}}},
    RefusalCase{"bottom_rises_across_blocks", "{ 1 146.5 } { 2 150 }",
                kIn + ": layer 2 (IGE 2) has its bottom at 150, higher than the bottom of the "
                      "layer above it at 146.5; list the layers from the top down.\n",
                {{1, 1, 146.5}}},
    RefusalCase{"bottom_rises_just_beyond_tolerance", "{ 1 -2 2 -1.99998 }",
                kIn + ": layer 2 (IGE 2) has its bottom at -1.99998, higher than the bottom of the "
                      "layer above it at -2; list the layers from the top down.\n",
                {{1, 1, -2.0}}},
    // The token after an IGE number is its level, whatever it begins with: a
    // brace or a word there would read as 0.
    RefusalCase{"closing_as_level", "{ 4 }\n", kIn + ": layer 1, bottom level '}' " + kNaN, {}},
    RefusalCase{"closing_as_level_of_second", "{ 1 -5 2 }",
                kIn + ": layer 2, bottom level '}' " + kNaN, {{1, 1, -5.0}}},
    RefusalCase{"opening_as_level", "{ 1 10 2 { 3 5 }",
                kIn + ": layer 2, bottom level '{' " + kNaN, {{1, 1, 10.0}}},
    RefusalCase{"word_level", "{ 1 10 2 five }", kIn + ": layer 2, bottom level 'five' " + kNaN,
                {{1, 1, 10.0}}},
    RefusalCase{"minus_level", "{ 1 10 2 - }", kIn + ": layer 2, bottom level '-' " + kNaN,
                {{1, 1, 10.0}}},
    RefusalCase{"word_ige", "{ clay 10 }", kIn + ": layer 1, IGE number 'clay' " + kNaN, {}},
    // The byte-order mark an editor writes before the brace is shown, not
    // quoted as nothing ('{' would look like the brace that was read).
    RefusalCase{"byte_order_mark_before_brace", "\xEF\xBB\xBF{ 1 -5 }",
                kIn + ": layer 1, IGE number '\\xEF\\xBB\\xBF{' " + kNaN, {}},
    // The last token of the file is an IGE number, and it is a word.
    RefusalCase{"word_ige_last", "{ 1 10 2 5 x", kIn + ": layer 3, IGE number 'x' " + kNaN,
                {{1, 1, 10.0}, {1, 2, 5.0}}},
    RefusalCase{"control_bytes_shown_escaped", "{ 1 10 2 \x7f\x1b }",
                kIn + ": layer 2, bottom level '\\x7F\\x1B' " + kNaN, {{1, 1, 10.0}}},
    RefusalCase{"comma_level", "{ 1 -4.5 2 -12,0 }",
                kIn + ": layer 2, bottom level '-12,0' " + kComma, {{1, 1, -4.5}}},
    RefusalCase{"comma_ige", "{ 1,0 -4.5 }", kIn + ": layer 1, IGE number '1,0' " + kComma, {}},
    RefusalCase{"nan_level", "{ 1 nan }", kIn + ": layer 1, bottom level 'nan' is not a finite number.\n", {}},
    RefusalCase{"inf_level", "{ 1 -4 2 -inf }",
                kIn + ": layer 2, bottom level '-inf' is not a finite number.\n", {{1, 1, -4.0}}},
    RefusalCase{"ige_out_of_range", "{ 99999999999 -4 }",
                kIn + ": layer 1, IGE number '99999999999' is outside the range of an integer.\n", {}},
    RefusalCase{"token_of_128", "{ 1 " + std::string(128, '1') + " }", kIn + "\n", {}},
    RefusalCase{"token_of_1000", std::string(1000, 'x'), kIn + "\n", {}}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The old entry with IGE 9 must survive, so the list may not be cleared before the file has been
// opened.
TEST(Geolvert, MissingFileNamesItAndLeavesTheList)
{
    ScopedWorkDir dir;
    Records r;
    r.md->getr_filename_geolvert() = "dan/column.txt";
    data_geolvert old;
    old.set_nazv_ige(9);
    r.soil.getr_vec_geolvert().push_back(old);
    CaptureStdout out;
    EXPECT_EQ(r.read_geolvert(), 1);
    EXPECT_EQ(out.text(), "File dan/column.txt not found or such directory not created.\n");
    ASSERT_EQ(r.soil.getr_vec_geolvert().size(), 1u);
    EXPECT_EQ(r.soil.getr_vec_geolvert()[0].get_nazv_ige(), 9);
}

// The default entry pushed first must be gone after the read: a successful read replaces the list
// and does not append to it.
TEST(Geolvert, ReadsTheFileTheInputDataNamesAndReplacesTheList)
{
    ScopedWorkDir dir;
    Records r;
    r.md->getr_filename_geolvert() = "site/col.txt";
    r.soil.getr_vec_geolvert().push_back(data_geolvert());
    write_file("site/col.txt", "{ 2 -1 }");
    CaptureStdout out;
    EXPECT_EQ(r.read_geolvert(), 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(layers(r.soil), (std::vector<Layer>{{1, 2, -1.0}}));
}

TEST(Geolvert, LayersOfOneIgeFindTheSameCharacteristics)
{
    ScopedWorkDir dir;
    write_file("dan/geolch1.txt", "{\n1 19 21 22 0.3 0.7 1 0 7 n\n2 19 30 1 0 0.5 1 0 3 n\n}\n");
    write_file("dan/geolvert.txt", "{ 1 -2 2 -5 1 -9 }");
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_geolchar(), 0);
    ASSERT_EQ(r.read_geolvert(), 0);
    const std::vector<data_geolvert>& col = r.soil.getr_vec_geolvert();
    ASSERT_EQ(col.size(), 3u);
    EXPECT_EQ(r.soil.find_geolchar(col[0].get_nazv_ige()), r.soil.find_geolchar(col[2].get_nazv_ige()));
    // Two failed lookups would both give null and compare equal, so the line above proves nothing
    // without this check.
    EXPECT_NE(r.soil.find_geolchar(col[0].get_nazv_ige()), nullptr);
}

// The shipped example working directory reads without a word.
TEST(RootExample, ReadsAllThreeFiles)
{
    ScopedWorkDir dir;
    copy_from_repo("dan");
    Records r;
    CaptureStdout out;
    // Stores the file names in md, replacing the one the Records constructor set, so it has to run
    // before read_geolvert.
    ASSERT_EQ(r.read_input(), 0);
    ASSERT_EQ(r.read_geolchar(), 0);
    ASSERT_EQ(r.read_geolvert(), 0);
    EXPECT_EQ(out.text(), "");
    // The loop below would pass on an empty layer list, hence the checks that both lists hold
    // something.
    EXPECT_FALSE(r.soil.getr_vec_geolchar().empty());
    EXPECT_FALSE(r.soil.getr_vec_geolvert().empty());
    for (const data_geolvert& layer : r.soil.getr_vec_geolvert())
        EXPECT_NE(r.soil.find_geolchar(layer.get_nazv_ige()), nullptr) << layer.get_nazv_ige();
}

}  // namespace
