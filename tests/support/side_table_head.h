#ifndef KESTROLAN_TESTS_SUPPORT_SIDE_TABLE_HEAD_H
#define KESTROLAN_TESTS_SUPPORT_SIDE_TABLE_HEAD_H

#include <string>
#include <vector>

namespace testing_support {

// Captions of each column of the side table, top line first, as the report
// shows them (UTF-8; column 1 starts with the raw byte 0xB9).
extern const std::vector<std::vector<std::string>> kSideTableCaptions;

// The side table's head as the report holds it, KOI8-R bytes: two line ends,
// the title, a rule of 175 dashes, nine lines of 22 cells of 7 characters
// separated by tabs, and the rule again.
std::string side_table_head_koi8();

}  // namespace testing_support

#endif
