#include "io/fragment.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Fixed notation of a finite x with p decimals, p up to 4, as printf's %.pf
// writes it: x times 10^p is exact in a long double with a 64-bit significand
// (the 53 bits of x times 5^p need at most 10 more), so rounding it to the
// nearest integer, ties to even, gives printf's digits. Returns the length
// written, or 0 where this way does not apply (then to_chars does it).
std::size_t fixed_digits(double x, int p, char* out)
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
    std::size_t k = 0;
    do {
        rev[k++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0 || k < static_cast<std::size_t>(p) + 1);
    std::size_t len = 0;
    if (std::signbit(x))
        out[len++] = '-';
    while (k > static_cast<std::size_t>(p))
        out[len++] = rev[--k];
    if (p > 0) {
        out[len++] = '.';
        while (k > 0)
            out[len++] = rev[--k];
    }
    return len;
}

}  // namespace

fragment_format::fragment_format(const char* format) : m_format(format)
{
    m_real_direct = parse(true);
    if (!m_real_direct)
        m_int_direct = parse(false);
}

// The one conversion of a report format that the direct path handles: '%', an
// optional '-', a field width, for a real an optional '.' and precision and
// then "lf" or "f", for an integer "d"; after it up to kTailMax bytes of plain
// text without another '%'.
bool fragment_format::parse(bool real)
{
    m_left = false;
    m_width = 0;
    m_precision = -1;
    m_tail_length = 0;
    const char* f = m_format.c_str();
    if (*f++ != '%')
        return false;
    if (*f == '-') {
        m_left = true;
        ++f;
    }
    if (*f == '0')  // zero padding is printf's
        return false;
    for (; *f >= '0' && *f <= '9'; ++f) {
        m_width = m_width * 10 + static_cast<std::size_t>(*f - '0');
        if (m_width > 100)
            return false;
    }
    if (real) {
        if (*f == '.') {
            m_precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f) {
                m_precision = m_precision * 10 + (*f - '0');
                if (m_precision > 20)
                    return false;
            }
        } else {
            m_precision = 6;
        }
        if (*f == 'l')
            ++f;
        if (*f++ != 'f')
            return false;
    } else if (*f++ != 'd') {
        return false;
    }
    const std::size_t tail = std::strlen(f);
    if (tail > kTailMax || std::memchr(f, '%', tail) != nullptr)
        return false;
    std::memcpy(m_tail, f, tail);
    m_tail_length = tail;
    return true;
}

std::size_t fragment_format::padded(const char* digits, std::size_t n, char* out,
                                    std::size_t room) const
{
    const std::size_t pad = m_width > n ? m_width - n : 0;
    const std::size_t total = pad + n + m_tail_length;
    if (total > room)
        return total;
    char* p = out;
    if (!m_left) {
        std::memset(p, ' ', pad);
        p += pad;
    }
    std::memcpy(p, digits, n);
    p += n;
    if (m_left) {
        std::memset(p, ' ', pad);
        p += pad;
    }
    std::memcpy(p, m_tail, m_tail_length);
    return total;
}

template <typename T>
std::size_t fragment_format::by_printf(T value, char* out, std::size_t room) const
{
    char small[512];
    int n = std::snprintf(small, sizeof small, m_format.c_str(), value);
    if (n < 0)
        return 0;
    const std::size_t length = static_cast<std::size_t>(n);
    if (length > room)
        return length;
    if (length == 0)
        return 0;
    if (length < sizeof small) {
        std::memcpy(out, small, length);
        return length;
    }
    // A huge value printed in fixed notation, or a huge width.
    std::vector<char> big(length + 1);
    std::snprintf(big.data(), big.size(), m_format.c_str(), value);
    std::memcpy(out, big.data(), length);
    return length;
}

// The report holds tens of thousands of numbers; the printf machinery was most
// of the run time. The direct path writes the same bytes: the digits of the
// exact binary value rounded to nearest, ties to even (std::to_chars with a
// precision is specified as printf's %.Nf in the "C" locale), padded to the
// width, then the text after the conversion.
std::size_t fragment_format::write(double value, char* out, std::size_t room) const
{
    if (m_real_direct && std::isfinite(value)) {
        char digits[400];  // the largest double in fixed notation with 20 decimals fits
        std::size_t n = fixed_digits(value, m_precision, digits);
        if (n != 0)
            return padded(digits, n, out, room);
        std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value,
                                               std::chars_format::fixed, m_precision);
        if (r.ec == std::errc())
            return padded(digits, static_cast<std::size_t>(r.ptr - digits), out, room);
    }
    return by_printf(value, out, room);
}

std::size_t fragment_format::write(int value, char* out, std::size_t room) const
{
    if (m_int_direct) {
        char digits[16];
        std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
        if (r.ec == std::errc())
            return padded(digits, static_cast<std::size_t>(r.ptr - digits), out, room);
    }
    return by_printf(value, out, room);
}

namespace {
template <typename T>
std::string format_any(const char* format, T value)
{
    const fragment_format f(format);
    char small[64];
    std::size_t n = f.write(value, small, sizeof small);
    if (n <= sizeof small)
        return std::string(small, n);
    std::string big(n, '\0');
    f.write(value, &big[0], n);
    return big;
}
}  // namespace

std::string format_fragment(const char* format, double value)
{
    return format_any(format, value);
}

std::string format_fragment(const char* format, int value)
{
    return format_any(format, value);
}
