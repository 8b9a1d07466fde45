/*
 * Finds and replaces numbered values in the text of an input file, scanning it afresh on each
 * call. find_value turns a value's number into an offset and a length, and both get_value and
 * set_value go through it. No offset is stored, so a replacement of another length leaves no stale
 * position behind.
 */
#include "sweep/input_rewrite.h"

#include <cmath>
#include <cstdio>

namespace sweep {

namespace {

// White space as the input reader sees it in the "C" locale.
bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

int input_rewrite::find_value(int n, std::size_t& at, std::size_t& length) const
{
    int count = 0;
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        while (i < size && is_blank(text[i]))
            ++i;
        if (i >= size)
            break;
        std::size_t start = i;
        while (i < size && !is_blank(text[i]))
            ++i;
        if (text[start] != '<')
            continue;
        // The character right after '<' always belongs to the value.
        std::size_t close = std::string::npos;
        // For "<>5>" the search starts at the 5 and the value is ">5"; for "<>" it finds nothing
        // and the lookup fails.
        for (std::size_t j = start + 2; j < i; ++j) {
            if (text[j] == '>') {
                close = j;
                break;
            }
        }
        if (close == std::string::npos)
            return 1;  // outside the format; the reader refuses such a file
        if (++count == n) {
            at = start + 1;
            length = close - at;
            return 0;
        }
    }
    return 1;
}

int input_rewrite::get_value(int n, std::string& value) const
{
    std::size_t at = 0;
    std::size_t length = 0;
    if (find_value(n, at, length) != 0)
        return 1;
    value = text.substr(at, length);
    return 0;
}

int input_rewrite::set_value(int n, const std::string& value)
{
    if (value.empty())
        return 1;
    for (char c : value)
        if (is_blank(c) || c == '<' || c == '>')
            return 1;
    std::size_t at = 0;
    std::size_t length = 0;
    if (find_value(n, at, length) != 0)
        return 1;
    text.replace(at, length, value);
    return 0;
}

std::string level_text(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    std::string s = buf;
    std::size_t dot = s.find('.');
    if (dot != std::string::npos) {
        // "12.500000" is cut to "12.5"; in "3.000000" the last character other than 0 is the
        // point, so it goes too and "3" is left.
        std::size_t end = s.find_last_not_of('0');
        if (end == dot)
            --end;
        s.erase(end + 1);
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is "-0" after the cut.
    if (s == "-0")
        s = "0";
    return s;
}

}  // namespace sweep
