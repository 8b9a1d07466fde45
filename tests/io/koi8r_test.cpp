#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/koi8r.h"

namespace {

TEST(Koi8r, AsciiPassesUnchanged)
{
    EXPECT_EQ(koi8r("gamma_c = 1.000\n\t"), "gamma_c = 1.000\n\t");
    EXPECT_EQ(koi8r(""), "");
}

TEST(Koi8r, WholeAlphabetMapsToItsBytes)
{
    const std::string lower = "юабцдефгхийклмнопярстужвьызшэщчъ";
    const std::string upper = "ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ";
    std::string lo = koi8r(lower);
    std::string up = koi8r(upper);
    ASSERT_EQ(lo.size(), 32u);
    ASSERT_EQ(up.size(), 32u);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(static_cast<unsigned char>(lo[i]), 0xC0 + i) << i;
        EXPECT_EQ(static_cast<unsigned char>(up[i]), 0xE0 + i) << i;
    }
    EXPECT_EQ(koi8r("ё"), "\xA3");
    EXPECT_EQ(koi8r("Ё"), "\xB3");
}

TEST(Koi8r, KnownWords)
{
    // "Таблица" and "кН/м" in KOI8-R.
    EXPECT_EQ(koi8r("Таблица"), "\xF4\xC1\xC2\xCC\xC9\xC3\xC1");
    EXPECT_EQ(koi8r("кН/м"), "\xCB\xEE/\xCD");
}

TEST(Koi8r, RawBytesAndOtherCharactersPassThrough)
{
    // The numero byte of the side table's caption is written raw.
    EXPECT_EQ(koi8r("\xB9 ИГЭ"), "\xB9 \xE9\xE7\xFC");
    // A character KOI8-R does not have keeps its UTF-8 bytes.
    EXPECT_EQ(koi8r("é"), "é");
    // A lead byte at the very end.
    EXPECT_EQ(koi8r("a\xD0"), "a\xD0");
}

TEST(Koi8r, BytesReadBackAsTheProgramsText)
{
    const std::string text = "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪЁё "
                             "кН/м\n";
    EXPECT_EQ(koi8r_to_program_text(koi8r(text)), text);
    // The raw numero byte comes back raw.
    EXPECT_EQ(koi8r_to_program_text("\xB9 \xE9\xE7\xFC"), "\xB9 ИГЭ");
}

// Lead bytes 0xD0 and 0xD1 with continuations that are no KOI8-R letter
// (U+0400, U+0450, U+045F, U+0460 and above) pass through.
TEST(Koi8r, OtherCyrillicCharactersPassThrough)
{
    for (const char* c : {"\xD0\x80", "\xD1\x90", "\xD1\x9F", "\xD1\xA0", "\xD1\xBF"})
        EXPECT_EQ(koi8r(c), c);
}

// Runs of ASCII of every length before, between and after letters, raw bytes
// and a lead byte at the end: a text converts as its characters one by one.
TEST(Koi8r, RunsOfEveryLengthAsCharacterByCharacter)
{
    const std::vector<std::string> pieces = {"Ж", "я", "\xB9", "é", "Ё"};
    for (size_t run = 0; run <= 20; ++run)
        for (const std::string& piece : pieces)
            for (size_t after = 0; after <= 9; ++after) {
                const std::string ascii(run, '*');
                const std::string tail = std::string(after, '-') + (after % 2 ? "\xD0" : "");
                const std::string text = ascii + piece + ascii + piece + tail;
                const std::string want = ascii + koi8r(piece) + ascii + koi8r(piece) + tail;
                EXPECT_EQ(koi8r(text), want) << "run " << run << ", after " << after;
            }
}

}  // namespace
