/*
 * Checks how a calculation run starts and how it ends when it cannot finish. The fixture fills one
 * application object with settings, a pile and leftover results, and each test runs a calculator
 * over it and reads back the console output, the text fragments and the results. The three tests
 * expect status 1 from each run, so what they pin down is the state a failed run leaves behind.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/calc.h"
#include "app/mainclass.h"
#include "support/workdir.h"
#include "support/fragment_reader.h"

namespace {

using namespace testing_support;

// Joins the fragments in list order, so a text comparison does not depend on where one fragment
// ends and the next begins; the fragment count is checked separately.
std::string joined(const fragment_list& fragments)
{
    std::string s;
    for (const std::string& f : fragment_texts(fragments))
        s += f;
    return s;
}

class CalcRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        misc_data* md = app.getrp_misc_data();
        md->set_gamma_c(1.0);
        md->set_gamma_cr(1.0);
        md->set_gamma_k(1.4);
        md->set_dz(0.5);
        md->getr_filename_report() = "report.txt";
        pile* p = app.getrp_pile();
        p->set_vid_svai(1);
        // A negative diameter passes the pile check but has no perimeter, so the
        // side calculator refuses it right after the coefficient block.
        p->set_diameter(-0.4);
        results* r = app.getrp_results();
        // Nonzero leftovers make a reset visible: 9 must turn into 0, while the 5 in ra must
        // survive.
        r->set_alpha1(9);
        r->set_fu(9);
        r->set_nes_spos_svai_snip(9);
        r->set_ra(5);
    }

    // Builds a new calculator for each call but on the same application object, so whatever one
    // run leaves in the results and text is there for the next.
    int run()
    {
        calc c(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(), app.getrp_vecs(),
               std::cout, tables);
        return c.set_nes_spos_svai();
    }

    // Declared first, so it is constructed before the application object and destroyed after it.
    ScopedWorkDir dir;
    mainclass app;
    code_tables tables;
};

TEST_F(CalcRun, CoefficientBlockOpensTheSideList)
{
    CaptureStdout out;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(out.text(), "ERROR (EXCEPTION)ERROR in Bok_f constructor!\n");
    const std::string stars(60, '*');
    EXPECT_EQ(joined(app.getrp_vecs()->getr_text().side),
              "\n" + stars + "\n"
              "*                Коэффициенты условий работы               *\n" +
              stars + "\n"
              "\nКоэффициент условий работы gamma_c =   1.000"
              "\nКоэффициент условий работы gamma_cr =   1.000"
              "\nКоэффициент надежности gamma_k =   1.400"
              "\n\n" + stars + "\n\n");
    // The joined text would be the same however it was split, so the split itself is pinned here.
    EXPECT_EQ(app.getrp_vecs()->getr_text().side.size(), 11u);
    // The framed title is 60 characters wide, counted in letters, not bytes.
    EXPECT_EQ(k(fragment_text(app.getrp_vecs()->getr_text().side, 1)).size(), 61u);
}

TEST_F(CalcRun, ResultsResetAndOldReportDeletedEvenWhenTheRunFails)
{
    write_file("report.txt", "old report");
    app.getrp_vecs()->getr_text().tip.push_back("stale tip block");
    CaptureStdout out;
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(file_exists("report.txt"));
    EXPECT_TRUE(app.getrp_vecs()->getr_text().tip.empty());
    results* r = app.getrp_results();
    EXPECT_EQ(r->get_alpha1(), 0);
    EXPECT_EQ(r->get_fu(), 0);
    EXPECT_EQ(r->get_nes_spos_svai_snip(), 0);
    EXPECT_EQ(r->get_ra(), 5);  // the tip's R*A is not reset
}

TEST_F(CalcRun, PileThatFailsItsCheckIsNotCalculated)
{
    struct Case {
        int type;
        int verbose;
        double diameter, side1, side2;
        const char* message;
    } cases[] = {
        {7, 0, 0.4, 0, 0, ""},
        {7, 1, 0.4, 0, 0, "Error in pile type."},
        {1, 0, 0.4, 0.3, 0.3, "ERROR: Pile dimentions is wrong...\n"},
        {1, 0, 11, 0, 0,
         "ERROR: Pile dimentions too high...\nDiameter = 11\nDimension 1 = 0\nDimension 2 = 0\n"},
    };
    // The application object is shared by all four cases, so each one sets verbosity, type and all
    // three dimensions. Type 7 appears twice because its own message is printed at verbosity 1 but
    // not at 0.
    for (const Case& c : cases) {
        app.getrp_misc_data()->set_verbose(c.verbose);
        pile* p = app.getrp_pile();
        p->set_vid_svai(c.type);
        p->set_diameter(c.diameter);
        p->set_razmer1(c.side1);
        p->set_razmer2(c.side2);
        CaptureStdout out;
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(out.text(), std::string(c.message) +
                                  "ERROR: Pile data check failed. Calculation terminated.\n");
        // An empty list shows that the pile check comes before the coefficient block is written.
        EXPECT_TRUE(app.getrp_vecs()->getr_text().side.empty());
    }
}

}  // namespace
