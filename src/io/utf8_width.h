#ifndef KESTROLAN_IO_UTF8_WIDTH_H
#define KESTROLAN_IO_UTF8_WIDTH_H

#include <cstddef>
#include <string>

// The number of characters of a UTF-8 text, for aligning columns: a
// well-formed multi-byte sequence counts once, any other byte (such as the raw
// code-page byte of the side table's first caption) counts by itself.
std::size_t utf8_width(const std::string& text);

#endif
