#include "sweep/side_row.h"

#include <vector>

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
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= report.size()) {
        std::size_t end = report.find('\n', from);
        if (end == std::string::npos) {
            lines.push_back(report.substr(from));
            break;
        }
        lines.push_back(report.substr(from, end - from));
        from = end + 1;
    }
    for (std::size_t i = lines.size(); i-- > 0;) {
        double found[kCells];
        if (!parse_side_cells(lines[i], found))
            continue;
        // The row must close the table: a run that failed in the walk leaves
        // rows without the closing rule, and those are no result.
        if (i + 1 >= lines.size() || !is_side_table_rule(lines[i + 1]))
            return 1;
        for (int c = 0; c < kCells; ++c)
            cells[c] = found[c];
        return 0;
    }
    return 1;
}

}  // namespace sweep
