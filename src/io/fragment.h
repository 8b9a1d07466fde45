#ifndef KESTROLAN_IO_FRAGMENT_H
#define KESTROLAN_IO_FRAGMENT_H

#include <cstddef>
#include <cstdint>
#include <string>

// A printf-style format of one report number ("%10.3lf\t", "%-7d\t"), taken
// apart once, so that a column of thousands of numbers is formatted without
// reading its format again. It writes the bytes snprintf writes.
class fragment_format {
public:
    explicit fragment_format(const char* format);

    // Formats value into out, which has room for `room` bytes, and returns the
    // length of the formatted text. When that length is above room, nothing
    // usable was written: call again with room for that length.
    std::size_t write(double value, char* out, std::size_t room) const;
    std::size_t write(int value, char* out, std::size_t room) const;

    const std::string& text() const { return m_format; }

private:
    // The direct path: the width and precision of the one conversion and the
    // plain text after it. Any other format is left to snprintf.
    static constexpr std::size_t kTailMax = 8;

public:
    // Room at the end of a buffer with which a number of a field up to
    // kFastPiece wide is written by the fastest path.
    static constexpr std::size_t kFastRoom = 128;

private:
    static constexpr std::size_t kFastPiece = 32;

    bool parse(bool real);
    std::size_t write_otherwise(double value, char* out, std::size_t room) const;
    std::size_t place(bool negative, std::uint64_t n, int p, char* out) const;
    std::size_t padded(const char* digits, std::size_t n, char* out, std::size_t room) const;
    template <typename T>
    std::size_t by_printf(T value, char* out, std::size_t room) const;

    std::string m_format;
    bool m_real_direct = false;  // a real conversion the direct path handles
    bool m_int_direct = false;   // an integer conversion the direct path handles
    bool m_real_fast = false;    // a real conversion of a field up to kFastPiece wide
    bool m_left = false;
    std::size_t m_width = 0;
    int m_precision = -1;
    char m_tail[kTailMax] = {};
    std::size_t m_tail_length = 0;
};

// One number of the report, formatted with a printf-style format into a text
// that holds the whole formatted value, however wide.
std::string format_fragment(const char* format, double value);
std::string format_fragment(const char* format, int value);

#endif
