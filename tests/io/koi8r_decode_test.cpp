#include <gtest/gtest.h>

#include <string>

#include "io/koi8r.h"

namespace {

TEST(Koi8rDecode, EveryLetterComesBackAsItsUtf8)
{
    const std::string letters = "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪЁё";
    EXPECT_EQ(koi8r_to_utf8(koi8r(letters)), letters);
    EXPECT_EQ(koi8r_to_utf8("\xF3\xD2\xC5\xDA\xCB\xC1 \xB3\xA3"), "Срезка Ёё");
    EXPECT_EQ(koi8r_to_utf8("abc 1.5\n\t"), "abc 1.5\n\t");
    EXPECT_EQ(koi8r_to_utf8(""), "");
}

// The side table's caption carries the numero sign as a raw Windows-1251
// byte: in UTF-8 it is the sign, as the report means it.
TEST(Koi8rDecode, TheCaptionByteIsTheNumeroSign)
{
    EXPECT_EQ(koi8r_to_utf8(koi8r("\xB9 ИГЭ")), "№ ИГЭ");
}

// The other high bytes are KOI8-R's signs (checked against the code page's
// table at its corners), so that the result is always well-formed UTF-8.
TEST(Koi8rDecode, OtherHighBytesAreTheCodePagesSigns)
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
