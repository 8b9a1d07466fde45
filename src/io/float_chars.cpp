/*
 * Converts doubles to text and text to doubles in two ways. The by_c_library functions build on
 * snprintf and strtod and are compiled in every build, while the outer functions of the same names
 * forward either to them or to <charconv>, as KESTROLAN_FLOAT_CHARS_FALLBACK decides at compile
 * time. Writing forms the whole text in a string first and copies it into the caller's range only
 * if it fits. Reading first marks where the number ends by the rules of std::from_chars, and only
 * that stretch goes to strtod. No state is kept between calls, apart from the C library's errno.
 */
#include "io/float_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

// The C library's conversions follow the "C" locale here: no program of the
// project sets another one (the companions set "C" explicitly).

namespace float_chars {

namespace by_c_library {

namespace {

// Text that just fills the range is accepted, and no terminating null is written. When it does not
// fit, the range is left untouched.
std::to_chars_result put(char* first, char* last, const std::string& text)
{
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// format must take an int for its '*' and then a double. snprintf returns the full length even
// when it cuts the text, so a result of 64 characters or more is printed again at its known size.
std::string printed(const char* format, int precision, double value)
{
    char small[64];
    int n = std::snprintf(small, sizeof small, format, precision, value);
    if (n < 0)
        return std::string();
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    // One byte more for the null that snprintf writes; the resize below drops it.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), format, precision, value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// The significant digits of a finite nonzero |value| that read back as it,
// as few as can (17 always do), and the decimal exponent of the first.
void shortest_digits(double value, std::string& digits, int& exponent)
{
    std::string sci;
    // The precision counts digits after the first, so 0 to 16 tries 1 to 17 digits, and going
    // upwards makes the first match the shortest. 0.1 stops at once with "1e-01": digits "1",
    // exponent -1.
    for (int precision = 0; precision <= 16; ++precision) {
        sci = printed("%.*e", precision, std::fabs(value));
        if (std::strtod(sci.c_str(), nullptr) == std::fabs(value))
            break;
    }
    const std::size_t e = sci.find('e');
    exponent = std::atoi(sci.c_str() + e + 1);
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
}

// Digits "15" with exponent 20 give "1.5e+20". The exponent has at least two digits, as in printf.
std::string scientific_form(const std::string& digits, int exponent)
{
    std::string s(1, digits[0]);
    if (digits.size() > 1)
        s += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    s += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        s += "0";
    return s + std::to_string(magnitude);
}

// Writes the magnitude only; the caller puts the sign in front. value matters just for large
// integers: 2^60 has the 16 digits 1152921504606847 and exponent 18, and filling up with zeros
// would give 1152921504606847000 instead of 1152921504606846976.
std::string fixed_form(const std::string& digits, int exponent, double value)
{
    const int n = static_cast<int>(digits.size());
    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    // An integer with more places than significant digits is written with its
    // exact digits, as the standard conversion writes it.
    if (n <= exponent + 1)
        return printed("%.*f", 0, std::fabs(value));
    // Digits "125" with exponent 1 split after two places: "12.5".
    return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// word must be in lower case: setting bit 0x20 folds a capital letter of the text onto it.
bool starts_with_word(const char* p, const char* last, const char* word)
{
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word)
            return false;
    return true;
}

// The end of the text that std::from_chars takes for a number; first when
// there is none.
const char* number_end(const char* first, const char* last, std::chars_format format)
{
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    // The longer word goes first, since "inf" is also its beginning.
    if (starts_with_word(p, last, "infinity"))
        return p + 8;
    if (starts_with_word(p, last, "inf"))
        return p + 3;
    if (starts_with_word(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (is_digit(*r) || std::isalpha(static_cast<unsigned char>(*r)) ||
                                 *r == '_'))
                ++r;
            // Without the closing bracket only "nan" is taken.
            if (r != last && *r == ')')
                return r + 1;
        }
        return q;
    }
    const char* digits_from = p;
    while (p != last && is_digit(*p))
        ++p;
    std::ptrdiff_t count = p - digits_from;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && is_digit(*p))
            ++p;
        count += p - fraction;
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "-." does not. A
    // leading blank or '+', which strtod would accept, ends here too.
    if (count == 0)
        return first;
    if (format != std::chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        // An 'e' belongs to the number only if a digit follows: "1e+" ends after the "1".
        if (q != last && is_digit(*q)) {
            while (q != last && is_digit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision)
{
    return put(first, last, printed("%.*f", precision, value));
}

std::to_chars_result to_chars_shortest(char* first, char* last, double value)
{
    // Infinities and NaNs have no digits or exponent to search for; the precision does not affect
    // their text.
    if (!std::isfinite(value))
        return put(first, last, printed("%.*g", 1, value));
    // Taken from the sign bit, as -0.0 compares equal to 0 yet is written "-0".
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return put(first, last, sign + "0");
    std::string digits;
    int exponent = 0;
    shortest_digits(value, digits, exponent);
    const std::string fixed = fixed_form(digits, exponent, value);
    // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than "1e+05"
    // and turns scientific.
    const std::string scientific = scientific_form(digits, exponent);
    // The shorter of the two; fixed where they are as long.
    return put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format)
{
    const char* end = number_end(first, last, format);
    if (end == first)
        return {first, std::errc::invalid_argument};
    // strtod needs a terminated string, and the copy also keeps it from reading past end, for
    // instance into the "x10" of "0x10".
    const std::string text(first, end);
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    const double x = std::strtod(text.c_str(), nullptr);
    // Beyond the range of a double: too large, or so small that nothing of it
    // is left. The standard conversion leaves value as it was.
    if (errno == ERANGE && (std::isinf(x) || x == 0))
        return {end, std::errc::result_out_of_range};
    // A subnormal result is kept even if strtod reported ERANGE for it.
    value = x;
    return {end, std::errc()};
}

}  // namespace by_c_library

#ifdef KESTROLAN_FLOAT_CHARS_FALLBACK

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision)
{
    return by_c_library::to_chars_fixed(first, last, value, precision);
}

std::to_chars_result to_chars_shortest(char* first, char* last, double value)
{
    return by_c_library::to_chars_shortest(first, last, value);
}

std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format)
{
    return by_c_library::from_chars(first, last, value, format);
}

#else

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision)
{
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}

std::to_chars_result to_chars_shortest(char* first, char* last, double value)
{
    // Without a format argument the library itself chooses between fixed and scientific, the
    // choice that the C library version makes by comparing lengths.
    return std::to_chars(first, last, value);
}

std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format)
{
    return std::from_chars(first, last, value, format);
}

#endif

}  // namespace float_chars
