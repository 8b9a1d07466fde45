#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report/report_fixture.h"
#include "report/tip_block.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;
using report::tip_blocks;
using report::tip_key_words;
using report::tip_keys;

// Without a text output the tip blocks are read as the calculation forms
// them and the tip part is never held; with one the report is held whole.
// The page and the data must not tell which: the same bytes either way, for
// blocks in full and depth lines alone, over sand and clay, driven and bored,
// and for a calculation that fails in its tip zone.
TEST(ReportPieces, ThePageAndTheDataAreTheSameWithAndWithoutTheText)
{
    struct Case {
        const char* shipped;
        const char* print_tip_blocks;
        const char* missing_table;
        bool blocks;  // the tip is evaluated (a soft soil under it carries nothing)
    } cases[] = {
        {".", "1", nullptr, true},
        {".", "0", nullptr, true},
        {"examples/bored-sand-12", "1", nullptr, true},
        {"examples/bored-clay", "1", nullptr, true},
        {"examples/bored-clay", "0", nullptr, true},
        {"examples/driven-soft-tip", "1", nullptr, false},
        {".", "1", "tables/tabl1svg.txt", true},
        {"examples/bored-sand-12", "1", "tables/tabl6.txt", true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.shipped) + ", print " + c.print_tip_blocks +
                                 (c.missing_table ? std::string(", without ") + c.missing_table
                                                  : std::string());
        ScopedWorkDir tmp;
        copy_shipped(c.shipped, "work");
        fs::current_path("work");
        set_input_value(17, c.print_tip_blocks);
        if (c.missing_table)
            fs::remove(c.missing_table);
        fs::current_path("..");
        CliResult alone = run_report_cli({"-C", "work", "--json", "a.json", "--html", "a.html"});
        CliResult beside = run_report_cli(
            {"-C", "work", "--json", "b.json", "--html", "b.html", "--text", "b.txt"});
        EXPECT_EQ(alone.status, beside.status) << what;
        EXPECT_EQ(alone.status, c.missing_table ? 1 : 0) << what << alone.err;
        EXPECT_EQ(alone.err, beside.err) << what;
        EXPECT_EQ(read_file("a.json"), read_file("b.json")) << what;
        EXPECT_EQ(read_file("a.html"), read_file("b.html")) << what;
        EXPECT_EQ(read_file("a.json").find("\"tip_blocks\": [\n") != std::string::npos, c.blocks)
            << what;
    }
}

// The tip part read in pieces cut anywhere, a line split between two, gives
// the blocks the whole part gives.
TEST(ReportPieces, TipBlocksReadInPiecesCutAnywhere)
{
    ScopedWorkDir tmp;
    copy_shipped("examples/bored-clay", "work");
    ASSERT_EQ(run_kestrolan_in("work").status, 0);
    std::string report = read_file("work/dan/report.txt");
    // The tip part ends where the coefficient block begins (its KOI8-R title).
    const std::size_t side = report.find("\n" + std::string(60, '*') + "\n");
    ASSERT_NE(side, std::string::npos);
    const std::string tip_part = report.substr(0, side) + "no line end";

    tip_blocks whole;
    whole.read(tip_part, true);
    whole.finish(true);
    ASSERT_GE(whole.size(), 2u);
    for (std::size_t piece : {1u, 7u, 64u, 1000u}) {
        tip_blocks cut;
        for (std::size_t from = 0; from < tip_part.size(); from += piece)
            cut.read(std::string_view(tip_part).substr(from, piece), true);
        cut.finish(true);
        ASSERT_EQ(cut.size(), whole.size()) << piece;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            for (const tip_key_words& k : tip_keys())
                EXPECT_EQ(cut[i].find(k.key), whole[i].find(k.key)) << piece << " " << k.key;
            EXPECT_EQ(cut[i].get_formula(), whole[i].get_formula()) << piece;
            EXPECT_EQ(cut[i].get_deep_note(), whole[i].get_deep_note()) << piece;
        }
    }
}

}  // namespace
