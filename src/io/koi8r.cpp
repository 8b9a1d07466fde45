#include "io/koi8r.h"

namespace {
// KOI8-R places the Cyrillic letters in this order, lower case at 0xC0..0xDF
// and upper case at 0xE0..0xFF.
const char32_t kLower[32] = {
    U'ю', U'а', U'б', U'ц', U'д', U'е', U'ф', U'г', U'х', U'и', U'й', U'к', U'л', U'м', U'н', U'о',
    U'п', U'я', U'р', U'с', U'т', U'у', U'ж', U'в', U'ь', U'ы', U'з', U'ш', U'э', U'щ', U'ч', U'ъ'};

int koi8r_byte(char32_t c)
{
    if (c == U'ё')
        return 0xA3;
    if (c == U'Ё')
        return 0xB3;
    char32_t lower = c;
    int base = 0xC0;
    if (c >= U'А' && c <= U'Я') {
        lower = c + (U'а' - U'А');
        base = 0xE0;
    }
    for (int i = 0; i < 32; ++i)
        if (kLower[i] == lower)
            return base + i;
    return -1;
}

// Length of the valid two-byte UTF-8 sequence at s[i], with its code point, or 0.
size_t two_byte_sequence(const std::string& s, size_t i, char32_t& c)
{
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0xC2 || b0 > 0xDF || i + 1 >= s.size())
        return 0;
    unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b1 & 0xC0) != 0x80)
        return 0;
    c = (static_cast<char32_t>(b0 & 0x1F) << 6) | (b1 & 0x3F);
    return 2;
}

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
}

std::string koi8r(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        // All Cyrillic letters are two-byte sequences in UTF-8.
        if (two_byte_sequence(utf8, i, c) == 2) {
            int b = koi8r_byte(c);
            if (b >= 0) {
                out.push_back(static_cast<char>(b));
                i += 2;
                continue;
            }
        }
        out.push_back(utf8[i]);
        ++i;
    }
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
