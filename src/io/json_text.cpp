/*
 * Turns arbitrary bytes into valid UTF-8 and JSON string literals. json_string repairs the text
 * through valid_utf8, which steps by the lengths utf8_sequence_length reports, then escapes it
 * byte by byte. Multibyte sequences hold only bytes from 0x80 up, so no escape can split one.
 */
#include "io/json_text.h"

#include <cstdio>

std::size_t utf8_sequence_length(const std::string& s, std::size_t i)
{
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                  : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
    // Past this check the sequence has at least two bytes, all inside s, so the reads below stay
    // in range.
    if (n <= 1 || i + n > s.size())
        return n == 1 ? 1 : 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return n;
}

std::string valid_utf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = utf8_sequence_length(bytes, i);
        if (n == 0) {
            // Skipping a single byte lets decoding resume at the next one: E2 82 41 gives two
            // replacement characters, then A.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}

std::string json_string(const std::string& text)
{
    std::string s = valid_utf8(text);
    std::string out = "\"";
    for (char c : s) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (b < 0x20 || b == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}
