#ifndef KESTROLAN_IO_TEXT_LINES_H
#define KESTROLAN_IO_TEXT_LINES_H

#include <string>
#include <vector>

// A text cut at its line ends (no empty last line for a final line end).
std::vector<std::string> lines_of(const std::string& text);

#endif
