#ifndef KESTROLAN_IO_JSON_TEXT_H
#define KESTROLAN_IO_JSON_TEXT_H

#include <cstddef>
#include <string>

// Texts from the input files (file names, the readers' quotes of what they
// refused) are bytes of any kind; the outputs are UTF-8. A valid UTF-8
// sequence stays, every other byte becomes U+FFFD.
std::string valid_utf8(const std::string& bytes);

// The length of the valid UTF-8 sequence that begins at bytes[at], 0 when none
// does (a stray continuation byte, an overlong or surrogate form, a code point
// above U+10FFFF, a sequence cut by the end).
std::size_t utf8_sequence_length(const std::string& bytes, std::size_t at);

// A JSON string literal of the text (made valid UTF-8 first), quotes included.
std::string json_string(const std::string& text);

#endif
