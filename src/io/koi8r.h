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

#endif
