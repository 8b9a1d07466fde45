#include "io/fragment.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "io/fixed_point.h"
#include "io/float_chars.h"

namespace {

using fixed_point::decimal_digits;
using fixed_point::decimal_places;
using fixed_point::digit_count;

// Every number the direct path writes stays below this once scaled.
const std::uint64_t kScaledLimit = 1000000000000000000ULL;

// n split at its last decimal places, by a divisor the compiler knows.
template <unsigned Divisor>
inline std::uint64_t split_at(std::uint64_t n, unsigned& decimals)
{
    decimals = static_cast<unsigned>(n % Divisor);
    return n / Divisor;
}

// n split at p decimals (p up to 4).
inline std::uint64_t split_decimals(std::uint64_t n, int p, unsigned& decimals)
{
    switch (p) {
    case 1: return split_at<10>(n, decimals);
    case 2: return split_at<100>(n, decimals);
    case 3: return split_at<1000>(n, decimals);
    case 4: return split_at<10000>(n, decimals);
    default:
        decimals = 0;
        return n;
    }
}

}  // namespace

fragment_format::fragment_format(const char* format) : m_format(format)
{
    m_real_direct = parse(true);
    if (!m_real_direct)
        m_int_direct = parse(false);
    m_real_fast = m_real_direct && m_width <= kFastPiece;
}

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

// The fastest path, for a field up to kFastPiece wide with room to spare:
// every byte is written once in its place, the padding and the text after
// the number as blocks of a fixed size (a few register moves, no call); the
// bytes past the end are overwritten by whatever comes next.
std::size_t fragment_format::place(bool negative, std::uint64_t n, int p, char* out) const
{
    unsigned decimals = 0;
    const std::uint64_t whole = split_decimals(n, p, decimals);
    const std::size_t length =
        (negative ? 1 : 0) + digit_count(whole) + (p > 0 ? static_cast<std::size_t>(p) + 1 : 0);
    const std::size_t pad = m_width > length ? m_width - length : 0;
    char* at = out;
    if (m_left) {
        std::memset(out + length, ' ', kFastPiece);
    } else {
        std::memset(out, ' ', kFastPiece);
        at += pad;
    }
    char* end = at + length;
    char* q = end;
    if (p > 0) {
        decimal_places(decimals, p, q);
        q -= p;
        *--q = '.';
    }
    decimal_digits(whole, q);
    if (negative)
        at[0] = '-';
    std::memcpy(out + pad + length, m_tail, kTailMax);
    return pad + length + m_tail_length;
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
// precision is specified as printf's %.Nf in the "C" locale, and
// scaled_integer gives the same for up to 4 decimals), padded to the width,
// then the text after the conversion.
std::size_t fragment_format::write(double value, char* out, std::size_t room) const
{
    std::uint64_t n = 0;
    if (m_real_fast && room >= kFastRoom &&
        fixed_point::scaled_integer(value, m_precision, kScaledLimit, n))
        return place(std::signbit(value), n, m_precision, out);
    return write_otherwise(value, out, room);
}

std::size_t fragment_format::write_otherwise(double value, char* out, std::size_t room) const
{
    if (!m_real_direct || !std::isfinite(value))
        return by_printf(value, out, room);
    char digits[400];  // the largest double in fixed notation with 20 decimals fits
    std::to_chars_result r =
        float_chars::to_chars_fixed(digits, digits + sizeof digits, value, m_precision);
    if (r.ec != std::errc())
        return by_printf(value, out, room);
    return padded(digits, static_cast<std::size_t>(r.ptr - digits), out, room);
}

std::size_t fragment_format::write(int value, char* out, std::size_t room) const
{
    if (!m_int_direct)
        return by_printf(value, out, room);
    if (room >= kFastRoom && m_width <= kFastPiece) {
        const std::int64_t wide = value;
        const bool negative = wide < 0;
        return place(negative, static_cast<std::uint64_t>(negative ? -wide : wide), 0, out);
    }
    char digits[16];
    std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    return padded(digits, static_cast<std::size_t>(r.ptr - digits), out, room);
}

namespace {
template <typename T>
std::string format_any(const char* format, T value)
{
    const fragment_format f(format);
    char small[fragment_format::kFastRoom];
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
