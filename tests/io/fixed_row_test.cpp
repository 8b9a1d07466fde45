#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "io/fixed_row.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

std::string printf_text(const std::string& format, double value)
{
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, format.c_str(), value);
    return std::string(buf, static_cast<size_t>(n));
}

std::string printf_text(const std::string& format, int value)
{
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, format.c_str(), value);
    return std::string(buf, static_cast<size_t>(n));
}

// The side table's row: its 22 formats in order.
using side_row = fixed_row<
    fixed_int<7, true, '\t'>, fixed_real<7, 3, '\t'>, fixed_real<7, 3, '\t'>,
    fixed_real<7, 3, '\t'>, fixed_int<7, false, '\t'>, fixed_real<10, 3, '\t'>,
    fixed_real<10, 3, '\t'>, fixed_real<10, 3, '\t'>, fixed_real<10, 3, '\t'>,
    fixed_real<10, 3, '\t'>, fixed_real<10, 3, '\t'>, fixed_real<10, 3, '\t'>,
    fixed_real<7, 3, '\t'>, fixed_real<7, 3, '\t'>, fixed_real<7, 4, '\t'>,
    fixed_real<10, 3, '\t'>, fixed_real<10, 2, '\t'>, fixed_real<10, 2, '\t'>,
    fixed_real<10, 2, '\t'>, fixed_real<10, 2, '\t'>, fixed_real<10, 2, '\t'>,
    fixed_real<10, 2, '\n'>>;

const char* const kFormats[] = {"%-7d\t",   "%7.3lf\t",  "%7.3lf\t",  "%7.3lf\t",  "%7d\t",
                                "%10.3lf\t", "%10.3lf\t", "%10.3lf\t", "%10.3lf\t", "%10.3lf\t",
                                "%10.3lf\t", "%10.3lf\t", "%7.3lf\t",  "%7.3lf\t",  "%7.4lf\t",
                                "%10.3lf\t", "%10.2lf\t", "%10.2lf\t", "%10.2lf\t", "%10.2lf\t",
                                "%10.2lf\t", "%10.2lf\n"};

struct row_values {
    int ige = 0;
    int kind = 0;
    double real[20] = {};
};

void append(side_row& row, fragment_list& out, const row_values& v)
{
    const double* r = v.real;
    row.append(out, v.ige, r[0], r[1], r[2], v.kind, r[3], r[4], r[5], r[6], r[7], r[8], r[9],
               r[10], r[11], r[12], r[13], r[14], r[15], r[16], r[17], r[18], r[19]);
}

std::vector<std::string> printf_cells(const row_values& v)
{
    std::vector<std::string> cells;
    int real = 0;
    for (int i = 0; i < 22; ++i) {
        if (i == 0)
            cells.push_back(printf_text(kFormats[i], v.ige));
        else if (i == 4)
            cells.push_back(printf_text(kFormats[i], v.kind));
        else
            cells.push_back(printf_text(kFormats[i], v.real[real++]));
    }
    return cells;
}

// Values a row rarely or never holds, each of which sends its row to the
// general formatter: too wide for the field, not finite, a negative IGE.
double unusual_real(std::uint64_t pick)
{
    const double values[] = {1e300, -1e300, 12345678.9, -1234567.891, std::nan(""),
                             HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::max()};
    return values[pick % (sizeof values / sizeof values[0])];
}

// Rows as the walk makes them: columns that keep their value for runs of
// rows (0 and -0 among them, which print differently), values of every size
// that fits, now and then one that does not, and a fixed text between rows
// now and then, so that the rows start at every position of the list's
// offset stride. Every cell is a fragment of its own with printf's bytes.
TEST(FixedRow, EveryCellAsPrintfWritesIt)
{
    side_row row;
    fragment_list list;
    list.push_back("head\n");
    std::vector<std::string> want = {"head\n"};
    row_values v;
    std::uint64_t state = 0x853C49E6748FEA9BULL;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 16;
    };
    for (int r = 0; r < 4000; ++r) {
        if (next() % 3 == 0)
            v.ige = static_cast<int>(next() % 20);
        if (next() % 5 == 0)
            v.kind = static_cast<int>(next() % 12);
        for (double& x : v.real) {
            const std::uint64_t pick = next();
            if (pick % 2 == 0)
                continue;  // as in the row before
            const int digits = static_cast<int>(pick / 2 % 9);
            x = static_cast<double>(next() % 100000000) / 1e8 * std::pow(10.0, digits - 2);
            if (pick / 32 % 4 == 0)
                x = -x;
            if (pick / 128 % 16 == 0)
                x = pick / 2048 % 2 ? 0.0 : -0.0;
        }
        const bool unusual = next() % 40 == 0;
        if (unusual) {
            if (next() % 4 == 0)
                v.ige = -static_cast<int>(next() % 100);
            else
                v.real[next() % 20] = unusual_real(next());
        }
        append(row, list, v);
        for (const std::string& cell : printf_cells(v))
            want.push_back(cell);
        if (unusual && v.ige < 0)
            v.ige = 1;
        if (next() % 7 == 0) {
            list.push_back("ВНИМАНИЕ!\n");
            want.push_back("ВНИМАНИЕ!\n");
        }
    }
    ASSERT_EQ(list.size(), want.size());
    std::string all;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(fragment_text(list, i), want[i]) << "fragment " << i;
        all += std::string(fragment_bytes(list, i));
    }
    EXPECT_EQ(std::string(list.bytes()), all);
}

// The first row of a column is formatted too when its value is 0, the value
// a column starts from.
TEST(FixedRow, FirstRowOfZeros)
{
    side_row row;
    fragment_list list;
    row_values v;
    v.real[3] = -0.0;
    append(row, list, v);
    const std::vector<std::string> want = printf_cells(v);
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(fragment_text(list, i), want[i]) << "cell " << i;
    EXPECT_EQ(fragment_text(list, 5), "    -0.000\t");
}

}  // namespace
