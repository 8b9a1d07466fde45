#ifndef KESTROLAN_SWEEP_TABLE_H
#define KESTROLAN_SWEEP_TABLE_H

#include <string>
#include <vector>

#include "sweep/level_result.h"

namespace sweep {

// The sweep as a table for the console (UTF-8): a three-line head with the
// quantities, what the side terms and N are, and the units, one line per level, numbers right-aligned with
// a decimal point. Levels and depths get level_decimals decimals, forces the
// decimals of the report (two; three for the side term by SNiP). A level that did not calculate shows no numbers
// but its message.
std::string format_table(const std::vector<level_result>& results, int level_decimals);

// The same as CSV (UTF-8, comma-separated, a header row, a point as the
// decimal separator, LF line ends). Levels and depths are written as the
// input file got them; the numeric cells of a level that did not calculate
// are empty and its outcome cell holds the message, quoted where needed.
std::string format_csv(const std::vector<level_result>& results);

// The decimals that show the sweep's levels and depths exactly: those of from,
// step and the ground level at the pile head, at least two and at most six.
int level_decimals(double from, double step, double head);

// x with a fixed number of decimals in the "C" notation; never "-0.00".
std::string fixed_text(double x, int decimals);

// Number of characters (Unicode code points) in UTF-8 text, for alignment.
std::size_t text_width(const std::string& utf8);

}  // namespace sweep

#endif
