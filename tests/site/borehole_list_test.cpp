/*
 * Feeds borehole lists as text to parse_borehole_list and checks the entries it fills in, or the
 * message it gives when it refuses. The call returns 0 with the list filled or 1 with a message
 * that begins with the file name passed in, followed by the line and column where these are known.
 * The column files named in the rows are not created here, so parsing must not depend on their
 * existence.
 */
#include <gtest/gtest.h>

#include "site/borehole_list.h"

namespace {

using site::borehole_entry;
using site::parse_borehole_list;

// All six columns in the order the refusal messages count them: mouth_level is column 3 and y
// column 6. A row under it needs five commas even when the optional values are empty.
const std::string kHeader = "name,column,mouth_level,ground_at_pile_head,x,y\n";

TEST(BoreholeList, ReadsEveryValueOfARow)
{
    std::vector<borehole_entry> list;
    std::string message;
    // The second row has a blank inside a quoted name, which must stay, and blanks around plain
    // fields, which must go. Its last three fields are empty.
    ASSERT_EQ(parse_borehole_list(kHeader + "BH-1,boreholes/bh1.txt,150.20,149.50,12.0,40.5\n"
                                            "\"BH 2\", b2.txt , 149.85 ,,,\n",
                                  "boreholes.csv", list, message),
              0)
        << message;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "BH-1");
    EXPECT_EQ(list[0].column, "boreholes/bh1.txt");
    // The text is kept beside the number because 150.20 as a double no longer tells how many
    // decimals were written.
    EXPECT_EQ(list[0].mouth_text, "150.20");
    EXPECT_EQ(list[0].mouth_level, 150.20);
    EXPECT_TRUE(list[0].has_head);
    EXPECT_EQ(list[0].head_text, "149.50");
    EXPECT_TRUE(list[0].has_plan);
    EXPECT_EQ(list[0].x, 12.0);
    EXPECT_EQ(list[0].y, 40.5);
    EXPECT_EQ(list[1].name, "BH 2");
    EXPECT_EQ(list[1].column, "b2.txt");
    EXPECT_EQ(list[1].mouth_text, "149.85");
    // An empty field means not given, rather than a level or coordinate of 0.
    EXPECT_FALSE(list[1].has_head);
    EXPECT_FALSE(list[1].has_plan);
    EXPECT_EQ(list[1].line, 3);
}

TEST(BoreholeList, TakesTheColumnsInAnyOrderAndTheOptionalOnesMayBeMissing)
{
    std::vector<borehole_entry> list;
    std::string message;
    // Values are found by the header's names, not by position, and the \r of a CRLF line end must
    // not cling to the last name or value.
    ASSERT_EQ(parse_borehole_list("mouth_level,name,column\r\n151,A,a.txt\r\n", "l.csv", list,
                                  message),
              0)
        << message;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "A");
    EXPECT_EQ(list[0].mouth_level, 151.0);
    EXPECT_FALSE(list[0].has_head);
    EXPECT_FALSE(list[0].has_plan);
}

// One list to be refused; message is the beginning of the expected text, not necessarily all of
// it.
struct refusal {
    const char* what;
    std::string bytes;
    std::string message;
};

// The cases go from the header to the rows. Where a fault spans two places, the message names a
// definite one: x without y points at the empty y, column 6, and a repeated name at its later line
// with the first one added. A line end inside a name is printed as \x0A, which keeps the message
// on one line. The decimal comma has to be quoted, or it would split the field and give a row of
// the wrong length.
TEST(BoreholeList, RefusesWithTheLineAndColumnNamed)
{
    const refusal cases[] = {
        {"empty file", "", "b.csv: the file is empty"},
        {"only a header", kHeader, "b.csv: no borehole (only the header row)"},
        {"unknown column", "name,column,mouth,x\n",
         "b.csv, line 1, column 3: the header names an unknown column 'mouth'"},
        {"column twice", "name,column,mouth_level,name\n",
         "b.csv, line 1, column 4: the header names the column name twice"},
        {"required column missing", "name,column,x,y\n",
         "b.csv, line 1: the header has no column mouth_level"},
        {"only x", "name,column,mouth_level,x\n",
         "b.csv, line 1: the header names only one of the columns x and y"},
        {"short row", kHeader + "A,a.txt,150\n", "b.csv, line 2: 3 fields where the header has 6"},
        {"no name", kHeader + ",a.txt,150,,,\n",
         "b.csv, line 2, column 1 (name): the borehole has no name"},
        {"name with a slash", kHeader + "a/b,a.txt,150,,,\n",
         "b.csv, line 2, column 1 (name): 'a/b' cannot name a directory"},
        {"name over two lines", kHeader + "\"a\nb\",a.txt,150,,,\n",
         "b.csv, line 2, column 1 (name): 'a\\x0Ab' cannot name a directory"},
        {"name '..'", kHeader + "..,a.txt,150,,,\n",
         "b.csv, line 2, column 1 (name): '..' cannot name a directory"},
        {"duplicate name", kHeader + "A,a.txt,150,,,\nB,b.txt,150,,,\nA,c.txt,150,,,\n",
         "b.csv, line 4, column 1 (name): the borehole A is listed twice (first on line 2)"},
        {"no column file", kHeader + "A,,150,,,\n",
         "b.csv, line 2, column 2 (column): the borehole A names no column file"},
        {"column file with a blank", kHeader + "A,my column.txt,150,,,\n",
         "b.csv, line 2, column 2 (column): 'my column.txt' cannot stand in an input data file"},
        {"decimal comma", kHeader + "A,a.txt,\"150,2\",,,\n",
         "b.csv, line 2, column 3 (mouth_level): '150,2' is not a number"},
        {"mouth level missing", kHeader + "A,a.txt,,,,\n",
         "b.csv, line 2, column 3 (mouth_level): the value is missing (the natural ground level, m)"},
        {"level a word", kHeader + "A,a.txt,150,high,,\n",
         "b.csv, line 2, column 4 (ground_at_pile_head): 'high' is not a number"},
        {"level not finite", kHeader + "A,a.txt,nan,,,\n",
         "b.csv, line 2, column 3 (mouth_level): 'nan' is not a number"},
        {"x without y", kHeader + "A,a.txt,150,,12,\n",
         "b.csv, line 2, column 6 (y): x is given without y or y without x"},
        {"y a word", kHeader + "A,a.txt,150,,12,north\n",
         "b.csv, line 2, column 6 (y): 'north' is not a number"},
        {"row with a bad quote on line 3", kHeader + "A,a.txt,150,,,\nB,\"b.txt\"x,150,,,\n",
         "b.csv, line 3, character 10: after the closing quote"},
        {"not UTF-8", kHeader + "Bohrung-\xFC,a.txt,150,,,\n",
         "b.csv, line 2, character 9: the byte 0xFC is not UTF-8 text"},
    };
    for (const refusal& c : cases) {
        std::vector<borehole_entry> list;
        std::string message;
        EXPECT_EQ(parse_borehole_list(c.bytes, "b.csv", list, message), 1) << c.what;
        // Comparing only the first c.message.size() characters lets the message go on with advice
        // that the cases do not fix.
        EXPECT_EQ(message.compare(0, c.message.size(), c.message), 0)
            << c.what << ":\n  " << message;
    }
}

}  // namespace
