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

namespace {
// UTF-8 of the 32 lower-case letters in their KOI8-R order (0xC0..0xDF); the
// capitals follow the same order at 0xE0..0xFF.
const char* const kLowerUtf8[32] = {"ю", "а", "б", "ц", "д", "е", "ф", "г", "х", "и", "й",
                                    "к", "л", "м", "н", "о", "п", "я", "р", "с", "т", "у",
                                    "ж", "в", "ь", "ы", "з", "ш", "э", "щ", "ч", "ъ"};
const char* const kUpperUtf8[32] = {"Ю", "А", "Б", "Ц", "Д", "Е", "Ф", "Г", "Х", "И", "Й",
                                    "К", "Л", "М", "Н", "О", "П", "Я", "Р", "С", "Т", "У",
                                    "Ж", "В", "Ь", "Ы", "З", "Ш", "Э", "Щ", "Ч", "Ъ"};
const char* const kReplacement = "\xEF\xBF\xBD";
}  // namespace

std::string koi8r_to_utf8(const std::string& koi8r)
{
    std::string out;
    out.reserve(koi8r.size() * 2);
    for (char ch : koi8r) {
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
        else
            out += kReplacement;
    }
    return out;
}
