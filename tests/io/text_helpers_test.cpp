#include <gtest/gtest.h>

#include <string>

#include "io/numtext.h"
#include "io/utf8_width.h"

namespace {

TEST(NumtextWholeInt, TheWholeTokenAndOnlyANumberWithinInt)
{
    struct {
        std::string token;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-17", true, -17},
        {"+5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"12x", false, 0},
        {"1.5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {std::string("1\0" "2", 3), false, 0},  // a NUL inside must not cut the token
    };
    for (const auto& c : cases) {
        int v = -99;
        EXPECT_EQ(numtext_whole_int(c.token, v), c.ok) << numtext_shown(c.token);
        EXPECT_EQ(v, c.ok ? c.value : -99) << numtext_shown(c.token);
    }
}

TEST(NumtextShown, InvisibleBytesAsHexAndEverythingElseAsItIs)
{
    const struct {
        std::string token;
        std::string shown;
    } cases[] = {
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1B[2J\x7F\x1F ", "\\x1B[2J\\x7F\\x1F "},
        {"Глина 0.5", "Глина 0.5"},
        // The UTF-8 byte-order mark shows as nothing on a terminal.
        {"\xEF\xBB\xBF{", "\\xEF\\xBB\\xBF{"},
        {"1\xEF\xBB\xBF\xEF\xBB\xBF" "2", "1\\xEF\\xBB\\xBF\\xEF\\xBB\\xBF2"},
        {"\x01\xEF\xBB\xBF", "\\x01\\xEF\\xBB\\xBF"},
        // Other sequences that begin so are letters, and a cut mark is no mark.
        {"\xEF\xBC\xA1", "\xEF\xBC\xA1"},
        {"x\xEF\xBB", "x\xEF\xBB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numtext_shown(c.token), c.shown) << c.shown;
    EXPECT_EQ(numtext_hex(0xAB), "AB");
}

TEST(Utf8Width, CharactersNotBytes)
{
    EXPECT_EQ(utf8_width("R·A"), 3u);
    EXPECT_EQ(utf8_width("Σγcf"), 4u);
    EXPECT_EQ(utf8_width("m³"), 2u);
    EXPECT_EQ(utf8_width(""), 0u);
    // A raw byte that is no UTF-8 (the caption's 0xB9) counts by itself, and
    // so does a sequence cut short at the end.
    EXPECT_EQ(utf8_width("\xB9 ИГЭ"), 5u);
    EXPECT_EQ(utf8_width("a\xD0"), 2u);
}

}  // namespace
