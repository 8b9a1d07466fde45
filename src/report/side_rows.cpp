/*
 * Splits the side part into lines and records where each table row and its cells lie, so that a
 * row can later be read from the caller's text in place.
 */
#include "report/side_rows.h"

namespace report {

void side_rows::read(std::string_view side_part)
{
    m_text = side_part;
    m_rows.clear();
    m_closed = false;
    // Line by line as io/text_lines cuts them: the last line needs no line end.
    bool row_above = false;
    for (std::size_t start = 0; start < side_part.size();) {
        std::size_t end = side_part.find('\n', start);
        if (end == std::string_view::npos)
            end = side_part.size();
        std::string_view line = side_part.substr(start, end - start);
        row_place place{start, line.size(), {}};
        if (place.cells.find(line)) {
            m_rows.push_back(place);
            m_closed = false;
            row_above = true;
        } else {
            // Just the line directly after a row can close the table, and a later row clears the
            // flag again.
            if (row_above)
                m_closed = is_side_table_rule(std::string(line));
            row_above = false;
        }
        start = end + 1;
    }
}

}  // namespace report
