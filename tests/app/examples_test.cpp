#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

double number_after(const std::string& text, const std::string& label)
{
    size_t at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

TEST(Examples, EveryShippedWorkingDirectoryCalculates)
{
    std::vector<std::string> dirs = shipped_working_dirs();
    EXPECT_GE(dirs.size(), 6u);
    for (const std::string& d : dirs) {
        ScopedWorkDir dir;
        copy_working_dir(d);
        CliResult r = run_cli({"-c"});
        EXPECT_EQ(r.status, 0) << d << "\n" << r.out;
        EXPECT_NE(r.out.find("Calculating complete successfully. Results in dan/report.txt\n"),
                  std::string::npos) << d;
        EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << d << "\n" << r.out;
        EXPECT_EQ(r.out.find("Error"), std::string::npos) << d;
        EXPECT_GT(number_after(r.out, "Pile bearing resistance by SNiP 2.02.03-85, kN: "), 0) << d;
        EXPECT_GT(read_file("dan/report.txt").size(), 1000u) << d;
    }
}

TEST(Examples, PlanningCasesShowInTheirReports)
{
    struct Case {
        const char* dir;
        const char* text;
    } cases[] = {
        {"examples/driven-cut", "Срезка грунта более 3 м.\n"},
        {"examples/driven-fill", "Подсыпка грунта более 3 м.\n"},
        {".", "Подсыпка или срезка меньше 3 метров.\n"},
    };
    for (const Case& c : cases) {
        ScopedWorkDir dir;
        copy_working_dir(c.dir);
        run_cli({"-c"});
        EXPECT_NE(read_file("dan/report.txt").find(k(c.text)), std::string::npos) << c.dir;
    }
}

// Side friction of Table 2 at depth z for the example's soils, read from the
// shipped table and interpolated here on its own, without the program's code.
double table2_f(const std::vector<std::vector<double>>& t, double z, int column_a, int column_b,
                double weight_b)
{
    const double depth[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 25, 30, 35};
    int lo = 0;
    while (!(z > depth[lo] && z <= depth[lo + 1]))
        ++lo;
    auto at = [&](int row) {
        return t[row][column_a] * (1 - weight_b) + t[row][column_b] * weight_b;
    };
    return at(lo) + (at(lo + 1) - at(lo)) * (z - depth[lo]) / (depth[lo + 1] - depth[lo]);
}

TEST(Examples, RootExampleAgreesWithAHandCalculation)
{
    std::vector<std::vector<double>> t2(14, std::vector<double>(9));
    std::ifstream in(repo_path("tables/tabl2_f.txt"));
    for (auto& row : t2)
        for (double& v : row)
            in >> v;

    // 0.35 x 0.35 m, head and natural ground at 150.0, dz 0.5, tip from 140.0 to 139.7.
    // Loam IL 0.35 to 146.5 (between the IL 0.3 and 0.4 columns), medium sand
    // to 142.0 (column 0), clay IL 0.2 below (column 0). gamma_cf 1 everywhere.
    struct Element {
        double mid, h;
        int a, b;
        double w;
    };
    std::vector<Element> elements;
    double mid = 0.25;
    for (int i = 0; i < 7; ++i, mid += 0.5)
        elements.push_back({mid, 0.5, 1, 2, 0.5});
    for (int i = 0; i < 9; ++i, mid += 0.5)
        elements.push_back({mid, 0.5, 0, 0, 0});
    for (int i = 0; i < 4; ++i, mid += 0.5)
        elements.push_back({mid, 0.5, 0, 0, 0});
    elements.push_back({9.75 + 0.25 + 0.15, 0.3, 0, 0, 0});
    double sum_fh = 0;
    for (const Element& e : elements)
        sum_fh += table2_f(t2, e.mid, e.a, e.b, e.w) * e.h;

    // Table 1, silty clay IL 0.2 (its own column), tip 10.3 m deep: between 10 and 15 m.
    double r = 5000 + (5600 - 5000) * (10.3 - 10) / (15 - 10);
    double ra = r * 0.35 * 0.35;
    double u = 4 * 0.35;
    double gamma_c = 1.0, gamma_cr = 1.0, gamma_k = 1.4;
    double fd = gamma_c * (gamma_cr * ra + u * sum_fh);

    ScopedWorkDir dir;
    copy_working_dir(".");
    CliResult run = run_cli({"-c"});
    ASSERT_EQ(run.status, 0) << run.out;
    // The program carries its sums at five significant digits.
    EXPECT_NEAR(number_after(run.out, "Pile bearing resistance by SNiP 2.02.03-85, kN: "), fd, 0.05);

    // The last row of the side table: R*A, Fd and N by SNiP in columns 18, 19 and 21.
    std::string report = read_file("dan/report.txt");
    size_t end = report.rfind('\n', report.size() - 2);  // end of the last row
    size_t begin = report.rfind('\n', end - 1) + 1;
    std::vector<double> cells;
    std::string row = report.substr(begin, end - begin);
    for (size_t p = 0; p < row.size();) {
        size_t tab = row.find('\t', p);
        cells.push_back(std::strtod(row.substr(p, tab - p).c_str(), nullptr));
        if (tab == std::string::npos)
            break;
        p = tab + 1;
    }
    ASSERT_EQ(cells.size(), 22u) << row;
    EXPECT_NEAR(cells[2], 139.7, 1e-9);
    EXPECT_NEAR(cells[17], ra, 0.006);
    EXPECT_NEAR(cells[18], fd, 0.05);
    EXPECT_NEAR(cells[20], fd / gamma_k, 0.05);
}

}  // namespace
