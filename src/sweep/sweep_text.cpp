/*
 * Turns the sweep's numbers and strings into text for its output. Both number functions print
 * through printf_fixed first and tidy the result afterwards, so a negative zero is recognised in
 * the rounded text, not in the double. Nothing is kept between calls.
 */
#include "sweep/sweep_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace sweep {

namespace {

// printf's %.*f into a buffer as long as the number needs: a level of 1e300
// has 301 digits before its point.
std::string printf_fixed(double x, int decimals)
{
    char small[64];
    int n = std::snprintf(small, sizeof small, "%.*f", decimals, x);
    if (n < 0)
        return "";
    // n leaves out the terminating null, so 63 characters fit here and 64 take the second pass.
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, n);
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), "%.*f", decimals, x);
    return std::string(big.data(), n);
}

bool all_zero(const std::string& s)
{
    return s.find_first_not_of("-0.") == std::string::npos;
}

}  // namespace

std::string level_text(double x)
{
    std::string s = printf_fixed(x, 6);
    std::size_t dot = s.find('.');
    if (dot != std::string::npos) {
        // 12.500000 is cut after the 5; in 12.000000 the search stops at the point, which then
        // goes too and leaves 12.
        std::size_t end = s.find_last_not_of('0');
        if (end == dot)
            --end;
        s.erase(end + 1);
    }
    if (s == "-0")
        s = "0";
    return s;
}

std::string fixed_text(double x, int decimals)
{
    std::string s = printf_fixed(x, decimals);
    // With two decimals -0.004 prints as -0.00 and loses its sign here, while -0.01 keeps it.
    if (!s.empty() && s[0] == '-' && all_zero(s))
        s.erase(0, 1);
    return s;
}

int level_decimals(double from, double step, double head)
{
    int d = 2;
    for (double x : {from, step, head}) {
        int need = 0;
        // The tolerance is scaled with the value, so it stays a micrometre: 0.125 is off by 0.5 at
        // two decimals and needs 3, while 1/3 stops at the limit of 6.
        while (need < 6 && std::fabs(x * std::pow(10.0, need) - std::round(x * std::pow(10.0, need))) >
                               1e-6 * std::pow(10.0, need))
            ++need;
        d = need > d ? need : d;
    }
    return d;
}

std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string q = "\"";
    for (char c : text) {
        if (c == '"')
            q += '"';
        q += c;
    }
    return q + "\"";
}

std::string xml_escape(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Where char is signed, the bytes of a UTF-8 letter would count as below 0x20 without
            // the cast and turn into blanks.
            if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
                out += ' ';
            else
                out += ch;
        }
    }
    return out;
}

}  // namespace sweep
