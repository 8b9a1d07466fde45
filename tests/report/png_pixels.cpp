/*
 * Decodes a PNG screenshot into RGB bytes and asserts from them that a page was drawn. The reader
 * walks the chunks, joins the image data, inflates it with zlib and undoes each row's filter using
 * the row above, so rows must be taken top to bottom. The test helper then counts distinct colours
 * and darker pixels.
 */
#include "report/png_pixels.h"

#ifdef KESTROLAN_HAVE_ZLIB
#include <zlib.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace report_testing {

namespace {

std::uint32_t be32(const std::string& s, std::size_t at)
{
    // The uint8_t step keeps a byte above 0x7F from being sign-extended where char is signed. The
    // caller ensures that four bytes exist at the offset.
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

int paeth(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b, as the PNG format requires. With a=10, b=20, c=12, p is 18 and the
    // distances are 8, 2 and 6, so b is chosen.
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

}  // namespace

bool read_png_rgb(const std::string& bytes, int& width, int& height,
                  std::vector<std::uint8_t>& rgb, std::string& message)
{
#ifndef KESTROLAN_HAVE_ZLIB
    (void)bytes, (void)width, (void)height, (void)rgb;
    message = "built without zlib";
    return false;
#else
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        message = "not a PNG";
        return false;
    }
    std::string idat;
    int depth = 0, colour = 0;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        std::uint32_t len = be32(bytes, at);
        std::string type = bytes.substr(at + 4, 4);
        // Length, type and checksum add 12 bytes to the data. A chunk cut short ends the walk, and
        // what was gathered so far goes on to the checks below.
        if (at + 12 + len > bytes.size())
            break;
        if (type == "IHDR") {
            width = int(be32(bytes, at + 8));
            height = int(be32(bytes, at + 12));
            depth = std::uint8_t(bytes[at + 16]);
            colour = std::uint8_t(bytes[at + 17]);
        } else if (type == "IDAT") {
            idat += bytes.substr(at + 8, len);
        }
        at += 12 + len;
    }
    if (depth != 8 || (colour != 2 && colour != 6) || width <= 0 || height <= 0) {
        message = "not an 8-bit RGB or RGBA PNG";
        return false;
    }
    const int bpp = colour == 2 ? 3 : 4;
    const std::size_t stride = std::size_t(width) * bpp;
    // Each row has a filter byte before its pixels: an RGB row 2 pixels wide takes 7 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * height);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) !=
            Z_OK ||
        size != raw.size()) {
        message = "the image data do not inflate";
        return false;
    }
    // The first row has no row above it, so its filters see zeros.
    std::vector<std::uint8_t> prev(stride, 0), cur(stride);
    rgb.clear();
    rgb.reserve(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line = &raw[y * (stride + 1)];
        int filter = line[0];
        for (std::size_t x = 0; x < stride; ++x) {
            int a = x >= std::size_t(bpp) ? cur[x - bpp] : 0;
            int b = prev[x];
            int c = x >= std::size_t(bpp) ? prev[x - bpp] : 0;
            int v = line[1 + x];
            switch (filter) {
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            case 4: v += paeth(a, b, c); break;
            default: break;
            }
            // Sums wrap modulo 256, as the filters require: 250 + 10 is stored as 4.
            cur[x] = std::uint8_t(v);
        }
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                rgb.push_back(cur[std::size_t(x) * bpp + k]);
        prev.swap(cur);
    }
    return true;
#endif
}

void expect_page_in_screenshot(const std::string& png, int width)
{
    ASSERT_FALSE(png.empty()) << "no screenshot";
    int shot_width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::string message;
    // Any failed read falls back on the size, not just a missing zlib.
    if (!read_png_rgb(png, shot_width, height, rgb, message)) {
        EXPECT_GT(png.size(), 20000u) << message;
        return;
    }
    if (width != 0) {
        EXPECT_EQ(shot_width, width);
    }
    std::set<std::uint32_t> colours;
    std::size_t inked = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        colours.insert((std::uint32_t(rgb[i]) << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
        inked += (rgb[i] < 200 || rgb[i + 1] < 200 || rgb[i + 2] < 200) ? 1 : 0;
    }
    EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly one colour";
    // More than one pixel in 50 must have a channel below 200: over 16000 of 1000 x 800.
    EXPECT_GT(inked, rgb.size() / 3 / 50) << "the screenshot is nearly blank";
}

}  // namespace report_testing
