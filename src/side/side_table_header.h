#ifndef KESTROLAN_SIDE_SIDE_TABLE_HEADER_H
#define KESTROLAN_SIDE_SIDE_TABLE_HEADER_H

#include <string>

// The head of the side table of the report as one UTF-8 fragment: the title,
// a rule, nine caption lines of 22 cells and another rule.
std::string side_table_header();

#endif
