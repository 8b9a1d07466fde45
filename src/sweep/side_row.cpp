#include "sweep/side_row.h"

#include <charconv>
#include <cmath>

namespace sweep {

namespace {

// The table ends with a rule of dashes; a complete table has one under its last row.
bool is_rule(const std::string& line)
{
    return line.size() >= 10 && line.find_first_not_of('-') == std::string::npos;
}

bool parse_cell(const std::string& line, std::size_t from, std::size_t to, double& x)
{
    while (from < to && line[from] == ' ')
        ++from;
    while (to > from && line[to - 1] == ' ')
        --to;
    if (from == to)
        return false;
    const char* first = line.data() + from;
    const char* last = line.data() + to;
    if (*first == '+')
        ++first;
    std::from_chars_result r = std::from_chars(first, last, x, std::chars_format::fixed);
    return r.ec == std::errc() && r.ptr == last && std::isfinite(x);
}

}  // namespace

bool parse_side_cells(const std::string& line, double (&cells)[side_row::kCells])
{
    std::size_t from = 0;
    for (int i = 0; i < side_row::kCells; ++i) {
        std::size_t tab = line.find('\t', from);
        bool last_cell = (i == side_row::kCells - 1);
        if (last_cell != (tab == std::string::npos))
            return false;  // too few or too many cells
        std::size_t to = last_cell ? line.size() : tab;
        if (!parse_cell(line, from, to, cells[i]))
            return false;
        from = to + 1;
    }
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
            if (first || !is_rule(below))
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
