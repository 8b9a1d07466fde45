/*
 * Lays out level results as an aligned text table and as CSV. The table is built in two passes:
 * all cells are made first, then each column is padded to its widest one; CSV rows are written
 * directly without padding. Both take their forces from forces() and their last cell from
 * outcome_text(), so they agree in order, decimals and wording. A label on the first section adds
 * a section column, and the overloads for plain results wrap them in one unlabelled section.
 */
#include "sweep/table.h"

#include <algorithm>

#include "io/utf8_width.h"
#include "sweep/sweep_text.h"

namespace sweep {

namespace {

struct column {
    const char* name;
    const char* formula;  // what the value is, where the name does not say it
    const char* unit;
};

const column kSectionColumn = {"Section", "", "m"};

// The side terms are the report's own columns: by SNiP with γcf, as it enters
// Fd; by Coulomb the report's sum Σ τ·h·u, which carries no γcf.
const column kColumns[] = {
    {"Upper tip", "level", "m"}, {"Depth", "", "m"},
    {"R·A", "", "kN"},           {"Side SNiP", "u·Σγcf·f·h", "kN"},
    {"Side Coulomb", "u·Στ·h", "kN"}, {"Fd SNiP", "", "kN"},
    {"Fd Coulomb", "", "kN"},    {"N SNiP", "Fd/γk", "kN"},
    {"N Coulomb", "Fd/γk", "kN"},
};
// Nine columns, counted from the array. The outcome is not among them: it is the cell at index
// kNumbers and is never padded.
const int kNumbers = sizeof kColumns / sizeof kColumns[0];
// Must stay kNumbers - 2, as level and depth come before the forces. A new force needs a place in
// kColumns, kCsvHeader, kForceDecimals and forces() alike.
const int kForces = 7;

// The names follow the order in which csv_cells() fills a row. None may hold a comma, because
// csv_names() splits this text at commas.
const char* const kCsvHeader =
    "upper_tip_level_m,depth_m,ra_kN,side_snip_kN,side_coulomb_kN,fd_snip_kN,fd_coulomb_kN,"
    "n_snip_kN,n_coulomb_kN,outcome";

// The forces of a level in the order of the columns after level and depth,
// with the decimals the report gives them: Σ f·h·u has three.
const int kForceDecimals[kForces] = {2, 3, 2, 2, 2, 2, 2};

// Taking the array by reference makes the compiler refuse one of another length than kForces.
void forces(const side_row& row, double (&out)[kForces])
{
    out[0] = row.get_ra();
    out[1] = row.get_side_snip();
    out[2] = row.get_side_kylon();
    out[3] = row.get_fd_snip();
    out[4] = row.get_fd_kylon();
    out[5] = row.get_n_snip();
    out[6] = row.get_n_kylon();
}

// Only the first label is looked at, so a list must be labelled throughout or not at all.
bool is_series(const std::vector<section_sweep>& sections)
{
    return !sections.empty() && !sections.front().label.empty();
}

std::string pad_left(const std::string& s, std::size_t width)
{
    // Measured in shown columns, not bytes: "R·A" takes four bytes in UTF-8 but three columns.
    // Text wider than the column is returned whole, never cut.
    std::size_t w = utf8_width(s);
    return w >= width ? s : std::string(width - w, ' ') + s;
}

std::string pad_right(const std::string& s, std::size_t width)
{
    std::size_t w = utf8_width(s);
    return w >= width ? s : s + std::string(width - w, ' ');
}

std::string without_trailing_blanks(std::string line)
{
    std::size_t end = line.find_last_not_of(' ');
    // A line of blanks only has no last character to keep and becomes empty; the line end is added
    // in either case.
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line + "\n";
}

// The cells of a level: level, depth, the forces (or dashes) and the outcome.
std::vector<std::string> table_cells(const level_result& r, int level_decimals, double max_length)
{
    std::vector<std::string> cells;
    cells.push_back(fixed_text(r.get_level(), level_decimals));
    cells.push_back(fixed_text(r.get_depth(), level_decimals));
    if (r.is_ok()) {
        double f[kForces];
        forces(r.get_row(), f);
        for (int i = 0; i < kForces; ++i)
            cells.push_back(fixed_text(f[i], kForceDecimals[i]));
    } else {
        // Starts at 2 because level and depth are already there; the dashes keep the outcome at
        // index kNumbers for a failed level too.
        for (int i = 2; i < kNumbers; ++i)
            cells.push_back("-");
    }
    cells.push_back(outcome_text(r, max_length));
    return cells;
}

std::string csv_row(const level_result& r, double max_length)
{
    std::string out;
    // An empty out marks the first cell. This works because that cell is the level, which is never
    // empty; otherwise its comma would be lost.
    for (const std::string& cell : csv_cells(r, max_length))
        out += (out.empty() ? "" : ",") + csv_field(cell);
    return out + "\n";
}

}  // namespace

std::string format_table(const std::vector<section_sweep>& sections, int level_decimals)
{
    const bool series = is_series(sections);
    // Cells first, then the widths.
    std::vector<std::string> labels;
    std::vector<std::vector<std::string>> rows;
    for (const section_sweep& s : sections) {
        for (const level_result& r : s.levels) {
            labels.push_back(s.label);
            rows.push_back(table_cells(r, level_decimals, s.max_length));
        }
    }
    // The width starts from the three header texts, so a heading fits even when the numbers below
    // it are shorter or there are no rows.
    std::size_t width[kNumbers];
    for (int i = 0; i < kNumbers; ++i) {
        width[i] = std::max({utf8_width(kColumns[i].name), utf8_width(kColumns[i].formula),
                             utf8_width(kColumns[i].unit)});
        for (const std::vector<std::string>& cells : rows)
            width[i] = std::max(width[i], utf8_width(cells[i]));
    }
    std::size_t label_width = utf8_width(kSectionColumn.name);
    for (const std::string& l : labels)
        label_width = std::max(label_width, utf8_width(l));

    std::string out;
    // Three header lines: names, formulas and units. "Outcome" stands on the first one only, as it
    // has neither formula nor unit.
    for (int line = 0; line < 3; ++line) {
        std::string text;
        if (series) {
            const char* head = line == 0 ? kSectionColumn.name : line == 1 ? "" : kSectionColumn.unit;
            text += pad_right(head, label_width) + "  ";
        }
        for (int i = 0; i < kNumbers; ++i) {
            const column& c = kColumns[i];
            text += pad_left(line == 0 ? c.name : line == 1 ? c.formula : c.unit, width[i]) + "  ";
        }
        out += without_trailing_blanks(text + (line == 0 ? "Outcome" : ""));
    }
    // labels and rows were filled together, so the same index gives a row and its section.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string text = series ? pad_right(labels[r], label_width) + "  " : "";
        for (int i = 0; i < kNumbers; ++i)
            text += pad_left(rows[r][i], width[i]) + "  ";
        out += without_trailing_blanks(text + rows[r][kNumbers]);
    }
    return out;
}

std::string format_table(const std::vector<level_result>& results, int level_decimals)
{
    return format_table(std::vector<section_sweep>{{"", 0, results}}, level_decimals);
}

std::string format_csv(const std::vector<section_sweep>& sections)
{
    const bool series = is_series(sections);
    std::string out = std::string(series ? "section," : "") + kCsvHeader + "\n";
    for (const section_sweep& s : sections)
        for (const level_result& r : s.levels)
            out += (series ? csv_field(s.label) + "," : "") + csv_row(r, s.max_length);
    return out;
}

std::string format_csv(const std::vector<level_result>& results)
{
    return format_csv(std::vector<section_sweep>{{"", 0, results}});
}

// A failed level gives its own message. A calculated one gives "ok", or with a limit of 12 m "ok;
// longer than 12 m" when it is marked as too long; max_length matters only in that case.
std::string outcome_text(const level_result& r, double max_length)
{
    if (!r.is_ok())
        return r.get_message();
    return r.is_too_long() ? "ok; longer than " + level_text(max_length) + " m" : "ok";
}

std::vector<std::string> csv_names()
{
    std::vector<std::string> names;
    const std::string header = kCsvHeader;
    std::size_t from = 0;
    for (std::size_t comma; (comma = header.find(',', from)) != std::string::npos; from = comma + 1)
        names.push_back(header.substr(from, comma - from));
    // The last name has no comma after it, so the loop leaves it for this line.
    names.push_back(header.substr(from));
    return names;
}

std::vector<std::string> csv_cells(const level_result& r, double max_length)
{
    std::vector<std::string> cells = {level_text(r.get_level()), level_text(r.get_depth())};
    double f[kForces] = {};
    if (r.is_ok())
        forces(r.get_row(), f);
    // A failed level gets empty fields here, not the dashes of the table, so a force column holds
    // numbers or nothing and the row keeps its ten cells.
    for (int i = 0; i < kForces; ++i)
        cells.push_back(r.is_ok() ? fixed_text(f[i], kForceDecimals[i]) : "");
    cells.push_back(outcome_text(r, max_length));
    return cells;
}

}  // namespace sweep
