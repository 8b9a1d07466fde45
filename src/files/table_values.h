#ifndef KESTROLAN_FILES_TABLE_VALUES_H
#define KESTROLAN_FILES_TABLE_VALUES_H

#include <ostream>
#include <string>
#include <vector>

#include "files/code_tables.h"

// Rows and columns of each code table.
int table_rows(code_table t);
int table_columns(code_table t);

// The cells of table t, row by row, from the bytes of its file: 0 taken, 1
// refused. What the reading has to say (why it refused, or a warning on cells
// it had to make up) is written to diag, naming the file by
// code_tables::path(t).
//
// Tables 2 and 1 hold whole integers of 0 or more: whitespace of any kind
// separates them, and nothing after the last is taken. Table 6 holds reals as
// a stream's >> reads them; Table 7 reals as scanf's %lf reads them, a number
// that cannot be read leaving the one before it in its cell.
int read_table_values(code_table t, const std::string& text, std::vector<double>& values,
                      std::ostream& diag);

#endif
