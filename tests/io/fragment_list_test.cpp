/*
 * Checks that fragment_list keeps each appended text or formatted number as its own fragment,
 * readable singly, in sequence or joined. Each test builds lists and compares them with strings
 * made separately. Byte reads give KOI8-R, so Cyrillic expectations there are converted; text
 * reads give the program's own text back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "io/fragment_list.h"
#include "io/koi8r.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

TEST(FragmentList, TextsAreHeldAsKoi8rAndReadBackAsTheyWereAppended)
{
    fragment_list list;
    list.push_back("Таблица расчета\n");
    list.push_back("\xB9 ИГЭ");  // the raw numero byte of the side table's caption
    list.push_back("gamma_k = ");
    list.append(fragment_format("%7.3lf"), 1.4);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(fragment_bytes(list, 0), koi8r("Таблица расчета\n"));
    EXPECT_EQ(fragment_bytes(list, 1), "\xB9 \xE9\xE7\xFC");
    EXPECT_EQ(fragment_bytes(list, 3), "  1.400");
    EXPECT_EQ(fragment_text(list, 0), "Таблица расчета\n");
    EXPECT_EQ(fragment_text(list, 1), "\xB9 ИГЭ");
    EXPECT_EQ(fragment_texts(list).back(), "  1.400");
    // Joining adds no separator. Converting the whole text at once gives the same bytes, since
    // koi8r() works character by character.
    EXPECT_EQ(list.bytes(), koi8r("Таблица расчета\n\xB9 ИГЭgamma_k =   1.400"));
    EXPECT_EQ(fragment_texts(list), (std::vector<std::string>{"Таблица расчета\n", "\xB9 ИГЭ",
                                                      "gamma_k = ", "  1.400"}));
}

// Fragment lengths around the one-byte length and the stride of the kept
// offsets, in several orders: every fragment comes back whole, by index, in
// order and in the joined bytes.
TEST(FragmentList, FragmentsOfEveryLengthComeBackWhole)
{
    const std::vector<size_t> lengths = {0, 1, 254, 255, 256, 7, 70000, 3, 510, 0, 255, 17};
    for (size_t rotation = 0; rotation < lengths.size(); ++rotation) {
        fragment_list list;
        std::vector<std::string> expected;
        std::string joined;
        for (size_t k = 0; k < 60; ++k) {
            // Rotation moves each length to other places in the list: rotation 2 starts it with
            // 254, 255, 256. The 60 fragments go through the 12 lengths five times.
            size_t n = lengths[(k + rotation) % lengths.size()];
            // Neighbours get different letters, so a fragment read from a shifted offset differs
            // even when its length is right.
            std::string text(n, static_cast<char>('a' + k % 26));
            list.push_back(text);
            expected.push_back(text);
            joined += text;
        }
        ASSERT_EQ(list.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(fragment_bytes(list, i), expected[i]) << "rotation " << rotation << ", fragment " << i;
        size_t i = 0;
        for (const std::string& text : fragment_texts(list))
            ASSERT_EQ(text, expected[i++]) << "rotation " << rotation;
        EXPECT_EQ(i, expected.size());
        EXPECT_EQ(list.bytes(), joined);
    }
}

TEST(FragmentList, ManyNumbersGrowTheBufferWithoutLosingOne)
{
    const fragment_format cell("%10.3lf\t");
    fragment_list list;
    std::string joined;
    for (int i = 0; i < 100000; ++i) {
        list.append(cell, i * 0.25);
        char buf[32];
        // Multiples of 0.25 print exactly at three decimals, and the largest, 24999.75, fits ten
        // columns: each cell is 11 bytes with its tab, 1,100,000 in all.
        int n = std::snprintf(buf, sizeof buf, "%10.3lf\t", i * 0.25);
        joined.append(buf, static_cast<size_t>(n));
    }
    ASSERT_EQ(list.size(), 100000u);
    EXPECT_EQ(list.bytes(), joined);
    EXPECT_EQ(fragment_bytes(list, 99999), " 24999.750\t");
    EXPECT_EQ(fragment_text(list, 12345), "  3086.250\t");
}

TEST(FragmentList, ClearCopyMoveAndAssign)
{
    fragment_list list = {"one\n", "два\n"};
    fragment_list copy(list);
    // The copy must own its bytes: clearing and refilling the source may not change it.
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.bytes(), "");
    list.push_back("three\n");
    EXPECT_EQ(fragment_texts(list), std::vector<std::string>{"three\n"});
    EXPECT_EQ(fragment_texts(copy), (std::vector<std::string>{"one\n", "два\n"}));

    fragment_list moved(std::move(copy));
    EXPECT_EQ(moved.bytes(), koi8r("one\nдва\n"));
    // Assigning to the moved-from list must make it usable again, and replacing moved afterwards
    // must leave it alone.
    copy = moved;
    moved = {"x"};
    EXPECT_EQ(fragment_texts(moved), std::vector<std::string>{"x"});
    EXPECT_EQ(copy.bytes(), koi8r("one\nдва\n"));
    // Through the reference the list is assigned to itself, which must keep both fragments.
    const fragment_list& same = copy;
    copy = same;
    EXPECT_EQ(copy.size(), 2u);
}

}  // namespace
