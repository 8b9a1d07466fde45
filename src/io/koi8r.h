#ifndef KESTROLAN_IO_KOI8R_H
#define KESTROLAN_IO_KOI8R_H

#include <string>

// The program's Russian texts are written in the source as UTF-8 and reach the
// console and the report as KOI8-R bytes. This is the one place that turns them
// into those bytes: each Cyrillic letter (А..я, Ё, ё) becomes its KOI8-R byte;
// ASCII and every other byte sequence (a raw byte that is not UTF-8, such as
// the 0xB9 of the side table's caption, or a character KOI8-R lacks) is passed
// through unchanged.
std::string koi8r(const std::string& utf8);

// The other direction, for the companion programs that show the program's
// console in UTF-8: each Cyrillic letter (0xC0..0xFF) and Ё/ё (0xB3, 0xA3)
// becomes its UTF-8 sequence, ASCII stays, and any other byte at 0x80 or above
// (a raw code-page byte such as the side table caption's 0xB9) becomes U+FFFD,
// so that the result is always well-formed UTF-8.
std::string koi8r_to_utf8(const std::string& koi8r);

#endif
