#ifndef KESTROLAN_IO_FIXED_POINT_H
#define KESTROLAN_IO_FIXED_POINT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// The digits of a number in fixed-point notation as printf's %.Nf writes
// them, for up to 4 decimals: the exact binary value scaled and rounded to an
// integer, and that integer's decimal digits written backwards from the end
// of its place. Shared by the general report formatter and the fixed fields
// of the side table, so that both give the same bytes.
namespace fixed_point {

inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Two digits of a number below 100, ending right before end.
inline char* digit_pair(unsigned n, char* end)
{
    end[-2] = kDigitPairs[2 * n];
    end[-1] = kDigitPairs[2 * n + 1];
    return end - 2;
}

// The decimal digits of k, ending right before end; returns their start.
inline char* decimal_digits32(std::uint32_t k, char* end)
{
    char* p = end;
    while (k >= 100) {
        p = digit_pair(k % 100, p);
        k /= 100;
    }
    if (k >= 10)
        return digit_pair(k, p);
    *--p = static_cast<char>('0' + k);
    return p;
}

// The same for a 64-bit n. Most numbers of a report fit 32 bits, whose
// arithmetic is the cheaper.
inline char* decimal_digits(std::uint64_t n, char* end)
{
    char* p = end;
    while (n > 0xFFFFFFFFu) {
        p = digit_pair(static_cast<unsigned>(n % 100), p);
        n /= 100;
    }
    return decimal_digits32(static_cast<std::uint32_t>(n), p);
}

inline std::size_t digit_count(std::uint64_t n)
{
    std::size_t count = 1;
    while (n >= 10000) {
        n /= 10000;
        count += 4;
    }
    if (n >= 100)
        return count + (n >= 1000 ? 3 : 2);
    return count + (n >= 10 ? 1 : 0);
}

// |x| times 10^p rounded to the nearest integer, ties to even, exactly: with
// x = m * 2^e (m the 53-bit significand) it is m * 5^p * 2^(e + p), and m * 5^p
// stays below 2^63 for p up to 4, so whole part and remainder are integer
// shifts. These are the digits printf's %.pf writes. False when p is outside
// 0..4, x is not finite, or the result reaches limit (at most 10^18).
inline bool scaled_integer(double x, int p, std::uint64_t limit, std::uint64_t& n)
{
    constexpr std::uint64_t kPow5[] = {1, 5, 25, 125, 625};
    if (p < 0 || p > 4)
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e = -1074;  // a subnormal
    if (biased != 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    const std::uint64_t a = m * kPow5[p];
    const int shift = -(e + p);  // to the right
    if (shift <= 0) {
        // Infinities and NaNs (the largest exponent) end here too.
        if (-shift >= 63 || a > (limit >> -shift))
            return false;
        n = a << -shift;
    } else if (shift < 64) {
        // Adding just under a half, and one more when the whole part is odd,
        // carries into the whole part exactly when the remainder is above a
        // half or is a half next to an odd whole part: ties to even. The sum
        // stays below 2^63 + 2^62.
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        n = (a + (half - 1) + ((a >> shift) & 1)) >> shift;
    } else {
        n = 0;  // below 2^63 / 2^64: less than a half
    }
    return n < limit;
}

inline constexpr std::uint64_t pow10(int k)
{
    std::uint64_t r = 1;
    for (int i = 0; i < k; ++i)
        r *= 10;
    return r;
}

// The p decimals (p up to 4) of `decimals`, ending right before end.
inline void decimal_places(unsigned decimals, int p, char* end)
{
    switch (p) {
    case 1:
        end[-1] = static_cast<char>('0' + decimals);
        break;
    case 2:
        digit_pair(decimals, end);
        break;
    case 3:
        end[-1] = static_cast<char>('0' + decimals % 10);
        digit_pair(decimals / 10, end - 1);
        break;
    case 4:
        digit_pair(decimals / 100, digit_pair(decimals % 100, end));
        break;
    default:
        break;
    }
}

}  // namespace fixed_point

#endif
