#ifndef KESTROLAN_IO_JSON_TEXT_H
#define KESTROLAN_IO_JSON_TEXT_H

#include <string>

// Texts from the input files (file names, the readers' quotes of what they
// refused) are bytes of any kind; the outputs are UTF-8. A valid UTF-8
// sequence stays, every other byte becomes U+FFFD.
std::string valid_utf8(const std::string& bytes);

// A JSON string literal of the text (made valid UTF-8 first), quotes included.
std::string json_string(const std::string& text);

#endif
