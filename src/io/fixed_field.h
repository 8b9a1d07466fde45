#ifndef KESTROLAN_IO_FIXED_FIELD_H
#define KESTROLAN_IO_FIXED_FIELD_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/fixed_point.h"

// One number of a table in a printf field whose conversion is known when the
// program is compiled: "%W.Plf" (fixed_real) or "%Wd" / "%-Wd" (fixed_int),
// followed by one character (the tab between cells, the newline at the end of
// a row). With width and precision constants, the digits go straight to their
// places: no format is read, no length is counted for a right-aligned number,
// and the divisions by powers of ten are multiplications.
//
// write() covers a value that fits its field, which is then always exactly
// kBytes long (the field and its character). It puts a block of
// kFixedBlock bytes at out, of which the bytes after the field are blanks for
// the next field to overwrite, and returns kBytes. For a value wider than its
// field, or not a finite number, it writes nothing usable and returns 0: such
// a value is left to the general formatter (fragment_format, with format()),
// which follows printf in every case.
constexpr std::size_t kFixedBlock = 16;

namespace fixed_field_detail {
inline constexpr char kBlanks[kFixedBlock + 1] = "                ";

inline void blank_block(char* out)
{
    std::memcpy(out, kBlanks, kFixedBlock);
}

inline std::uint64_t bits_of(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline std::uint64_t bits_of(int x)
{
    return static_cast<std::uint32_t>(x);
}
}  // namespace fixed_field_detail

template <int Width, int Precision, char Tail>
struct fixed_real {
    static_assert(Precision >= 1 && Precision <= 4, "the exact scaling covers 1 to 4 decimals");
    static_assert(Width >= Precision + 3 && Width + 1 <= static_cast<int>(kFixedBlock) &&
                      Width <= 10,
                  "a field holds a sign, a digit and the decimals, within one block");
    using value_type = double;
    static constexpr std::size_t kBytes = Width + 1;

    static std::string format()
    {
        return "%" + std::to_string(Width) + "." + std::to_string(Precision) + "lf" + Tail;
    }

    static std::size_t write(double x, char* out)
    {
        using namespace fixed_point;
        // The scaled value of a field of Width characters: a decimal point
        // and Width - 1 digits, or a minus sign and Width - 2 digits. Below
        // 10^9, so the digits are formed in 32 bits.
        constexpr std::uint64_t kLimit = pow10(Width - 1);
        constexpr std::uint32_t kScale = static_cast<std::uint32_t>(pow10(Precision));
        std::uint64_t scaled = 0;
        if (!scaled_integer(x, Precision, kLimit, scaled))
            return 0;
        // printf writes the sign of every negative value, of -0.0 too, and of
        // one that rounds to zero.
        const bool negative = std::signbit(x);
        if (negative && scaled >= kLimit / 10)
            return 0;
        const std::uint32_t n = static_cast<std::uint32_t>(scaled);
        fixed_field_detail::blank_block(out);
        out[Width] = Tail;
        char* q = out + Width;
        decimal_places(n % kScale, Precision, q);
        q -= Precision;
        *--q = '.';
        q = decimal_digits32(n / kScale, q);
        if (negative)
            q[-1] = '-';
        return kBytes;
    }
};

template <int Width, bool Left, char Tail>
struct fixed_int {
    static_assert(Width >= 2 && Width + 1 <= static_cast<int>(kFixedBlock) && Width <= 9,
                  "a field holds a sign and a digit, within one block");
    using value_type = int;
    static constexpr std::size_t kBytes = Width + 1;

    static std::string format()
    {
        return std::string("%") + (Left ? "-" : "") + std::to_string(Width) + "d" + Tail;
    }

    static std::size_t write(int x, char* out)
    {
        using namespace fixed_point;
        constexpr std::uint64_t kLimit = pow10(Width);
        const bool negative = x < 0;
        // Unsigned negation: the magnitude of the smallest int too.
        const std::uint32_t n = negative ? 0u - static_cast<std::uint32_t>(x)
                                         : static_cast<std::uint32_t>(x);
        if (n >= (negative ? kLimit / 10 : kLimit))
            return 0;
        fixed_field_detail::blank_block(out);
        out[Width] = Tail;
        if (Left) {
            const std::size_t length = (negative ? 1 : 0) + digit_count(n);
            decimal_digits32(n, out + length);
            if (negative)
                out[0] = '-';
        } else {
            char* q = decimal_digits32(n, out + Width);
            if (negative)
                q[-1] = '-';
        }
        return kBytes;
    }
};

#endif
