#ifndef KESTROLAN_SIDE_SIDE_TABLE_ROW_H
#define KESTROLAN_SIDE_SIDE_TABLE_ROW_H

#include <cstdint>
#include <string>
#include <string_view>

// Reading the side table back out of a report: the programs beside kestrolan
// take their figures from it, so that they show what the report shows.

// The number of cells of a row, one per column of the table.
const int kSideTableCells = 22;

// One row of the table as the report writes it: 22 cells separated by tabs,
// each a number with optional blanks around it.
struct side_table_row {
    std::string text[kSideTableCells];  // the cell as printed, blanks trimmed
    double value[kSideTableCells] = {};

    // One line of the report into the row: true when the line is such a row
    // (the caption lines have 22 cells too, but of words).
    bool parse(const std::string& line);
};

// Where the cells of a row lie in its line, blanks trimmed: the cells found
// in place, for a reader that keeps many rows without a copy of their text.
struct side_table_cells {
    std::uint16_t from[kSideTableCells];
    std::uint16_t length[kSideTableCells];

    // The line as a row of the table (as side_table_row::parse takes it): true
    // when it is one. A line longer than the offsets can hold is none.
    bool find(std::string_view line);
    std::string_view text(std::string_view line, int i) const
    {
        return line.substr(from[i], length[i]);
    }
};

// A cell's number as the row holds it.
double side_table_value(std::string_view cell);

// The rule of dashes that closes the table (and frames its head).
bool is_side_table_rule(const std::string& line);

#endif
