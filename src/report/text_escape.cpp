#include "report/text_escape.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "io/float_chars.h"

namespace report {

namespace {

// The length of the valid UTF-8 sequence at s[i], or 0.
std::size_t sequence_length(const std::string& s, std::size_t i)
{
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                  : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
    if (n <= 1 || i + n > s.size())
        return n == 1 ? 1 : 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    unsigned char b1 = static_cast<unsigned char>(s[i + 1]);
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 >= 0xA0) || (b0 == 0xF0 && b1 < 0x90) ||
        (b0 == 0xF4 && b1 >= 0x90))
        return 0;
    return n;
}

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

std::string valid_utf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = sequence_length(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes, i, n);
            i += n;
        }
    }
    return out;
}

std::string json_string(const std::string& text)
{
    std::string s = valid_utf8(text);
    std::string out = "\"";
    for (char c : s) {
        unsigned char b = static_cast<unsigned char>(c);
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (b < 0x20 || b == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", b);
            out += buf;
        } else {
            out.push_back(c);
        }
    }
    return out + "\"";
}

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
    return is_json_number(printed) ? printed : json_number(value);
}

std::string html_text(const std::string& text)
{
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
