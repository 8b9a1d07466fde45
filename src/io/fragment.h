#ifndef KESTROLAN_IO_FRAGMENT_H
#define KESTROLAN_IO_FRAGMENT_H

#include <string>

// One number of the report, formatted with a printf-style format into a text
// that holds the whole formatted value, however wide.
std::string format_fragment(const char* format, double value);
std::string format_fragment(const char* format, int value);

#endif
