#include "io/numtext.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The number ends right before a comma that is followed by a digit: the value
// was written with a decimal comma. A comma followed by anything else ('2,x')
// is just text after the number, as for atof.
bool comma_after_number(const char* end)
{
    // end[1] is read only after end[0] proved to be a comma, so it is at worst the terminating
    // NUL.
    return end[0] == ',' && std::isdigit(static_cast<unsigned char>(end[1]));
}

}  // namespace

numtext_status numtext_int(const std::string& text, int& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    long wide = std::strtol(start, &end, 10);
    value = 0;
    if (end == start)
        return numtext_status::not_a_number;
    if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX)
        return numtext_status::out_of_range;
    if (comma_after_number(end))
        return numtext_status::decimal_comma;
    value = static_cast<int>(wide);
    return numtext_status::ok;
}

numtext_status numtext_real(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    double wide = std::strtod(start, &end);
    value = 0;
    if (end == start)
        return numtext_status::not_a_number;
    // Overflow comes back from strtod as an infinity, so this test covers it without errno; a tiny
    // value that underflows is accepted.
    if (!std::isfinite(wide))
        return numtext_status::not_finite;
    if (comma_after_number(end))
        return numtext_status::decimal_comma;
    value = wide;
    return numtext_status::ok;
}

std::size_t numtext_int_length(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    std::strtol(start, &end, 10);
    return static_cast<std::size_t>(end - start);
}

std::size_t numtext_real_length(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    std::strtod(start, &end);
    return static_cast<std::size_t>(end - start);
}

std::string numtext_problem(numtext_status status)
{
    switch (status) {
    case numtext_status::ok:
        return "";
    case numtext_status::not_a_number:
        return "is not a number";
    case numtext_status::decimal_comma:
        return "has a decimal comma; write a decimal point";
    case numtext_status::not_finite:
        return "is not a finite number";
    case numtext_status::out_of_range:
        return "is outside the range of an integer";
    }
    return "";
}

bool numtext_whole_int(const std::string& token, int& value)
{
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    if (i == token.size())
        return false;
    // Going by size() rather than to the first NUL catches a NUL inside the token, where strtol
    // would just stop.
    for (std::size_t j = i; j < token.size(); ++j)
        if (token[j] < '0' || token[j] > '9')
            return false;
    errno = 0;
    long wide = std::strtol(token.c_str(), nullptr, 10);
    // On refusal value keeps what the caller had, unlike in numtext_int, which zeroes it.
    if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = static_cast<int>(wide);
    return true;
}

std::string numtext_hex(unsigned char byte)
{
    static const char kHex[] = "0123456789ABCDEF";
    return std::string{kHex[byte >> 4], kHex[byte & 0xF]};
}

std::string numtext_shown(const std::string& token)
{
    // The UTF-8 byte-order mark that an editor puts before a file's first
    // word: it shows as nothing, so a quoted token would look like one that
    // must have been read.
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (c == 0xEF && token.compare(i, 3, kByteOrderMark) == 0) {
            out += "\\xEF\\xBB\\xBF";
            i += 2;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x" + numtext_hex(c);
        } else {
            out.push_back(token[i]);
        }
    }
    return out;
}
