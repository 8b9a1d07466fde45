/*
 * Builds pile input directories for the sweep tests and picks single values out of the text that
 * the program writes. The two makers copy the tables first and then write the input, soil and
 * column files under dan/, relative to the current directory, so a test has to be in its scratch
 * directory before it calls them. with_value edits the text of such an input and leaves writing it
 * back to the caller. The lookups signal a missing item by an empty result or NAN, not by a test
 * failure.
 */
#include "sweep/sweep_fixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "support/workdir.h"

namespace sweep_testing {

namespace fs = std::filesystem;
using namespace testing_support;

// Both tip levels are 88.0, so this pile has no point. The tip stands in layer 2, which runs from
// 96.0 down to 85.0, with 3 m of that layer left under it.
void make_bored_sand()
{
    copy_tables();
    write_file("dan/inpdata.txt",
               "Bored pile 0.8 m through loam into medium sand\n"
               "pile_type <2> chars <dan/geolch1.txt> second <dan/geolch2.txt>\n"
               "column <dan/geolvert.txt> report <dan/report.txt>\n"
               "sides <0> <0> diameter <0.8> dz <0.5>\n"
               "upper_tip <88.0> lower_tip <88.0> natural <100.0> head <100.0>\n"
               "gamma_c <1.0> gamma_cr <1.0> gamma_k <1.4> print <1>\n");
    write_file("dan/geolch1.txt",
               "IGE gamma phi c IL xi gamma_cf dense kind f\n{\n"
               "1 19.0 20 25 0.30 0.70 0.8 0 7 n\n"
               "2 19.8 33 1 0.0 0.45 0.8 0 3 n\n"
               "3 20.1 19 40 0.25 0.75 0.8 0 7 n\n}\n");
    write_file("dan/geolvert.txt", "{\n1 96.0\n2 85.0\n3 70.0\n}\n");
}

// The lower tip is 0.4 m below the upper one, so this pile has a point, unlike the one in sand.
void make_bored_clay()
{
    copy_tables();
    write_file("dan/inpdata.txt",
               "Bored pile 1.0 m, type 3, in silty clay under fine sand\n"
               "pile_type <3> chars <dan/geolch1.txt> second <dan/geolch2.txt>\n"
               "column <dan/geolvert.txt> report <dan/report.txt>\n"
               "sides <0> <0> diameter <1.0> dz <0.5>\n"
               "upper_tip <88.0> lower_tip <87.6> natural <100.0> head <100.0>\n"
               "gamma_c <1.0> gamma_cr <1.0> gamma_k <1.4> print <1>\n");
    write_file("dan/geolch1.txt",
               "IGE gamma phi c IL xi gamma_cf dense kind f\n{\n"
               "1 18.5 30 2 0.0 0.45 0.8 0 4 n\n"
               "2 19.6 18 35 0.35 0.72 0.8 0 7 n\n}\n");
    write_file("dan/geolvert.txt", "{\n1 97.0\n2 80.0\n}\n");
}

// Values count in file order across line ends: in the made inputs the sides are 6 and 7 and the
// upper tip is 10. Adding a value to the input shifts the numbers after it.
std::string with_value(const std::string& input, int n, const std::string& value)
{
    // Value tokens: a run of non-blanks that opens with '<'.
    static const std::regex token("[^ \t\r\n\v\f]+");
    int count = 0;
    for (auto it = std::sregex_iterator(input.begin(), input.end(), token);
         it != std::sregex_iterator(); ++it) {
        std::string t = it->str();
        if (t[0] != '<')
            continue;
        if (++count != n)
            continue;
        // In "<88.0>" the '>' is at index 5, so the 4 characters after '<' are replaced and both
        // brackets stay.
        std::size_t close = t.find('>', 2);
        std::string out = input;
        out.replace(it->position() + 1, close - 1, value);
        return out;
    }
    // Reached when n is 0 or larger than the number of values.
    return input;
}

std::vector<std::string> last_side_cells(const std::string& report)
{
    const std::string rule = "\n" + std::string(175, '-') + "\n";
    std::size_t end = report.rfind(rule);
    if (end == std::string::npos)
        return {};
    // When the row is the first line of the text, rfind gives npos, and npos + 1 wraps to 0, the
    // start of the text.
    std::size_t start = report.rfind('\n', end - 1);
    std::string line = report.substr(start + 1, end - start - 1);
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        std::size_t tab = line.find('\t', from);
        std::string cell = line.substr(from, tab == std::string::npos ? tab : tab - from);
        std::size_t a = cell.find_first_not_of(' ');
        std::size_t b = cell.find_last_not_of(' ');
        cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        if (tab == std::string::npos)
            break;
        from = tab + 1;
    }
    // Blank cells are kept as empty strings, so a full row has 22 cells and each keeps its column
    // position.
    if (cells.size() != 22)
        return {};
    return cells;
}

double number_after(const std::string& text, const std::string& label)
{
    std::size_t at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    // strtod skips blanks after the label and gives 0, not NAN, when no number follows.
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        std::string line = text.substr(from, end - from);
        from = end == std::string::npos ? text.size() : end + 1;
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (quoted) {
                // A doubled quote inside a quoted field stands for one quote: "a ""b""" becomes a
                // "b".
                if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    cell += c;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
        }
        cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

std::string line_starting(const std::string& text, const std::string& start)
{
    // A line shorter than start compares unequal, so it needs no length check.
    for (const std::string& line : lines_of(text))
        if (line.compare(0, start.size(), start) == 0)
            return line;
    return "";
}

}  // namespace sweep_testing
