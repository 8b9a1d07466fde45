#include <gtest/gtest.h>

#include <string>

#include "io/koi8r.h"

namespace {

TEST(Koi8rDecode, EveryLetterComesBackAsItsUtf8)
{
    const std::string letters = "юабцдефгхийклмнопярстужвьызшэщчъЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪЁё";
    EXPECT_EQ(koi8r_to_utf8(koi8r(letters)), letters);
    EXPECT_EQ(koi8r_to_utf8("\xF3\xD2\xC5\xDA\xCB\xC1 \xB3\xA3"), "Срезка Ёё");
}

TEST(Koi8rDecode, AsciiStaysAndOtherHighBytesBecomeTheReplacementCharacter)
{
    EXPECT_EQ(koi8r_to_utf8("abc 1.5\n\t"), "abc 1.5\n\t");
    // The raw numero byte of the side table's caption, and a byte of the
    // pseudo-graphics half of KOI8-R: the result is always well-formed UTF-8.
    EXPECT_EQ(koi8r_to_utf8("\xB9 \x80"), "\xEF\xBF\xBD \xEF\xBF\xBD");
    EXPECT_EQ(koi8r_to_utf8(""), "");
}

}  // namespace
