/*
 * Lays out the table in two passes: text() first has widths() measure the heads and rows, then
 * hands those widths to format() for each line.
 */
#include "site/text_grid.h"

#include <algorithm>

#include "io/utf8_width.h"

namespace site {

std::vector<std::size_t> text_grid::widths() const
{
    std::vector<std::size_t> w;
    auto widen = [&w](const std::vector<std::string>& cells) {
        // Lines may differ in their number of cells; w grows to the longest.
        if (w.size() < cells.size())
            w.resize(cells.size(), 0);
        for (std::size_t i = 0; i < cells.size(); ++i)
            w[i] = std::max(w[i], utf8_width(cells[i]));
    };
    for (const auto& h : heads)
        widen(h);
    for (const line& l : rows)
        widen(l.cells);
    return w;
}

std::string text_grid::format(const std::vector<std::string>& cells, const std::string& note,
                              const std::vector<std::size_t>& w) const
{
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // w was measured over these same cells, so the unsigned difference cannot drop below zero.
        const std::size_t pad = w[i] - utf8_width(cells[i]);
        if (i > 0)
            out += "  ";
        if (static_cast<int>(i) < text_columns)
            out += cells[i] + std::string(pad, ' ');
        else
            out += std::string(pad, ' ') + cells[i];
    }
    if (!note.empty())
        out += "  " + note;
    // On a line of nothing but blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\n";
}

std::string text_grid::text() const
{
    const std::vector<std::size_t> w = widths();
    std::string out;
    for (const auto& h : heads)
        out += format(h, "", w);
    for (const line& l : rows)
        out += format(l.cells, l.note, w);
    return out;
}

}  // namespace site
