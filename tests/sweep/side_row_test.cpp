/*
 * Checks the two readers that turn a finished calculation into a result: one takes the last row of
 * the side table from a report, the other picks a failure message out of console text. Reports are
 * put together here from formatted rows, a caption and rules, so a test can leave out the closing
 * rule or spoil one cell. A result counts only when the table is closed and its row is made of 22
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "sweep/console_text.h"
#include "sweep/side_row.h"

namespace {

using namespace sweep;

const std::string kRule(175, '-');

// Two rows as the report writes them (formats of the side table), the last one
// closing the table.
std::string row(int ige, double level, double ra, double fd, double n)
{
    // The 22 cells, 21 tabs and line end take 218 characters with the values used here, well
    // inside the buffer.
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%-7d\t%7.3lf\t%7.3lf\t%7.3lf\t%7d\t%10.3lf\t%10.3lf\t%10.3lf\t%10.3lf\t"
                  "%10.3lf\t%10.3lf\t%10.3lf\t%7.3lf\t%7.3lf\t%7.4lf\t%10.3lf\t%10.2lf\t%10.2lf\t"
                  "%10.2lf\t%10.2lf\t%10.2lf\t%10.2lf\n",
                  ige, 9.85, level, 0.3, 7, 62.3, 63.1, 62.7, 18.81, 630.25, 670.25, 190.4,
                  19.0, 45.0, 0.75, 94.12, 681.03, ra, fd, fd + 10.79, n, n + 7.7);
    return buf;
}

std::string report_with(const std::string& rows, bool closed)
{
    // The caption lines are tab-separated cells too, but of words; the tip
    // blocks before the table hold KOI8-R text.
    std::string caption;
    // The caption has as many cells as a row, so counting tabs alone cannot tell them apart.
    for (int i = 0; i < 22; ++i)
        caption += std::string(i ? "\t" : "") + "\xEB\xCF\xDC\xC6  ";
    return "\xEF\xD0\xD2\xC5\xC4\xC5\xCC\xC5\xCE\xC9\xC5 R*A = 616.91\n\n"
           "   \xF4\xC1\xC2\xCC\xC9\xC3\xC1\n" + kRule + "\n" + caption + "\n" + kRule + "\n" +
           rows + (closed ? kRule + "\n" : "");
}

TEST(SideRow, TakesTheLastRowOfAClosedTable)
{
    // The first row has zeros in its last columns, so taking it instead of the last one would show
    // in the values below.
    std::string rows = row(3, 140.0, 0, 0, 0) + row(3, 139.7, 616.91, 1287.16, 919.4);
    side_row r;
    ASSERT_EQ(r.read_last(report_with(rows, true)), 0);
    EXPECT_DOUBLE_EQ(r.cell(1), 3);
    // cell() counts from 1, while the array filled by parse_side_cells counts from 0: the 616.91
    // of cell 18 is cells[17].
    EXPECT_DOUBLE_EQ(r.cell(3), 139.7);
    EXPECT_DOUBLE_EQ(r.get_side_snip(), 670.25);
    EXPECT_DOUBLE_EQ(r.get_side_kylon(), 681.03);
    EXPECT_DOUBLE_EQ(r.get_ra(), 616.91);
    EXPECT_DOUBLE_EQ(r.get_fd_snip(), 1287.16);
    EXPECT_DOUBLE_EQ(r.get_fd_kylon(), 1297.95);
    EXPECT_DOUBLE_EQ(r.get_n_snip(), 919.4);
    EXPECT_DOUBLE_EQ(r.get_n_kylon(), 927.1);
}

// A walk that failed leaves rows without the closing rule; an empty table,
// an empty report, or a report without a table are no result either.
TEST(SideRow, AnUnfinishedOrMissingTableIsNoResult)
{
    const std::string cases[] = {
        report_with(row(3, 140.0, 616.91, 1287.16, 919.4), false),
        report_with("", true),
        "",
        "\n" + kRule + "\n",
    };
    for (const std::string& c : cases) {
        side_row r;
        EXPECT_EQ(r.read_last(c), 1);
    }
}

TEST(SideRow, ACellThatIsNoNumberMakesNoRow)
{
    double cells[side_row::kCells];
    std::string good = row(3, 139.7, 616.91, 1287.16, 919.4);
    // Without the line end, an appended "\t1.0" becomes a 23rd cell of the same line.
    good.pop_back();  // the line end
    EXPECT_TRUE(parse_side_cells(good, cells));
    EXPECT_DOUBLE_EQ(cells[17], 616.91);
    EXPECT_FALSE(parse_side_cells(good + "\t1.0", cells));  // 23 cells
    EXPECT_FALSE(parse_side_cells(good.substr(0, good.rfind('\t')), cells));  // 21
    std::string dashed = good;
    dashed.replace(dashed.rfind('\t') + 1, std::string::npos, "      -");
    EXPECT_FALSE(parse_side_cells(dashed, cells));
    std::string nan = good;
    // The standard number parsers such as strtod accept "nan", so it has to be refused separately
    // from words and dashes.
    nan.replace(nan.rfind('\t') + 1, std::string::npos, "       nan");
    EXPECT_FALSE(parse_side_cells(nan, cells));
}

TEST(ConsoleText, TheFailureMessageIsWhatTheCalculationSaid)
{
    // The cases fix which line wins. A warning gives way to the error after it, and the first of
    // two errors is kept. The exception line is used, without its prefix, when it stands alone.
    // Lines with no error mark are joined by "; ", KOI8-R bytes come out as UTF-8, and empty
    // console text gets a fixed sentence.
    struct {
        const char* console;
        const char* message;
    } cases[] = {
        {"Pile length must be longer than 3 meters!\n"
         "ERROR (EXCEPTION)ERROR calculating bearing resistance of side face\n",
         "Pile length must be longer than 3 meters!"},
        {"WARNING: The pile bottom level is higher than IGE bottom level.\n"
         "ERROR: Pile bottom is lower than geology depth.\n"
         "ERROR (EXCEPTION)ERROR calculating bearing resistance of side face\n",
         "ERROR: Pile bottom is lower than geology depth."},
        {"ERROR (EXCEPTION)ERROR calculating bearing resistance of side face\n",
         "ERROR calculating bearing resistance of side face"},
        {"ERROR: No soil layer under the pile tip.\nERROR in lob_R_byr constructor\n"
         "ERROR (EXCEPTION)ERROR calculating bearing resistance of side face\n",
         "ERROR: No soil layer under the pile tip."},
        {"File tables/tabl2_f.txt not found\nsecond line\n",
         "File tables/tabl2_f.txt not found; second line"},
        {"\xE7\xD2\xD5\xCE\xD4 error\n", "Грунт error"},
        {"", "the calculation failed without a message"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_message(c.console), c.message) << c.console;
}

}  // namespace
