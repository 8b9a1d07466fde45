/*
 * Checks parse_csv on short byte strings: the fields it yields, the place it records for each
 * field, and the message when it refuses. A result of 0 comes with the rows filled, 1 with a
 * message that starts with the line and character. Those places are what a caller needs to point
 * into the file.
 */
#include <gtest/gtest.h>

#include "site/csv_table.h"

namespace {

using namespace std::string_literals;
using site::csv_row;
using site::parse_csv;

// Drops the places and keeps the texts, so that whole tables compare with plain nested lists.
std::vector<std::vector<std::string>> texts(const std::vector<csv_row>& rows)
{
    std::vector<std::vector<std::string>> out;
    for (const csv_row& r : rows) {
        out.emplace_back();
        for (const site::csv_field& f : r)
            out.back().push_back(f.text);
    }
    return out;
}

struct good_case {
    const char* what;
    std::string bytes;
    std::vector<std::vector<std::string>> rows;
};

TEST(CsvTable, ReadsWhatRfc4180Allows)
{
    const good_case cases[] = {
        {"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF and no last line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte order mark", "\xEF\xBB\xBF" "a\n1\n", {{"a"}, {"1"}}},
        {"quoted comma, quote, line end", "\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\n",
         {{"x,y", "say \"hi\"", "two\nlines"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"empty lines are no records", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        {"UTF-8 letters", "Скв-1,x\n", {{"Скв-1", "x"}}},
    };
    for (const good_case& c : cases) {
        std::vector<csv_row> rows;
        std::string message;
        ASSERT_EQ(parse_csv(c.bytes, rows, message), 0) << c.what << ": " << message;
        EXPECT_EQ(texts(rows), c.rows) << c.what;
    }
}

TEST(CsvTable, FieldsKnowTheirLineAndCharacter)
{
    std::vector<csv_row> rows;
    std::string message;
    ASSERT_EQ(parse_csv("ab,\"c\nd\",é,x\nzz,y\n", rows, message), 0);
    EXPECT_EQ(rows[0][1].line, 1);
    EXPECT_EQ(rows[0][1].character, 4);
    EXPECT_EQ(rows[0][3].line, 2);
    EXPECT_EQ(rows[0][3].character, 6);  // after "d",é, counted in characters
    // The quoted line end counts here too: this is the second record but the third line.
    EXPECT_EQ(rows[1][1].line, 3);
    EXPECT_EQ(rows[1][1].character, 4);
}

struct bad_case {
    const char* what;
    std::string bytes;
    std::string message;
};

TEST(CsvTable, RefusesWithThePlaceNamed)
{
    const bad_case cases[] = {
        {"quote inside a plain field", "a,b\n1,x\"y\n",
         "line 2, character 4: a quote inside a field that does not begin with one"},
        {"text after the closing quote", "\"a\"b,c\n",
         "line 1, character 4: after the closing quote of a field comes a comma or the line end"},
        {"unclosed quote", "a\n\"open,\nmore\n",
         "line 2, character 1: the quoted field is not closed before the end of the file"},
        {"Latin-1 byte", "a\nb\xE9t\n", "line 2, character 2: the byte 0xE9 is not UTF-8 text"},
        {"NUL byte", "a,\0\n"s, "line 1, character 3: the control character 0x00"},
        {"lone carriage return", "a\rb\n", "line 1, character 2: the control character 0x0D"},
    };
    for (const bad_case& c : cases) {
        std::vector<csv_row> rows;
        std::string message;
        EXPECT_EQ(parse_csv(c.bytes, rows, message), 1) << c.what;
        // Only the beginning is compared, so a message may continue after the expected words.
        EXPECT_EQ(message.compare(0, c.message.size(), c.message), 0)
            << c.what << ": " << message;
    }
}

}  // namespace
