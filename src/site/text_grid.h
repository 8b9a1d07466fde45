#ifndef KESTROLAN_SITE_TEXT_GRID_H
#define KESTROLAN_SITE_TEXT_GRID_H

#include <string>
#include <vector>

namespace site {

// A console table: head lines and rows of cells, each column as wide as its
// widest cell, two blanks between columns; the first `text_columns` columns
// are left-aligned, the others (numbers) right-aligned. A row may end in a
// note instead of its number cells: it is written after the text columns and
// takes no part in the widths.
class text_grid {
public:
    explicit text_grid(int text_columns) : text_columns(text_columns) {}
    void head(const std::vector<std::string>& cells) { heads.push_back(cells); }
    void row(const std::vector<std::string>& cells) { rows.push_back({cells, ""}); }
    void noted_row(const std::vector<std::string>& cells, const std::string& note)
    {
        rows.push_back({cells, note});
    }
    // The table, every line ended with a line end, no blanks at a line's end.
    std::string text() const;

private:
    struct line {
        std::vector<std::string> cells;
        std::string note;
    };
    std::vector<std::size_t> widths() const;
    std::string format(const std::vector<std::string>& cells, const std::string& note,
                       const std::vector<std::size_t>& w) const;

    int text_columns;
    std::vector<std::vector<std::string>> heads;
    std::vector<line> rows;
};

}  // namespace site

#endif
