#ifndef KESTROLAN_SITE_CSV_TABLE_H
#define KESTROLAN_SITE_CSV_TABLE_H

#include <string>
#include <vector>

namespace site {

// One field of a CSV file and where it begins: the line and the character on
// it (both from 1; characters, not bytes, so that the place shown is the place
// an editor shows).
struct csv_field {
    std::string text;
    int line = 0;
    int character = 0;
};
using csv_row = std::vector<csv_field>;

// A CSV text as RFC 4180 has it: fields separated by commas, records by line
// ends (CRLF or LF), a field in double quotes may hold commas, line ends and
// doubled quotes. The text must be UTF-8 (a byte order mark at its start is
// skipped) without control characters other than tab and the line ends. An
// empty line is no record; the last line end may be missing. 0 parsed, 1
// refused: message says why, beginning with "line L, character C: ".
int parse_csv(const std::string& bytes, std::vector<csv_row>& rows, std::string& message);

}  // namespace site

#endif
