/*
 * Turns a borehole list file into checked entries, or into a one-line message at the first fault.
 * read_borehole_list loads the bytes under a size limit and passes them to parse_borehole_list,
 * which splits them with parse_csv, maps the header's names to positions and then reads row by
 * row. The map must be filled first, since row_reader finds its fields through it, and a row's
 * length must be checked before its fields are read, since the positions index the row unchecked.
 * The reading steps return 0 for success and 1 for a refusal, so they can be chained with || and
 * stop at the first refusal.
 */
#include "site/borehole_list.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "files/input_file.h"
#include "files/open_error.h"
#include "io/numtext.h"
#include "site/csv_table.h"
#include "sweep/sweep_options.h"

namespace site {

namespace {

// The required names stand first because the header check tests just the leading kRequired of
// them. An optional column belongs after them, and the header's messages spell the names out
// separately.
const char* const kColumns[] = {"name", "column", "mouth_level", "ground_at_pile_head", "x", "y"};
const int kRequired = 3;  // the first three names must be there
// A borehole's name is the name of its working directory (--workdirs).
const std::size_t kMaxNameLength = 100;
// The input data file's reader takes a word of at most 256 bytes, brackets included.
const std::size_t kMaxColumnPath = 254;

// Strips blanks and tabs at both ends and keeps those inside: " BH 1" followed by a tab has from 1
// and its last kept character at 4, so 4 characters, "BH 1", remain. Line ends are not stripped.
std::string trimmed(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep, and substr would throw if given npos
    // as its start.
    if (from == std::string::npos)
        return "";
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

// A field as the messages quote it: a line end or a tab of a quoted field
// written as \xNN, so that a message stays one line.
std::string quoted(const std::string& s)
{
    return "'" + numtext_shown(s) + "'";
}

// Where each named column stands in a row (-1: not in the list).
class header_map {
public:
    int read(const csv_row& header, const std::string& where, std::string& message);
    int index(const std::string& name) const
    {
        auto it = at.find(name);
        return it == at.end() ? -1 : it->second;
    }

private:
    // Positions count from 0; the messages add 1.
    std::map<std::string, int> at;
};

bool is_known(const std::string& name)
{
    for (const char* c : kColumns)
        if (name == c)
            return true;
    return false;
}

// Names are matched exactly after trimming, so "Name" is unknown, and so is an empty header field.
// Positions are stored as the header orders them, which is what lets the columns come in any
// order.
int header_map::read(const csv_row& header, const std::string& where, std::string& message)
{
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = trimmed(header[i].text);
        const std::string place = where + ", line 1, column " + std::to_string(i + 1) + ": ";
        if (!is_known(name)) {
            message = place + "the header names an unknown column " + quoted(name) +
                      " (the columns are name, column, mouth_level, ground_at_pile_head, x, y)";
            return 1;
        }
        // Tested before the assignment below, which would silently replace the position of the
        // first column of that name.
        if (at.count(name)) {
            message = place + "the header names the column " + name + " twice";
            return 1;
        }
        at[name] = static_cast<int>(i);
    }
    for (int i = 0; i < kRequired; ++i) {
        if (!at.count(kColumns[i])) {
            message = where + ", line 1: the header has no column " + kColumns[i] +
                      " (it needs name, column and mouth_level)";
            return 1;
        }
    }
    // count gives 0 or 1 here, so unequal counts mean just one of the pair is present. plan_of
    // relies on this when it looks for x alone.
    if (at.count("x") != at.count("y")) {
        message = where + ", line 1: the header names only one of the columns x and y";
        return 1;
    }
    return 0;
}

// Reads one row's fields into an entry, naming the place of what it refuses.
class row_reader {
public:
    row_reader(const header_map& columns, const csv_row& row, const std::string& where)
        : columns(columns), row(row), where(where)
    {
    }
    int read(borehole_entry& e, std::string& message) const;

private:
    // A column the list does not have reads as empty text, just like a blank field. The index is
    // not checked against the row, so check_row_length must have accepted the row first.
    std::string field(const std::string& name) const
    {
        int i = columns.index(name);
        return i < 0 ? "" : trimmed(row[i].text);
    }
    // Call it only for a column that the header has, since an index of -1 would reach outside the
    // row. The line is the field's own, which can lie below the row's first line when an earlier
    // quoted field spans lines.
    std::string place(const std::string& name) const
    {
        int i = columns.index(name);
        return where + ", line " + std::to_string(row[i].line) + ", column " +
               std::to_string(i + 1) + " (" + name + "): ";
    }
    int number(const std::string& name, const char* what, std::string& text, double& value,
               std::string& message) const;
    int name_of(borehole_entry& e, std::string& message) const;
    int levels_of(borehole_entry& e, std::string& message) const;
    int plan_of(borehole_entry& e, std::string& message) const;

    // Held by reference, so the reader must not outlive them; parse_borehole_list uses it as a
    // temporary within one expression.
    const header_map& columns;
    const csv_row& row;
    const std::string& where;
};

// text is set before the parse, so the entry keeps the list's own spelling: a field 12.50 stays
// "12.50" beside the value 12.5. An empty text also selects the message about a missing value.
int row_reader::number(const std::string& name, const char* what, std::string& text,
                       double& value, std::string& message) const
{
    text = field(name);
    if (sweep::parse_number(text, value) == 0)
        return 0;
    message = place(name) + (text.empty() ? std::string("the value is missing (") + what + ")"
                                          : quoted(text) + " is not a number (" + what +
                                                ", with a decimal point)");
    return 1;
}

// Fills name and column, accepting the name first so that the message about a missing column file
// can cite it. Both length limits count bytes: a name in Cyrillic takes two bytes a letter in
// UTF-8, so 100 bytes hold 50 letters.
int row_reader::name_of(borehole_entry& e, std::string& message) const
{
    e.name = field("name");
    if (e.name.empty()) {
        message = place("name") + "the borehole has no name";
        return 1;
    }
    // The name is a directory name of --workdirs: one plain path component.
    if (e.name == "." || e.name == ".." || e.name.find_first_of("/\\\t\r\n") != std::string::npos ||
        e.name.size() > kMaxNameLength) {
        message = place("name") + quoted(e.name) + " cannot name a directory (no '/', '\\', "
                  "tab or line end, not '.' or '..', at most " + std::to_string(kMaxNameLength) + " bytes)";
        return 1;
    }
    e.column = field("column");
    if (e.column.empty()) {
        message = place("column") + "the borehole " + e.name + " names no column file";
        return 1;
    }
    // The column file is value 4 of the borehole's input data file: one word
    // between '<' and '>', as kestrolan reads it from a working directory.
    if (e.column.find_first_of(" \t\r\n>") != std::string::npos ||
        e.column.size() > kMaxColumnPath) {
        message = place("column") + quoted(e.column) + " cannot stand in an input data file "
                  "(no blank, tab, line end or '>', at most " + std::to_string(kMaxColumnPath) +
                  " bytes)";
        return 1;
    }
    return 0;
}

int row_reader::levels_of(borehole_entry& e, std::string& message) const
{
    if (number("mouth_level", "the natural ground level, m", e.mouth_text, e.mouth_level,
               message) != 0)
        return 1;
    // An absent column and a blank field both leave has_head false, and borehole::read then does
    // not set the level at the head.
    if (columns.index("ground_at_pile_head") < 0 || field("ground_at_pile_head").empty())
        return 0;
    // Set before the number is parsed, which does no harm: a refusal ends the whole list and the
    // entry is dropped.
    e.has_head = true;
    return number("ground_at_pile_head", "the ground level at the pile head, m", e.head_text,
                  e.head_level, message);
}

int row_reader::plan_of(borehole_entry& e, std::string& message) const
{
    // Looking for x is enough, because header_map::read has refused a header with only one of the
    // two.
    if (columns.index("x") < 0)
        return 0;
    const bool has_x = !field("x").empty();
    const bool has_y = !field("y").empty();
    if (!has_x && !has_y)
        return 0;
    // The place named is that of the blank field: with x given and y blank, the message points at
    // the y column.
    if (has_x != has_y) {
        message = place(has_x ? "y" : "x") + "x is given without y or y without x";
        return 1;
    }
    // The spelling of the coordinates is not kept, unlike that of the levels.
    std::string text;
    e.has_plan = true;
    return number("x", "the plan coordinate, m", text, e.x, message) ||
           number("y", "the plan coordinate, m", text, e.y, message);
}

int row_reader::read(borehole_entry& e, std::string& message) const
{
    // front() is there because the CSV reader puts at least one field in a row. For a row that
    // spans lines this is the line where it starts.
    e.line = row.front().line;
    return name_of(e, message) || levels_of(e, message) || plan_of(e, message);
}

// Guards the unchecked indexing in row_reader. A comma at the end counts as one more, empty field:
// under a header of three names, "BH1,a.txt,12.5," has 4 fields and is refused.
int check_row_length(const csv_row& row, std::size_t fields, const std::string& where,
                     std::string& message)
{
    if (row.size() == fields)
        return 0;
    message = where + ", line " + std::to_string(row.front().line) + ": " +
              std::to_string(row.size()) + " fields where the header has " +
              std::to_string(fields);
    return 1;
}

}  // namespace

// On a refusal out may still hold the entries accepted before the faulty row, so a caller should
// use it only after a 0.
int parse_borehole_list(const std::string& bytes, const std::string& file_name,
                        std::vector<borehole_entry>& out, std::string& message)
{
    out.clear();
    std::vector<csv_row> rows;
    if (parse_csv(bytes, rows, message) != 0) {
        message = file_name + ", " + message;
        return 1;
    }
    header_map columns;
    // Blank lines make no row, so a file of nothing but blank lines ends here too. The test also
    // keeps front() and the subtraction below valid.
    if (rows.empty()) {
        message = file_name + ": the file is empty (it needs a header row and a row per borehole)";
        return 1;
    }
    if (columns.read(rows.front(), file_name, message) != 0)
        return 1;
    if (rows.size() == 1) {
        message = file_name + ": no borehole (only the header row)";
        return 1;
    }
    // The header row is not counted: 10001 rows are 10000 boreholes and pass, 10002 rows are
    // refused.
    if (rows.size() - 1 > static_cast<std::size_t>(kMaxBoreholes)) {
        message = file_name + ": " + std::to_string(rows.size() - 1) + " boreholes, more than " +
                  std::to_string(kMaxBoreholes);
        return 1;
    }
    // Maps each accepted name to its line, so that a repeat can cite the first. Names are compared
    // exactly, so two that differ in case are two boreholes.
    std::map<std::string, int> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        borehole_entry e;
        if (check_row_length(rows[r], rows.front().size(), file_name, message) != 0 ||
            row_reader(columns, rows[r], file_name).read(e, message) != 0)
            return 1;
        auto it = seen.find(e.name);
        if (it != seen.end()) {
            message = file_name + ", line " + std::to_string(e.line) + ", column " +
                      std::to_string(columns.index("name") + 1) + " (name): the borehole " +
                      e.name + " is listed twice (first on line " + std::to_string(it->second) +
                      ")";
            return 1;
        }
        seen[e.name] = e.line;
        out.push_back(e);
    }
    return 0;
}

// The checks on the file come before it is opened, and the size is checked again on the bytes
// actually read.
int read_borehole_list(const std::string& path, std::vector<borehole_entry>& out,
                       std::string& message)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        message = path + ": cannot read the borehole list: " + std::strerror(errno);
        return 1;
    }
    // A pipe or a device would be read without end, a directory not at all.
    if (!S_ISREG(st.st_mode)) {
        message = path + ": the borehole list is not a regular file";
        return 1;
    }
    if (st.st_size > kMaxListBytes) {
        message = path + ": the borehole list is larger than 16 MiB";
        return 1;
    }
    input_file in;
    if (const int error = in.open(path)) {
        // There a moment ago: too many open files, say, not a missing list.
        message = path + ": cannot read the borehole list: " + system_reason(error);
        return 1;
    }
    std::string bytes;
    // Read to its end, not to the size seen: a file that grows meanwhile is
    // still held to the limit.
    char buffer[65536];
    // The comparison includes the limit itself, so that a file of exactly 16777216 bytes gets one
    // more read, which meets the end of the file. A longer one overshoots by at most one buffer of
    // 65536 bytes.
    while (in && bytes.size() <= static_cast<std::size_t>(kMaxListBytes)) {
        in.read(buffer, sizeof buffer);
        // The last read usually fills only part of the buffer; gcount tells how much of it is new.
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Stopping short of the end is a read failure only while the size is within the limit. Past
    // the limit the loop stopped on purpose, and the next test reports that.
    if (in.bad() || (!in.eof() && bytes.size() <= static_cast<std::size_t>(kMaxListBytes))) {
        message = path + ": cannot read the borehole list";
        return 1;
    }
    if (bytes.size() > static_cast<std::size_t>(kMaxListBytes)) {
        message = path + ": the borehole list is larger than 16 MiB";
        return 1;
    }
    return parse_borehole_list(bytes, path, out, message);
}

}  // namespace site
