#ifndef KESTROLAN_REPORT_SIDE_ROWS_H
#define KESTROLAN_REPORT_SIDE_ROWS_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "side/side_table_row.h"

namespace report {

// One row of the side table, seen in the report's text.
class side_row {
public:
    side_row(std::string_view line, const side_table_cells& cells) : m_line(line), m_cells(&cells) {}
    // Cell i from 0, as printed, blanks trimmed.
    std::string_view text(int i) const { return m_cells->text(m_line, i); }
    std::string text_string(int i) const { return std::string(text(i)); }
    // Its number.
    double value(int i) const { return side_table_value(text(i)); }

private:
    std::string_view m_line;
    const side_table_cells* m_cells;
};

// The rows of the side table of a report, found in its text without a copy of
// it: a long pile has hundreds of thousands of rows, which as text objects
// would take several times the report. The text must stay while the rows are
// used.
class side_rows {
public:
    // The rows of the side part of a report (KOI8-R or UTF-8: the rows are
    // ASCII), and whether the closing rule follows the last of them.
    void read(std::string_view side_part);

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    side_row operator[](std::size_t i) const
    {
        return side_row(m_text.substr(m_rows[i].start, m_rows[i].length), m_rows[i].cells);
    }
    side_row back() const { return (*this)[m_rows.size() - 1]; }
    // The closing rule of dashes follows the last row.
    bool closed() const { return m_closed; }

private:
    struct row_place {
        std::size_t start;
        std::size_t length;
        side_table_cells cells;
    };
    std::string_view m_text;
    std::vector<row_place> m_rows;
    bool m_closed = false;
};

}  // namespace report

#endif
