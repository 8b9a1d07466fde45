#include "side/side_table_row.h"

#include <charconv>
#include <cmath>

#include "io/float_chars.h"

namespace {

// The cell between from and to without its blanks, read as a plain decimal
// number as printf's %f and %d write it: false for anything else.
bool parse_cell(const std::string& line, std::size_t from, std::size_t to, std::string& text,
                double& x)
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
    std::from_chars_result r = float_chars::from_chars(first, last, x, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(x))
        return false;
    text.assign(line, from, to - from);
    return true;
}

}  // namespace

bool side_table_row::parse(const std::string& line)
{
    std::size_t from = 0;
    for (int i = 0; i < kSideTableCells; ++i) {
        std::size_t tab = line.find('\t', from);
        bool last_cell = (i == kSideTableCells - 1);
        if (last_cell != (tab == std::string::npos))
            return false;  // too few or too many cells
        std::size_t to = last_cell ? line.size() : tab;
        if (!parse_cell(line, from, to, text[i], value[i]))
            return false;
        from = to + 1;
    }
    return true;
}

bool is_side_table_rule(const std::string& line)
{
    return line.size() >= 10 && line.find_first_not_of('-') == std::string::npos;
}
