#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "io/fragment_column.h"

namespace {

std::string printf_text(const char* format, double value)
{
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, format, value);
    return std::string(buf, static_cast<size_t>(n));
}

// A column repeats the text of an equal value and formats every other one:
// runs of one value, a change and back, 0 and -0 (which print differently),
// and a field too wide for a kept text.
TEST(FragmentColumn, EveryCellAsPrintfWritesIt)
{
    const std::vector<double> values = {1.5, 1.5, 1.5, 2.25, 1.5, 0.0, -0.0, -0.0, 0.0,
                                        -1e-9, -1e-9, 123456.789, 123456.789, 1e300, 1e300};
    for (const char* format : {"%10.3lf\t", "%7.4lf\t", "%10.2lf\n", "%40.3lf", "%.6f"}) {
        fragment_column column(format);
        fragment_list list;
        list.push_back("head\n");
        for (double v : values)
            column.append(list, v);
        ASSERT_EQ(list.size(), values.size() + 1);
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(list.bytes(i + 1), printf_text(format, values[i]))
                << format << ", cell " << i;
    }
}

TEST(FragmentColumn, IntegersRepeatedAndChanged)
{
    fragment_column column("%-7d\t");
    fragment_list list;
    for (int v : {3, 3, 12, 3, -1, -1})
        column.append(list, v);
    EXPECT_EQ(list.bytes(), "3      \t3      \t12     \t3      \t-1     \t-1     \t");
    EXPECT_EQ(list.size(), 6u);
}

}  // namespace
