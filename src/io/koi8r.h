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

// The other direction, for the companion programs that show the program's
// console and report on a current system: every KOI8-R byte becomes its
// character in UTF-8, except 0xB9. The
// side table's first caption carries that byte raw as the numero sign of the
// Windows-1251 code page (it would read as a box-drawing corner in KOI8-R),
// so it is written as "№". ASCII passes unchanged, and the result is always
// valid UTF-8.
std::string koi8r_to_utf8(const std::string& koi8r_bytes);

// The program's own text back from the bytes koi8r() made of it: the
// Cyrillic letters and Ё/ё as UTF-8, every other byte (the raw 0xB9) as it is.
std::string koi8r_to_program_text(std::string_view bytes);

#endif
