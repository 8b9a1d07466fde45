#include <gtest/gtest.h>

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

// Every byte of the side table's text, and of the console, must read back as
// the letters the program wrote, so that the UTF-8 outputs show the report.
TEST(Koi8rToUtf8, EveryLetterComesBack)
{
    const std::string letters = "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪЁё";
    EXPECT_EQ(koi8r_to_utf8(koi8r(letters)), letters);
    EXPECT_EQ(koi8r_to_utf8("gamma_c =   1.000\n\t"), "gamma_c =   1.000\n\t");
    EXPECT_EQ(koi8r_to_utf8(""), "");
}

TEST(Koi8rToUtf8, TheCaptionByteIsTheNumeroSign)
{
    EXPECT_EQ(koi8r_to_utf8(koi8r("\xB9 ИГЭ")), "№ ИГЭ");
}

// The other high bytes are KOI8-R's signs (checked against the code page's
// table at its corners), so that the text is valid UTF-8 whatever it holds.
TEST(Koi8rToUtf8, OtherHighBytesAreTheCodePagesSigns)
{
    EXPECT_EQ(koi8r_to_utf8("\x80\x9A\xBF\xB5"), "─\u00A0©╣");
    std::string all;
    for (int b = 0x80; b < 0x100; ++b)
        all.push_back(static_cast<char>(b));
    std::string text = koi8r_to_utf8(all);
    std::size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_EQ(chars, 128u);
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
