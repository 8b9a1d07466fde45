#ifndef KESTROLAN_TESTS_SUPPORT_UTF8_H
#define KESTROLAN_TESTS_SUPPORT_UTF8_H

#include <cstddef>
#include <string>

namespace testing_support {

// The number of characters of a UTF-8 text (a report line as the engineer
// sees it), counting every byte that does not continue a character.
inline std::size_t utf8_length(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace testing_support

#endif
