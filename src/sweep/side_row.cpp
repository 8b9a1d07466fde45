#include "sweep/side_row.h"

#include "side/side_table_row.h"

namespace sweep {

bool parse_side_cells(const std::string& line, double (&cells)[side_row::kCells])
{
    side_table_row row;
    if (!row.parse(line))
        return false;
    for (int i = 0; i < side_row::kCells; ++i)
        cells[i] = row.value[i];
    return true;
}

int side_row::read_last(const std::string& report)
{
    // From the end backwards, line by line: the last row lies near the end of
    // a report that may hold hundreds of thousands of lines before it.
    std::size_t end = report.size();
    std::string below;  // the line under the one in hand
    bool first = true;
    for (;;) {
        std::size_t start = end == 0 ? 0 : report.rfind('\n', end - 1);
        start = (start == std::string::npos || end == 0) ? 0 : start + 1;
        std::string line = report.substr(start, end - start);
        double found[kCells];
        if (parse_side_cells(line, found)) {
            // The row must close the table: a run that failed in the walk leaves
            // rows without the closing rule, and those are no result.
            if (first || !is_side_table_rule(below))
                return 1;
            for (int c = 0; c < kCells; ++c)
                cells[c] = found[c];
            return 0;
        }
        if (start == 0)
            return 1;
        below = line;
        first = false;
        end = start - 1;
    }
}

}  // namespace sweep
