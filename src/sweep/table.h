#ifndef KESTROLAN_SWEEP_TABLE_H
#define KESTROLAN_SWEEP_TABLE_H

#include <string>
#include <vector>

#include "sweep/level_result.h"
#include "sweep/section.h"

namespace sweep {

// The sweep as a table for the console (UTF-8): a three-line head with the
// quantities, what the side terms and N are, and the units, one line per
// level, numbers right-aligned with a decimal point. Levels and depths get
// level_decimals decimals, forces the decimals of the report (two; three for
// the side term by SNiP). A level that did not calculate shows no numbers but
// its message. A series of sections (labelled) gets a first column Section.
std::string format_table(const std::vector<section_sweep>& sections, int level_decimals);
std::string format_table(const std::vector<level_result>& results, int level_decimals);

// The same as CSV (UTF-8, comma-separated, a header row, a point as the
// decimal separator, LF line ends). Levels and depths are written as the
// input file would hold them; the numeric cells of a level that did not
// calculate are empty and its outcome cell holds the message, quoted where
// needed. A series of sections gets a first column section. A level whose
// pile is longer than its section's longest shows its numbers, and the
// outcome "ok; longer than 12 m" (with that section's longest).
std::string format_csv(const std::vector<section_sweep>& sections);
std::string format_csv(const std::vector<level_result>& results);

// The outcome of a level: "ok", "ok; longer than M m" or its message.
std::string outcome_text(const level_result& r, double max_length);

// The names of the CSV's columns of a level (the section column aside), and
// a level's cells as the CSV writes them, before quoting: a cell is empty
// where a level that did not calculate has no number.
std::vector<std::string> csv_names();
std::vector<std::string> csv_cells(const level_result& r, double max_length);

}  // namespace sweep

#endif
