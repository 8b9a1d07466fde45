#include "io/fragment.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {
template <typename T>
std::string format_any(const char* format, T value)
{
    char small[64];
    int n = std::snprintf(small, sizeof small, format, value);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // A huge value printed in fixed notation: make room for all of it.
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), format, value);
    return std::string(big.data(), static_cast<size_t>(n));
}

// The one conversion of a report format that the direct path handles:
// '%', an optional '-', a field width, for a real an optional '.' and
// precision and then "lf" or "f", for an integer "d"; after it plain text
// without another '%'. Every other format goes to snprintf.
struct conversion {
    bool left = false;
    size_t width = 0;
    int precision = -1;
    const char* tail = nullptr;
};

bool parse_conversion(const char* f, bool real, conversion& c)
{
    if (*f++ != '%')
        return false;
    if (*f == '-') {
        c.left = true;
        ++f;
    }
    if (*f == '0')  // zero padding is printf's
        return false;
    for (; *f >= '0' && *f <= '9'; ++f) {
        c.width = c.width * 10 + static_cast<size_t>(*f - '0');
        if (c.width > 100)
            return false;
    }
    if (real) {
        if (*f == '.') {
            c.precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f) {
                c.precision = c.precision * 10 + (*f - '0');
                if (c.precision > 20)
                    return false;
            }
        } else {
            c.precision = 6;
        }
        if (*f == 'l')
            ++f;
        if (*f++ != 'f')
            return false;
    } else if (*f++ != 'd') {
        return false;
    }
    if (std::strchr(f, '%') != nullptr)
        return false;
    c.tail = f;
    return true;
}

std::string padded(const conversion& c, const char* digits, size_t n)
{
    size_t pad = c.width > n ? c.width - n : 0;
    size_t tail = std::strlen(c.tail);
    char small[64];
    if (pad + n + tail > sizeof small) {
        std::string out;
        if (!c.left)
            out.append(pad, ' ');
        out.append(digits, n);
        if (c.left)
            out.append(pad, ' ');
        out.append(c.tail, tail);
        return out;
    }
    char* p = small;
    if (!c.left) {
        std::memset(p, ' ', pad);
        p += pad;
    }
    std::memcpy(p, digits, n);
    p += n;
    if (c.left) {
        std::memset(p, ' ', pad);
        p += pad;
    }
    std::memcpy(p, c.tail, tail);
    p += tail;
    return std::string(small, static_cast<size_t>(p - small));
}

// Fixed notation of a finite x with p decimals, p up to 4, as printf's %.pf
// writes it: x times 10^p is exact in a long double with a 64-bit significand
// (the 53 bits of x times 5^p need at most 10 more), so rounding it to the
// nearest integer, ties to even, gives printf's digits. Returns the length
// written, or 0 where this way does not apply (then to_chars does it).
size_t fixed_digits(double x, int p, char* out)
{
    static const long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
    if (std::numeric_limits<long double>::digits < 64 || p < 0 || p > 4)
        return 0;
    long double t = std::fabs(static_cast<long double>(x)) * kScale[p];
    if (!(t < 1e18L))
        return 0;
    // Round half to even; t - n is exact, both being whole parts of t.
    unsigned long long n = static_cast<unsigned long long>(t);
    long double rest = t - static_cast<long double>(n);
    if (rest > 0.5L || (rest == 0.5L && (n & 1) != 0))
        ++n;
    char rev[24];
    size_t k = 0;
    do {
        rev[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || k < static_cast<size_t>(p) + 1);
    size_t len = 0;
    if (std::signbit(x))
        out[len++] = '-';
    while (k > static_cast<size_t>(p))
        out[len++] = rev[--k];
    if (p > 0) {
        out[len++] = '.';
        while (k > 0)
            out[len++] = rev[--k];
    }
    return len;
}
}

// The report holds tens of thousands of numbers; the printf machinery was most
// of the run time. The direct path writes the same bytes: the digits of the
// exact binary value rounded to nearest, ties to even (std::to_chars with a
// precision is specified as printf's %.Nf in the "C" locale), padded to the
// width, then the text after the conversion.
std::string format_fragment(const char* format, double value)
{
    conversion c;
    if (std::isfinite(value) && parse_conversion(format, true, c)) {
        char digits[400];  // the largest double in fixed notation with 20 decimals fits
        size_t n = fixed_digits(value, c.precision, digits);
        if (n != 0)
            return padded(c, digits, n);
        std::to_chars_result r =
            std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, c.precision);
        if (r.ec == std::errc())
            return padded(c, digits, static_cast<size_t>(r.ptr - digits));
    }
    return format_any(format, value);
}

std::string format_fragment(const char* format, int value)
{
    conversion c;
    if (parse_conversion(format, false, c)) {
        char digits[16];
        std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
        if (r.ec == std::errc())
            return padded(c, digits, static_cast<size_t>(r.ptr - digits));
    }
    return format_any(format, value);
}
