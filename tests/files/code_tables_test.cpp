#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/code_tables.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const code_table kAll[] = {code_table::tabl2_f, code_table::tabl1svp, code_table::tabl1svg,
                           code_table::tabl6, code_table::tabl7};

const char* const kShortTable7 =
    "WARNING: in file tables/tabl7.txt only 3 of the 70 numbers could be read; the cells after "
    "them repeat the last number read.\n";

// The shipped tables read cleanly, each into its rows and columns.
TEST(CodeTables, ShippedTablesReadCleanly)
{
    ScopedWorkDir dir;
    copy_tables();
    const code_tables tables;
    const size_t cells[] = {126, 70, 70, 126, 70};
    for (size_t i = 0; i < 5; ++i) {
        const table_reading& r = tables.reading(kAll[i]);
        EXPECT_TRUE(r.clean()) << code_tables::path(kAll[i]) << ": " << r.messages;
        EXPECT_EQ(r.values.size(), cells[i]) << code_tables::path(kAll[i]);
    }
    EXPECT_TRUE(tables.clean());
    EXPECT_EQ(tables.reading(code_table::tabl2_f).values[9], 35);  // 1 m, first sand column
}

// Each table is opened once and read once: what the file holds later, or
// whether it is there at all, changes nothing for the tables already read.
TEST(CodeTables, EachTableIsOpenedAndReadOnce)
{
    ScopedWorkDir dir;
    copy_tables();
    const code_tables tables;
    EXPECT_TRUE(tables.can_open(code_table::tabl1svg));
    const double first = tables.reading(code_table::tabl6).values[0];
    fs::remove("tables/tabl6.txt");
    fs::remove("tables/tabl1svg.txt");
    EXPECT_TRUE(tables.can_open(code_table::tabl6));
    EXPECT_EQ(tables.reading(code_table::tabl6).values[0], first);
    // Opened before the file went: the reading takes the bytes of that opening.
    EXPECT_TRUE(tables.reading(code_table::tabl1svg).clean());
    // Never asked for before the file went.
    fs::remove("tables/tabl7.txt");
    EXPECT_FALSE(tables.can_open(code_table::tabl7));
    EXPECT_FALSE(tables.reading(code_table::tabl7).opened);
    EXPECT_TRUE(tables.reading(code_table::tabl7).failed);
}

// The tables of a working directory are found there from any directory, and
// named in messages as tables/... all the same.
TEST(CodeTables, TablesOfAWorkingDirectoryElsewhere)
{
    ScopedWorkDir dir;
    fs::create_directory("site");
    fs::current_path("site");
    copy_tables();
    write_file("tables/tabl7.txt", "100 200 300\n");
    fs::current_path("..");
    const code_tables tables((fs::current_path() / "site").string());
    EXPECT_TRUE(tables.reading(code_table::tabl2_f).clean());
    const table_reading& r7 = tables.reading(code_table::tabl7);
    EXPECT_FALSE(r7.failed);
    EXPECT_EQ(r7.messages, kShortTable7);
    EXPECT_FALSE(tables.clean());
}

// Tables given as bytes are read as the same bytes in a file would be, with
// the file's limits; a table not given cannot be opened.
TEST(CodeTables, TablesGivenInMemory)
{
    const std::string long_token(65, '7');
    const code_tables tables(std::map<std::string, std::string>{
        {"tables/tabl7.txt", "100 200 300\n"},
        {"tables/tabl1svp.txt", "1 " + long_token},
    });
    EXPECT_FALSE(tables.can_open(code_table::tabl2_f));
    EXPECT_FALSE(tables.reading(code_table::tabl2_f).opened);
    EXPECT_TRUE(tables.can_open(code_table::tabl7));
    EXPECT_EQ(tables.reading(code_table::tabl7).messages, kShortTable7);
    EXPECT_EQ(tables.reading(code_table::tabl7).values[69], 300);
    const table_reading& r1 = tables.reading(code_table::tabl1svp);
    EXPECT_TRUE(r1.failed);
    EXPECT_EQ(r1.messages, "ERROR: in file tables/tabl1svp.txt: token 2 ('" +
                               long_token.substr(0, 40) +
                               "') is longer than 64 characters, the limit of a table token.\n");
}

// What a table's reading said, each calculation says again on its first take;
// a warned table is quiet when the same calculation takes it again, a refused
// one says so every time.
TEST(CodeTables, EveryCalculationSaysWhatTheReadingSaid)
{
    const code_tables tables(std::map<std::string, std::string>{
        {"tables/tabl7.txt", "100 200 300\n"},
        {"tables/tabl6.txt", "1 2 3\n"},
    });
    const std::string refused =
        "ERROR: in file tables/tabl6.txt fewer than 126 numbers (14 rows of 9) could be read.\n";
    for (int calculation = 0; calculation < 2; ++calculation) {
        run_tables taken(tables);
        std::ostringstream said;
        taken.take(code_table::tabl7, said);
        taken.take(code_table::tabl7, said);
        taken.take(code_table::tabl6, said);
        taken.take(code_table::tabl6, said);
        EXPECT_EQ(said.str(), kShortTable7 + refused + refused) << calculation;
    }
}

// Many threads ask for the same tables at once: each is read once, and every
// thread sees the same reading.
TEST(CodeTablesThreads, FirstReadingsMadeOnceForAllThreads)
{
    ScopedWorkDir dir;
    copy_tables();
    write_file("tables/tabl7.txt", "100 200 300\n");
    for (int round = 0; round < 20; ++round) {
        const code_tables tables;
        std::vector<std::string> seen(4);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < seen.size(); ++t)
            threads.emplace_back([&tables, &seen, t] {
                run_tables taken(tables);
                std::ostringstream said;
                for (code_table which : kAll) {
                    const table_reading& r = taken.take(which, said);
                    said << r.values.size() << ' ';
                }
                seen[t] = said.str();
            });
        for (std::thread& t : threads)
            t.join();
        for (const std::string& s : seen)
            EXPECT_EQ(s, std::string("126 70 70 126 ") + kShortTable7 + "70 ");
        EXPECT_FALSE(tables.clean());
    }
}

}  // namespace
