#include "side/side_table_row.h"

#include <charconv>
#include <cmath>

#include "io/float_chars.h"

namespace {

// The cell between from and to, trimmed of its blanks into from and to, read
// as a plain decimal number as printf's %f and %d write it: false for
// anything else.
bool find_cell(std::string_view line, std::size_t& from, std::size_t& to, double& x)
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
    return r.ec == std::errc() && r.ptr == last && std::isfinite(x);
}

// Every cell of the row with its number: false when the line is no row (too
// few or too many cells, or one that is not a number).
template <typename Take>
bool read_cells(std::string_view line, Take take)
{
    std::size_t from = 0;
    for (int i = 0; i < kSideTableCells; ++i) {
        std::size_t tab = line.find('\t', from);
        bool last_cell = (i == kSideTableCells - 1);
        if (last_cell != (tab == std::string_view::npos))
            return false;  // too few or too many cells
        std::size_t to = last_cell ? line.size() : tab;
        std::size_t next = to + 1;
        double x = 0;
        if (!find_cell(line, from, to, x))
            return false;
        take(i, from, to, x);
        from = next;
    }
    return true;
}

}  // namespace

bool side_table_row::parse(const std::string& line)
{
    return read_cells(line, [&](int i, std::size_t from, std::size_t to, double x) {
        text[i].assign(line, from, to - from);
        value[i] = x;
    });
}

bool side_table_cells::find(std::string_view line)
{
    if (line.size() > UINT16_MAX)
        return false;
    return read_cells(line, [&](int i, std::size_t from, std::size_t to, double) {
        this->from[i] = static_cast<std::uint16_t>(from);
        length[i] = static_cast<std::uint16_t>(to - from);
    });
}

double side_table_value(std::string_view cell)
{
    double x = 0;
    std::size_t from = 0;
    std::size_t to = cell.size();
    find_cell(cell, from, to, x);
    return x;
}

bool is_side_table_rule(const std::string& line)
{
    return line.size() >= 10 && line.find_first_not_of('-') == std::string::npos;
}
