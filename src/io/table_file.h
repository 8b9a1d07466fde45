#ifndef KESTROLAN_IO_TABLE_FILE_H
#define KESTROLAN_IO_TABLE_FILE_H

#include <cstddef>
#include <string>

// The code tables under tables/ are small files of plain numbers (about a
// kilobyte each). A file far beyond that, or a token longer than any number,
// is no table: a link to /dev/zero or a pasted blob must be refused before a
// reader spends its time on it or echoes it whole into a message.
const std::size_t kTableTokenMax = 64;          // characters of one token
const std::size_t kTableFileMax = 1024 * 1024;  // bytes of one table file
// A token quoted in a table's message is cut to this many characters.
const std::size_t kTableTokenShown = 40;

// Reads the table file at path (at most kTableFileMax + 1 bytes of it) and
// checks both limits: 0 within them, or when the file cannot be opened (its
// reader reports that); 1 refused, with "ERROR: in file PATH: ..." naming the
// limit on the console.
int check_table_file(const char* path);

// A token as a table's message quotes it: cut to kTableTokenShown characters,
// a control byte (a NUL, say) written as \xNN.
std::string shown_table_token(const std::string& token);

#endif
