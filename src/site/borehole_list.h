#ifndef KESTROLAN_SITE_BOREHOLE_LIST_H
#define KESTROLAN_SITE_BOREHOLE_LIST_H

#include <string>
#include <vector>

namespace site {

// One borehole of a site as its row of the borehole list gives it. The two
// ground levels keep the text of the list as well, so that a working
// directory written for the borehole holds them exactly as the list does.
struct borehole_entry {
    std::string name;
    std::string column;  // the column file, relative to the site
    std::string mouth_text;
    double mouth_level = 0;  // natural ground level, m
    bool has_head = false;   // else the input data file's ground at the pile head
    std::string head_text;
    double head_level = 0;
    bool has_plan = false;  // x and y given
    double x = 0;
    double y = 0;
    int line = 0;  // of the list, for the messages
};

// The borehole list: a header row naming the columns (name, column and
// mouth_level always; ground_at_pile_head, x and y optional; any order), then
// one row per borehole. Refused (with the line and the column named): a bad
// header, a row of another number of fields, an empty or repeated name or a
// name that cannot be a directory name, an empty column file, a level or
// coordinate that is not a number, only one of x and y, no borehole at all.
// 0 read, 1 refused (message, one line, begins with the file's name).
int parse_borehole_list(const std::string& bytes, const std::string& file_name,
                        std::vector<borehole_entry>& out, std::string& message);

// Reads the list from the file: 0 read, 1 refused or unreadable (message).
int read_borehole_list(const std::string& path, std::vector<borehole_entry>& out,
                       std::string& message);

// The most boreholes a list may hold, and the largest file read.
const int kMaxBoreholes = 10000;
const long kMaxListBytes = 16L << 20;

}  // namespace site

#endif
