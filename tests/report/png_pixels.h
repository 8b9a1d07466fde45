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

// A browser's screenshot that shows a page: many colours and a fair share of
// inked pixels. Without zlib the pixels cannot be read, and the file's size
// stands in (a blank page compresses to little). width is the width the
// screenshot was asked for (0: any).
void expect_page_in_screenshot(const std::string& png, int width = 0);

}  // namespace report_testing

#endif
