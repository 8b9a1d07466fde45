/*
 * Turns numbers and text into the characters that JSON and HTML accept. A printed number is passed
 * on unchanged if it fits JSON's grammar, otherwise it is formed anew from the double; a value
 * that is not finite becomes null, as JSON has no number for it.
 */
#include "report/text_escape.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "io/float_chars.h"

namespace report {

namespace {

// JSON's number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
bool is_json_number(const std::string& t)
{
    std::size_t i = 0;
    auto digits = [&]() {
        std::size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    // A leading zero must stand alone: 012 stops at the 1 and fails the final length test, while
    // 0.12 passes.
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == t.size();
}

}  // namespace

std::string json_number(double x)
{
    if (!std::isfinite(x))
        return "null";
    char buf[64];
    std::to_chars_result r = float_chars::to_chars_shortest(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::string written_number(double x)
{
    if (!std::isfinite(x))
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", x);
    std::string s = buf;
    if (s == "-0")
        return "0";
    return s;
}

std::string json_number(const std::string& printed, double value)
{
    // Cells such as .5 or 1. are not valid in JSON and take the second way.
    return is_json_number(printed) ? printed : json_number(value);
}

std::string html_text(const std::string& text)
{
    // Cleaning comes first, so the loop can work byte by byte: the bytes of a multi-byte character
    // are all 0x80 or more and pass through unchanged.
    std::string s = valid_utf8(text);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // Control characters have no place in a page; a tab stays.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n')
                out += "\xEF\xBF\xBD";
            else
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace report
