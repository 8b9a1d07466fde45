#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "site/site_fixture.h"

namespace {

using namespace testing_support;
using namespace site_testing;

struct plan_case {
    const char* what;
    const char* rows;  // x and y of three boreholes, after their other fields
};

// Every circle of the plan lies inside the figure, whatever the coordinates
// the list gives: two of the largest numbers a double holds, of either sign,
// are farther apart than a double can say.
TEST(SitePlanFigure, EveryBoreholeLiesInsideThePlan)
{
    const plan_case cases[] = {
        {"the largest coordinates of either sign",
         "BH-1,boreholes/bh1.txt,150.2,,1e308,-1e308\n"
         "BH-2,boreholes/bh2.txt,149,,-1e308,1e308\n"
         "BH-3,boreholes/bh3.txt,151,,0,0\n"},
        {"one far and two near",
         "BH-1,boreholes/bh1.txt,150.2,,-1.7e308,0\n"
         "BH-2,boreholes/bh2.txt,149,,1.7e308,1\n"
         "BH-3,boreholes/bh3.txt,151,,1.7e308,2\n"},
        {"the smallest coordinates",
         "BH-1,boreholes/bh1.txt,150.2,,5e-324,0\n"
         "BH-2,boreholes/bh2.txt,149,,-5e-324,5e-324\n"
         "BH-3,boreholes/bh3.txt,151,,0,-5e-324\n"},
        {"a national grid",
         "BH-1,boreholes/bh1.txt,150.2,,6512345.25,412345.5\n"
         "BH-2,boreholes/bh2.txt,149,,6512390.75,412301.0\n"
         "BH-3,boreholes/bh3.txt,151,,6512360.0,412330.25\n"},
    };
    const std::regex circle("<circle cx=\"([^\"]*)\" cy=\"([^\"]*)\"");
    for (const plan_case& c : cases) {
        ScopedWorkDir tmp;
        write_example_site("site");
        write_file("site/plan.csv",
                   std::string("name,column,mouth_level,ground_at_pile_head,x,y\n") + c.rows);
        CliResult r = run_site_cli({"-C", "site", "--boreholes", "plan.csv", "--html", "-"});
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.err;
        int circles = 0;
        for (std::sregex_iterator m(r.out.begin(), r.out.end(), circle), end; m != end; ++m) {
            ++circles;
            for (int i : {1, 2}) {
                const std::string text = (*m)[i];
                char* rest = nullptr;
                const double at = std::strtod(text.c_str(), &rest);
                EXPECT_TRUE(*rest == '\0' && at >= 0 && at <= 640) << c.what << ": " << text;
            }
        }
        EXPECT_EQ(circles, 3) << c.what;
    }
}

}  // namespace
