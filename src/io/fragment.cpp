#include "io/fragment.h"

#include <cstdio>
#include <vector>

namespace {
template <typename T>
std::string format_any(const char* format, T value)
{
    char small[64];
    int n = std::snprintf(small, sizeof small, format, value);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    // A huge value printed in fixed notation: make room for all of it.
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), format, value);
    return std::string(big.data(), static_cast<size_t>(n));
}
}

std::string format_fragment(const char* format, double value)
{
    return format_any(format, value);
}

std::string format_fragment(const char* format, int value)
{
    return format_any(format, value);
}
