#ifndef KESTROLAN_SWEEP_SWEEP_TEXT_H
#define KESTROLAN_SWEEP_SWEEP_TEXT_H

#include <string>

namespace sweep {

// The texts of the sweep's numbers, in the "C" notation whatever the locale.

// A level or length in metres as plain decimal text, as the input data file
// would hold it: at most six decimals (a micrometre), no trailing zeros, never
// "-0". Every digit of the integer part is written, however large the value.
std::string level_text(double x);

// x with a fixed number of decimals; every digit of the integer part is
// written, however large; never "-0.00".
std::string fixed_text(double x, int decimals);

// The decimals that show the sweep's levels and depths exactly: those of from,
// step and the ground level at the pile head, at least two and at most six.
int level_decimals(double from, double step, double head);

// A CSV field: quoted (with inner quotes doubled) when it holds a comma, a
// quote or a line end.
std::string csv_field(const std::string& text);

// Text for XML character data and attribute values; control characters other
// than tab and line ends, which XML cannot hold, become blanks.
std::string xml_escape(const std::string& text);

}  // namespace sweep

#endif
