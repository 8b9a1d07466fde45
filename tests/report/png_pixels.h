#ifndef KESTROLAN_TESTS_REPORT_PNG_PIXELS_H
#define KESTROLAN_TESTS_REPORT_PNG_PIXELS_H

#include <cstdint>
#include <string>
#include <vector>

namespace report_testing {

// The pixels of an 8-bit RGB or RGBA PNG (what a browser's screenshot is),
// as RGB triples row by row: true when the file could be read.
bool read_png_rgb(const std::string& bytes, int& width, int& height,
                  std::vector<std::uint8_t>& rgb, std::string& message);

}  // namespace report_testing

#endif
