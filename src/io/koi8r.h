#ifndef KESTROLAN_IO_KOI8R_H
#define KESTROLAN_IO_KOI8R_H

#include <cstddef>
#include <string>
#include <string_view>

// The program's Russian texts are written in the source as UTF-8 and reach the
// console and the report as KOI8-R bytes. This is the one place that turns them
// into those bytes: each Cyrillic letter (А..я, Ё, ё) becomes its KOI8-R byte;
// ASCII and every other byte sequence (a raw byte that is not UTF-8, such as
// the 0xB9 of the side table's caption, or a character KOI8-R lacks) is passed
// through unchanged.
std::string koi8r(const std::string& utf8);

// The same into out, which has room for utf8.size() bytes (a text never grows
// in KOI8-R); returns the number of bytes written.
std::size_t koi8r_into(std::string_view utf8, char* out);

// What becomes of a byte at 0x80 or above that is no KOI8-R letter when
// KOI8-R bytes are read back as UTF-8.
enum class koi8r_other_byte {
    keep,     // passed through unchanged (the raw 0xB9 of the program's own texts)
    replace,  // U+FFFD, so that the result is valid UTF-8 whatever the bytes
};

// KOI8-R bytes as UTF-8: the Cyrillic letters and Ё/ё become their UTF-8
// sequences, ASCII stays, other bytes as `other` says.
std::string koi8r_to_utf8(std::string_view bytes, koi8r_other_byte other);

// The same for the companion programs that show the program's console in
// UTF-8: any other byte at 0x80 or above (a raw code-page byte such as the side
// table caption's 0xB9) becomes U+FFFD, so that the result is always
// well-formed UTF-8.
std::string koi8r_to_utf8(const std::string& koi8r);

#endif
