#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "files/table_values.h"
#include "side/tabl2_f.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// The table from the bytes of a table file, as the code tables take it:
// 0 taken, 1 refused (the message on the console).
int read_tabl2(tabl2_f& table, std::istream& in)
{
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<double> cells;
    const int status = read_table_values(code_table::tabl2_f, bytes.str(), cells, std::cout);
    if (status == 0)
        table.set_values(cells);
    return status;
}

// The shipped table, read once.
class Tabl2F : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ifstream in(repo_path("tables/tabl2_f.txt"));
        ASSERT_EQ(read_tabl2(table, in), 0);
    }
    static tabl2_f table;
};
tabl2_f Tabl2F::table;

tabl2_f::soil soil_of(int kind, double IL = 0, int dense = 0, int f_given = 0, double f = 0)
{
    tabl2_f::soil s;
    s.vid_grynta = kind;
    s.IL = IL;
    s.plotn_peska = dense;
    s.f_given = f_given;
    s.f = f;
    return s;
}

TEST_F(Tabl2F, ShippedTableHoldsTheCodeValues)
{
    EXPECT_EQ(table.value(0, 0), 0);
    EXPECT_EQ(table.value(1, 0), 35);
    EXPECT_EQ(table.value(1, 8), 2);
    EXPECT_EQ(table.value(13, 0), 100);
    EXPECT_EQ(table.value(13, 8), 7);
}

struct Depth {
    double z;
    double fmin, fmax, f;
};

class Tabl2FDepth : public Tabl2F, public ::testing::WithParamInterface<Depth> {};

// Medium sand, column 0: rows at 0, 1, 2, ... 6, 8, 10, 15, ... 35 m.
TEST_P(Tabl2FDepth, RowsEncloseTheDepthLeftOpenRightClosed)
{
    const Depth& c = GetParam();
    tabl2_f::friction fr;
    ASSERT_EQ(table.evaluate(c.z, c.z, 2.0, soil_of(3), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmin, c.fmin);
    EXPECT_DOUBLE_EQ(fr.fmax, c.fmax);
    EXPECT_DOUBLE_EQ(fr.f, c.f);
    EXPECT_DOUBLE_EQ(fr.fh, c.f * 2.0);
}

INSTANTIATE_TEST_SUITE_P(Bokf, Tabl2FDepth,
                         ::testing::Values(Depth{0.5, 0, 35, 17.5},   // halfway from the surface
                                           Depth{1.0, 0, 35, 35},     // exactly the 1 m row
                                           Depth{1.5, 35, 42, 38.5},
                                           Depth{7.0, 58, 62, 60},    // 6 to 8 m
                                           Depth{8.0, 58, 62, 62},
                                           Depth{12.5, 65, 72, 68.5},  // 10 to 15 m
                                           Depth{35.0, 93, 100, 100},
                                           Depth{35.2, 100, 100, 100},  // beyond the table
                                           Depth{60.0, 100, 100, 100}));

TEST_F(Tabl2F, InterpolationUsesTheDepthBeforeItsRoundingAndTheBracketAfterIt)
{
    tabl2_f::friction fr;
    // 1.0000004 rounds to 1.0: rows 0 and 1, the value a hair above 35.
    ASSERT_EQ(table.evaluate(1.0, 1.0000004, 1.0, soil_of(3), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmin, 0);
    EXPECT_DOUBLE_EQ(fr.fmax, 35);
    EXPECT_DOUBLE_EQ(fr.f, 35 * 1.0000004);
}

struct Clay {
    double IL;
    double fmin, fmax;  // at 4 and 5 m
};

class Tabl2FClay : public Tabl2F, public ::testing::WithParamInterface<Clay> {};

TEST_P(Tabl2FClay, ColumnsEncloseTheLiquidityIndex)
{
    const Clay& c = GetParam();
    tabl2_f::friction fr;
    ASSERT_EQ(table.evaluate(4.5, 4.5, 1.0, soil_of(7, c.IL), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmin, c.fmin);
    EXPECT_DOUBLE_EQ(fr.fmax, c.fmax);
    EXPECT_DOUBLE_EQ(fr.f, (c.fmin + c.fmax) / 2);
}

// Rows at 4 m: 53 38 27 22 16 9 8 7 5; at 5 m: 56 40 29 24 17 10 8 7 6.
INSTANTIATE_TEST_SUITE_P(Bokf, Tabl2FClay,
                         ::testing::Values(Clay{-0.3, 53, 56},  // firmer than the table: column 0
                                           Clay{0.0, 53, 56},
                                           Clay{0.2, 53, 56},
                                           Clay{0.25, 45.5, 48},  // halfway between columns 0 and 1
                                           Clay{0.6, 16, 17},     // column 4 exactly
                                           Clay{0.65, 12.5, 13.5},
                                           Clay{1.0, 5, 6}));     // column 8 exactly

TEST_F(Tabl2F, InterpolatedClayValuesKeepFiveDigits)
{
    tabl2_f::friction fr;
    // IL 0.2333333: 35 - 12/3 at 1 m, to five digits.
    ASSERT_EQ(table.evaluate(1.0, 1.0, 1.0, soil_of(7, 0.2333333), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmax, 31.0);
    ASSERT_EQ(table.evaluate(1.0, 1.0, 1.0, soil_of(7, 0.21111), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmax, 33.667);
}

TEST_F(Tabl2F, SandKindsTakeTheirColumnWhateverTheLiquidityIndex)
{
    struct {
        int kind;
        double f;
    } cases[] = {{0, 35}, {1, 35}, {3, 35}, {4, 23}, {5, 15}};
    for (const auto& c : cases) {
        tabl2_f::friction fr;
        ASSERT_EQ(table.evaluate(1.0, 1.0, 1.0, soil_of(c.kind, 0.9), fr), tabl2_f::found) << c.kind;
        EXPECT_DOUBLE_EQ(fr.f, c.f) << c.kind;
    }
}

TEST_F(Tabl2F, DenseSandRaisesFhButNotF)
{
    tabl2_f::friction fr;
    ASSERT_EQ(table.evaluate(1.0, 1.0, 0.5, soil_of(4, 0, 1), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.f, 23);
    EXPECT_DOUBLE_EQ(fr.fh, 23 * 0.5 * 1.3);
    // A dense silty clay gets no factor.
    ASSERT_EQ(table.evaluate(1.0, 1.0, 0.5, soil_of(7, 0.3, 1), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fh, 23 * 0.5);
}

TEST_F(Tabl2F, GivenFReplacesFhAndTheTableFStaysShown)
{
    tabl2_f::friction fr;
    ASSERT_EQ(table.evaluate(1.0, 1.0, 0.5, soil_of(4, 0, 1, 1, 40), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.f, 23);
    EXPECT_DOUBLE_EQ(fr.fh, 20);  // no dense-sand factor on a given f
}

TEST_F(Tabl2F, SoilWithoutAColumnNeedsAGivenF)
{
    for (int kind : {2, 6, 8, -1, 100}) {
        tabl2_f::friction fr;
        EXPECT_EQ(table.evaluate(3.0, 3.0, 1.0, soil_of(kind), fr), tabl2_f::no_soil_column) << kind;
        ASSERT_EQ(table.evaluate(3.0, 3.0, 0.5, soil_of(kind, 0, 1, 1, 12), fr), tabl2_f::found)
            << kind;
        EXPECT_EQ(fr.fmin, 0);
        EXPECT_EQ(fr.fmax, 0);
        EXPECT_EQ(fr.f, 0);
        EXPECT_DOUBLE_EQ(fr.fh, 6);
    }
}

TEST_F(Tabl2F, SiltyClaySofterThanTheTableNeedsAGivenF)
{
    tabl2_f::friction fr;
    EXPECT_EQ(table.evaluate(3.0, 3.0, 1.0, soil_of(7, 1.00001), fr), tabl2_f::il_beyond_table);
    EXPECT_EQ(table.evaluate(3.0, 3.0, 1.0, soil_of(7, 1.5), fr), tabl2_f::il_beyond_table);
    ASSERT_EQ(table.evaluate(3.0, 3.0, 2.0, soil_of(7, 1.5, 0, 1, 4), fr), tabl2_f::found);
    EXPECT_EQ(fr.f, 0);
    EXPECT_DOUBLE_EQ(fr.fh, 8);
}

// A table of 0 everywhere but the values given for row 1 (depth 1 m).
std::string table_with_row_1(const std::string& row_1)
{
    std::string zeros = "0 0 0 0 0 0 0 0 0\n";
    std::string text = zeros + row_1 + "\n";
    for (int r = 2; r < tabl2_f::kRows; ++r)
        text += zeros;
    return text;
}

// A friction is never negative: such a table value is refused when read, by
// its place in the file, whatever its size.
TEST(Tabl2FRead, NegativeValueIsRefusedByItsPlace)
{
    struct {
        std::string row_1;
        std::string message;
    } cases[] = {
        {"35 -1 0 0 0 0 0 0 0",
         "ERROR: in file tables/tabl2_f.txt: number 11 (-1) is negative; a side friction is never "
         "negative.\n"},
        {"0 -2147483620 38 0 0 0 0 0 0",
         "ERROR: in file tables/tabl2_f.txt: number 11 (-2147483620) is negative; a side friction "
         "is never negative.\n"},
        {"0 0 0 0 0 0 0 0 -2147483648",
         "ERROR: in file tables/tabl2_f.txt: number 18 (-2147483648) is negative; a side friction "
         "is never negative.\n"},
    };
    for (const auto& c : cases) {
        tabl2_f t;
        std::istringstream in(table_with_row_1(c.row_1));
        CaptureStdout out;
        EXPECT_EQ(read_tabl2(t, in), 1) << c.row_1;
        EXPECT_EQ(out.text(), c.message);
    }
    // 0 and the largest int are friction values like any other.
    tabl2_f t;
    std::istringstream in(table_with_row_1("0 2147483647 0 0 0 0 0 0 2147483647"));
    CaptureStdout out;
    EXPECT_EQ(read_tabl2(t, in), 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(t.value(1, 1), 2147483647);
}

// The clay interpolation between two columns works in double: table values
// as far apart as an int allows give the value halfway, to five digits.
TEST(Tabl2FRead, ClayInterpolationBetweenTheEndsOfIntIsExact)
{
    tabl2_f t;
    std::istringstream in(table_with_row_1("2147483647 0 0 0 0 0 0 0 2147483647"));
    ASSERT_EQ(read_tabl2(t, in), 0);
    tabl2_f::friction fr;
    // IL 0.25: halfway between the columns of 0.2 and 0.3 at 1 m.
    ASSERT_EQ(t.evaluate(1.0, 1.0, 1.0, soil_of(7, 0.25), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmax, 1073700000.0);
    // IL 0.95: halfway between 0 and the largest int in the last two columns.
    ASSERT_EQ(t.evaluate(1.0, 1.0, 1.0, soil_of(7, 0.95), fr), tabl2_f::found);
    EXPECT_DOUBLE_EQ(fr.fmax, 1073700000.0);
}

}  // namespace
