#include "io/koi8r.h"

#include <array>

namespace {
// UTF-8 of the 32 lower-case letters in their KOI8-R order (0xC0..0xDF); the
// capitals follow the same order at 0xE0..0xFF.
const char* const kLowerUtf8[32] = {"ю", "а", "б", "ц", "д", "е", "ф", "г", "х", "и", "й",
                                    "к", "л", "м", "н", "о", "п", "я", "р", "с", "т", "у",
                                    "ж", "в", "ь", "ы", "з", "ш", "э", "щ", "ч", "ъ"};
const char* const kUpperUtf8[32] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й",
                                    "К", "Л", "М", "Н", "О", "П", "Я", "Р", "С", "Т", "У",
                                    "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч", "Ъ"};

// Every letter KOI8-R has lies in U+0400..U+045F, written in UTF-8 as a lead
// byte 0xD0 or 0xD1 and one continuation byte.
const char32_t kFirst = 0x400;
const std::size_t kSpan = 0x60;

char32_t code_point(const char* utf8)
{
    return (static_cast<char32_t>(static_cast<unsigned char>(utf8[0]) & 0x1F) << 6) |
           (static_cast<unsigned char>(utf8[1]) & 0x3F);
}

// KOI8-R byte of each code point from U+0400 on, 0 where KOI8-R has none.
// Built from the UTF-8 of the letters, so that both directions rest on one
// list; a lookup instead of a search per letter.
std::array<unsigned char, kSpan> byte_table()
{
    std::array<unsigned char, kSpan> t{};
    for (int i = 0; i < 32; ++i) {
        t[code_point(kLowerUtf8[i]) - kFirst] = static_cast<unsigned char>(0xC0 + i);
        t[code_point(kUpperUtf8[i]) - kFirst] = static_cast<unsigned char>(0xE0 + i);
    }
    t[code_point("ё") - kFirst] = 0xA3;
    t[code_point("Ё") - kFirst] = 0xB3;
    return t;
}

const std::array<unsigned char, kSpan>& koi8r_bytes()
{
    static const std::array<unsigned char, kSpan> table = byte_table();
    return table;
}
}  // namespace

std::size_t koi8r_into(std::string_view utf8, char* out)
{
    const std::array<unsigned char, kSpan>& table = koi8r_bytes();
    const std::size_t n = utf8.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        if ((b0 == 0xD0 || b0 == 0xD1) && i + 1 < n) {
            const unsigned char b1 = static_cast<unsigned char>(utf8[i + 1]);
            const std::size_t at = code_point(&utf8[i]) - kFirst;
            if ((b1 & 0xC0) == 0x80 && at < kSpan) {
                const unsigned char k = table[at];
                if (k != 0) {
                    out[w++] = static_cast<char>(k);
                    i += 2;
                    continue;
                }
            }
        }
        out[w++] = utf8[i++];
    }
    return w;
}

std::string koi8r(const std::string& utf8)
{
    std::string out(utf8.size(), '\0');
    out.resize(koi8r_into(utf8, &out[0]));
    return out;
}

std::string koi8r_to_utf8(std::string_view bytes, koi8r_other_byte other)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out.push_back(ch);
        else if (b >= 0xE0)
            out += kUpperUtf8[b - 0xE0];
        else if (b >= 0xC0)
            out += kLowerUtf8[b - 0xC0];
        else if (b == 0xA3)
            out += "ё";
        else if (b == 0xB3)
            out += "Ё";
        else if (other == koi8r_other_byte::keep)
            out.push_back(ch);
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

std::string koi8r_to_utf8(const std::string& koi8r)
{
    return koi8r_to_utf8(koi8r, koi8r_other_byte::replace);
}
