#include "io/koi8r.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {
// KOI8-R places the Cyrillic letters in this order, lower case at 0xC0..0xDF
// and upper case at 0xE0..0xFF.
const char32_t kLower[32] = {
    U'ю', U'а', U'б', U'ц', U'д', U'е', U'ф', U'г', U'х', U'и', U'й', U'к', U'л', U'м', U'н', U'о',
    U'п', U'я', U'р', U'с', U'т', U'у', U'ж', U'в', U'ь', U'ы', U'з', U'ш', U'э', U'щ', U'ч', U'ъ'};

// KOI8-R 0x80..0xBF: box drawing, a few signs, and Ё/ё at 0xB3/0xA3.
const char16_t kHigh[64] = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524, 0x252C, 0x2534, 0x253C,
    0x2580, 0x2584, 0x2588, 0x258C, 0x2590, 0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219,
    0x221A, 0x2248, 0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7, 0x2550,
    0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556, 0x2557, 0x2558, 0x2559, 0x255A,
    0x255B, 0x255C, 0x255D, 0x255E, 0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564,
    0x2565, 0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9};

// The raw byte of the side table's numero caption, and what it stands for.
const unsigned char kNumeroByte = 0xB9;
const char32_t kNumeroSign = 0x2116;

char32_t koi8r_char(unsigned char b)
{
    if (b == kNumeroByte)
        return kNumeroSign;
    if (b >= 0xE0)
        return kLower[b - 0xE0] - (U'а' - U'А');
    if (b >= 0xC0)
        return kLower[b - 0xC0];
    return kHigh[b - 0x80];
}

// Every character here lies in U+0080..U+FFFF: two or three UTF-8 bytes.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// Every letter KOI8-R has lies in U+0400..U+045F, written in UTF-8 as a lead
// byte 0xD0 or 0xD1 and one continuation byte.
const char32_t kFirst = 0x400;
const std::size_t kSpan = 0x60;

// KOI8-R byte of each code point from U+0400 on, 0 where KOI8-R has none:
// a lookup instead of a search per letter, built from the one letter list.
std::array<unsigned char, kSpan> byte_table()
{
    std::array<unsigned char, kSpan> t{};
    for (int i = 0; i < 32; ++i) {
        t[kLower[i] - kFirst] = static_cast<unsigned char>(0xC0 + i);
        t[kLower[i] - (U'а' - U'А') - kFirst] = static_cast<unsigned char>(0xE0 + i);
    }
    t[U'ё' - kFirst] = 0xA3;
    t[U'Ё' - kFirst] = 0xB3;
    return t;
}

const std::array<unsigned char, kSpan>& koi8r_bytes()
{
    static const std::array<unsigned char, kSpan> table = byte_table();
    return table;
}

bool is_letter_byte(unsigned char b)
{
    return b >= 0xC0 || b == 0xA3 || b == 0xB3;
}
}  // namespace

std::size_t koi8r_into(std::string_view utf8, char* out)
{
    const std::array<unsigned char, kSpan>& table = koi8r_bytes();
    const std::size_t n = utf8.size();
    std::size_t w = 0;
    for (std::size_t i = 0; i < n;) {
        // The report's texts are half ASCII (blanks, rules, numbers): such a
        // run is copied eight bytes at a time. The output is never longer
        // than the input read so far, so the block fits the room given.
        std::uint64_t block = 0;
        while (i + sizeof block <= n) {
            std::memcpy(&block, utf8.data() + i, sizeof block);
            if ((block & 0x8080808080808080ULL) != 0)
                break;
            std::memcpy(out + w, &block, sizeof block);
            i += sizeof block;
            w += sizeof block;
        }
        if (i == n)
            break;
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        if ((b0 == 0xD0 || b0 == 0xD1) && i + 1 < n) {
            const unsigned char b1 = static_cast<unsigned char>(utf8[i + 1]);
            const std::size_t at = ((static_cast<std::size_t>(b0 & 0x1F) << 6) | (b1 & 0x3F)) - kFirst;
            if ((b1 & 0xC0) == 0x80 && at < kSpan && table[at] != 0) {
                out[w++] = static_cast<char>(table[at]);
                i += 2;
                continue;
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

std::string koi8r_to_utf8(const std::string& koi8r_bytes)
{
    std::string out;
    out.reserve(koi8r_bytes.size() * 2);
    for (char ch : koi8r_bytes) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out.push_back(ch);
        else
            append_utf8(out, koi8r_char(b));
    }
    return out;
}

std::string koi8r_to_program_text(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (is_letter_byte(b))
            append_utf8(out, koi8r_char(b));
        else
            out.push_back(ch);
    }
    return out;
}
