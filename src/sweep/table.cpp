#include "sweep/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sweep/input_rewrite.h"

namespace sweep {

namespace {

struct column {
    const char* name;
    const char* formula;  // what the value is, where the name does not say it
    const char* unit;
};

// The side terms are the report's own columns: by SNiP with γcf, as it enters
// Fd; by Coulomb the report's sum Σ τ·h·u, which carries no γcf.
const column kColumns[] = {
    {"Upper tip", "level", "m"}, {"Depth", "", "m"},
    {"R·A", "", "kN"},           {"Side SNiP", "u·Σγcf·f·h", "kN"},
    {"Side Coulomb", "u·Στ·h", "kN"}, {"Fd SNiP", "", "kN"},
    {"Fd Coulomb", "", "kN"},    {"N SNiP", "Fd/γk", "kN"},
    {"N Coulomb", "Fd/γk", "kN"},
};
const int kNumbers = sizeof kColumns / sizeof kColumns[0];

const char* const kCsvHeader =
    "upper_tip_level_m,depth_m,ra_kN,side_snip_kN,side_coulomb_kN,fd_snip_kN,fd_coulomb_kN,"
    "n_snip_kN,n_coulomb_kN,outcome";

// The forces of a level in the order of the columns after level and depth,
// with the decimals the report gives them: Σ f·h·u has three.
const int kForceDecimals[7] = {2, 3, 2, 2, 2, 2, 2};

void forces(const side_row& row, double (&out)[7])
{
    out[0] = row.get_ra();
    out[1] = row.get_side_snip();
    out[2] = row.get_side_kylon();
    out[3] = row.get_fd_snip();
    out[4] = row.get_fd_kylon();
    out[5] = row.get_n_snip();
    out[6] = row.get_n_kylon();
}

std::string pad_left(const std::string& s, std::size_t width)
{
    std::size_t w = text_width(s);
    return w >= width ? s : std::string(width - w, ' ') + s;
}

std::string csv_field(const std::string& s)
{
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

}  // namespace

std::size_t text_width(const std::string& utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string fixed_text(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    std::string s = buf;
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

int level_decimals(double from, double step, double head)
{
    int d = 2;
    for (double x : {from, step, head}) {
        int need = 0;
        while (need < 6 && std::fabs(x * std::pow(10.0, need) - std::round(x * std::pow(10.0, need))) >
                               1e-6 * std::pow(10.0, need))
            ++need;
        d = need > d ? need : d;
    }
    return d;
}

namespace {

std::string without_trailing_blanks(std::string line)
{
    std::size_t end = line.find_last_not_of(' ');
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line + "\n";
}

}  // namespace

std::string format_table(const std::vector<level_result>& results, int level_decimals)
{
    // Cells first, then the widths.
    std::vector<std::vector<std::string>> rows;
    for (const level_result& r : results) {
        std::vector<std::string> cells;
        cells.push_back(fixed_text(r.get_level(), level_decimals));
        cells.push_back(fixed_text(r.get_depth(), level_decimals));
        if (r.is_ok()) {
            double f[7];
            forces(r.get_row(), f);
            for (int i = 0; i < 7; ++i)
                cells.push_back(fixed_text(f[i], kForceDecimals[i]));
            cells.push_back("ok");
        } else {
            for (int i = 2; i < kNumbers; ++i)
                cells.push_back("-");
            cells.push_back(r.get_message());
        }
        rows.push_back(cells);
    }
    std::size_t width[kNumbers];
    for (int i = 0; i < kNumbers; ++i) {
        width[i] = std::max({text_width(kColumns[i].name), text_width(kColumns[i].formula),
                             text_width(kColumns[i].unit)});
        for (const std::vector<std::string>& cells : rows)
            width[i] = std::max(width[i], text_width(cells[i]));
    }
    std::string out;
    for (int line = 0; line < 3; ++line) {
        std::string text;
        for (int i = 0; i < kNumbers; ++i) {
            const column& c = kColumns[i];
            text += pad_left(line == 0 ? c.name : line == 1 ? c.formula : c.unit, width[i]) + "  ";
        }
        out += without_trailing_blanks(text + (line == 0 ? "Outcome" : ""));
    }
    for (const std::vector<std::string>& cells : rows) {
        std::string text;
        for (int i = 0; i < kNumbers; ++i)
            text += pad_left(cells[i], width[i]) + "  ";
        out += without_trailing_blanks(text + cells[kNumbers]);
    }
    return out;
}

std::string format_csv(const std::vector<level_result>& results)
{
    std::string out = std::string(kCsvHeader) + "\n";
    for (const level_result& r : results) {
        out += level_text(r.get_level()) + "," + level_text(r.get_depth()) + ",";
        if (r.is_ok()) {
            double f[7];
            forces(r.get_row(), f);
            for (int i = 0; i < 7; ++i)
                out += fixed_text(f[i], kForceDecimals[i]) + ",";
            out += "ok\n";
        } else {
            out += ",,,,,,," + csv_field(r.get_message()) + "\n";
        }
    }
    return out;
}

}  // namespace sweep
