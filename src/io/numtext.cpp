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
bool comma_after_number(const char* start, const char* end)
{
    if (end == start)
        return false;  // no leading number at all
    return end[0] == ',' && std::isdigit(static_cast<unsigned char>(end[1]));
}

}  // namespace

numtext_status numtext_int(const std::string& text, int& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    long wide = std::strtol(start, &end, 10);
    if (errno == ERANGE || wide < INT_MIN || wide > INT_MAX) {
        value = 0;
        return numtext_status::out_of_range;
    }
    value = static_cast<int>(wide);
    if (comma_after_number(start, end))
        return numtext_status::decimal_comma;
    return numtext_status::ok;
}

numtext_status numtext_real(const std::string& text, double& value)
{
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    if (!std::isfinite(value)) {
        value = 0;
        return numtext_status::not_finite;
    }
    if (comma_after_number(start, end))
        return numtext_status::decimal_comma;
    return numtext_status::ok;
}

std::string numtext_problem(numtext_status status)
{
    switch (status) {
    case numtext_status::ok:
        return "";
    case numtext_status::decimal_comma:
        return "has a decimal comma; write a decimal point";
    case numtext_status::not_finite:
        return "is not a finite number";
    case numtext_status::out_of_range:
        return "is outside the range of an integer";
    }
    return "";
}
