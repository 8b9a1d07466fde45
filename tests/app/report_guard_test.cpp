#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/report_guard.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

TEST(ReportGuard, AReportMayNotStandWhereAnInputIs)
{
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", "x");
    write_file("dan/geolch1.txt", "x");
    write_file("site/column.txt", "x");
    write_file("tables/tabl2_f.txt", "x");
    ASSERT_EQ(link("site/column.txt", "site/hard-link.txt"), 0);
    std::filesystem::create_symlink("../dan/inpdata.txt", "site/soft-link.txt");

    struct Case {
        const char* report;
        bool refused;
    } cases[] = {
        {"dan/report.txt", false},
        {"report.txt", false},
        {"site/other.txt", false},
        {"", false},
        {"dan/inpdata.txt", true},
        {"dan/geolch1.txt", true},
        {"site/column.txt", true},
        {"dan/./geolch1.txt", true},
        {"dan/../site/column.txt", true},
        {"site/hard-link.txt", true},
        {"site/soft-link.txt", true},
        {"tables/tabl2_f.txt", true},
        {"./tables/tabl6.txt", true},  // any file of the tables, existing or not
        {"tables", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report_names_an_input(c.report, "site/column.txt"), c.refused) << c.report;
}

TEST(ReportGuard, TheRunRefusesBeforeItDeletesAnything)
{
    ScopedWorkDir dir;
    copy_from_repo("dan");
    copy_tables();
    std::string input = read_file("dan/inpdata.txt");
    std::string spoiled = input;
    spoiled.replace(spoiled.find("<dan/report.txt>"), 16, "<dan/geolvert.txt>");
    write_file("dan/inpdata.txt", spoiled);
    std::string column = read_file("dan/geolvert.txt");

    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.out,
              "ERROR: The report file dan/geolvert.txt is an input file of the calculation; "
              "give the report another name (value 5 of dan/inpdata.txt).\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(read_file("dan/geolvert.txt"), column);
}

}  // namespace
