/*
 * Counts characters by stepping over one sequence at a time, judged by its lead and continuation
 * bytes.
 */
#include "io/utf8_width.h"

namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 1.
std::size_t sequence_length(const std::string& text, std::size_t i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    // C0 and C1 could only begin overlong forms, so they stay at 1.
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4;
    // The length is checked first, as the loop below would otherwise read past the text.
    if (n == 1 || i + n > text.size())
        return 1;
    for (std::size_t j = 1; j < n; ++j)
        if ((static_cast<unsigned char>(text[i + j]) & 0xC0) != 0x80)
            return 1;
    return n;
}

}  // namespace

std::size_t utf8_width(const std::string& text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); i += sequence_length(text, i))
        ++width;
    return width;
}
