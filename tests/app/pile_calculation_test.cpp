#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/pile_calculation.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// The parts of one run, owned here as a calculation in memory owns them: no
// application object.
struct Parts {
    Parts()
    {
        settings.set_gamma_c(1.0);
        settings.set_gamma_cr(1.0);
        settings.set_gamma_k(1.4);
        settings.set_dz(0.5);
        settings.getr_filename_report() = "report.txt";
        pl.set_vid_svai(1);
        // No perimeter: the side calculator refuses the pile right after the
        // coefficient block.
        pl.set_diameter(-0.4);
    }

    int run(bool delete_report)
    {
        pile_calculation calculation(settings, pl, soil, text, series, res, said, tables);
        return calculation.run(delete_report);
    }

    misc_data settings;
    pile pl;
    soil_records soil;
    report_text text;
    walk_series series;
    results res;
    std::ostringstream said;
    code_tables tables;
};

// Only a run that writes its report deletes the old one; a run whose report
// is formed in memory leaves the working directory as it is.
TEST(PileCalculation, OldReportDeletedOnlyWhenAsked)
{
    const struct {
        bool delete_report;
        bool report_left;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        write_file("report.txt", "old report");
        Parts parts;
        CaptureStdout out;
        EXPECT_EQ(parts.run(c.delete_report), 1);
        EXPECT_EQ(file_exists("report.txt"), c.report_left) << c.delete_report;
        // Every message goes to the stream the calculation is given.
        EXPECT_EQ(out.text(), "");
        EXPECT_EQ(parts.said.str(), "ERROR (EXCEPTION)ERROR in Bok_f constructor!\n");
        EXPECT_FALSE(parts.text.side.empty());
        EXPECT_TRUE(parts.text.tip.empty());
    }
}

TEST(PileCalculation, SummaryNamesTheReportAndBothResistances)
{
    misc_data settings;
    settings.getr_filename_report() = "dan/report.txt";
    results res;
    res.set_nes_spos_svai_snip(812.5);
    res.set_nes_spos_svai_kylon(790.25);
    std::ostringstream said;
    print_calculation_summary(settings, res, said);
    EXPECT_EQ(said.str(),
              "Calculating complete successfully. Results in dan/report.txt\n"
              "Pile bearing resistance by SNiP 2.02.03-85, kN: 812.5\n"
              "Pile bearing resistance by Kylon, kN: 790.25\n");
}

}  // namespace
