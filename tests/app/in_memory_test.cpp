#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/in_memory.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Every file of the directory tree with its bytes.
std::map<std::string, std::string> snapshot()
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("."))
        if (e.is_regular_file())
            files[e.path().string()] = read_file(e.path().string());
    return files;
}

// The console, the report and the status of kestrolan -c, against the same
// calculation run in memory; the in-memory run must not touch the directory.
void expect_same_as_cli(const std::string& what)
{
    std::map<std::string, std::string> before = snapshot();
    workdir_input input;
    ASSERT_EQ(input.read(), 0) << what;
    calculation_outcome outcome = calculate_in_memory(input, input.get_pile());
    EXPECT_EQ(snapshot(), before) << what;

    CliResult cli = run_cli({"-c"});
    EXPECT_EQ(outcome.status, cli.status) << what;
    EXPECT_EQ(outcome.console, cli.out) << what;
    EXPECT_EQ(outcome.report, read_file("dan/report.txt")) << what;
}

TEST(InMemory, EveryShippedWorkingDirectoryAsTheProgramCalculatesIt)
{
    for (const std::string& d : shipped_working_dirs()) {
        ScopedWorkDir dir;
        copy_working_dir(d);
        expect_same_as_cli(d);
    }
}

TEST(InMemory, FailuresAsTheProgramShowsThem)
{
    struct Case {
        const char* what;
        const char* file;
        const char* content;
    } cases[] = {
        {"soil file missing", "dan/geolch1.txt", nullptr},
        {"column unreadable", "dan/geolvert.txt", "{ 1 abc }"},
        {"table 2 missing", "tables/tabl2_f.txt", nullptr},
    };
    for (const Case& c : cases) {
        ScopedWorkDir dir;
        copy_working_dir(".");
        if (c.content)
            write_file(c.file, c.content);
        else
            fs::remove(c.file);
        expect_same_as_cli(c.what);
    }
}

TEST(InMemory, TheUnreadSoilFileWarningAsTheProgramShowsIt)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    std::string text = read_file("dan/inpdata.txt");
    const std::string shipped = "<dan/geolch1.txt>";
    ASSERT_NE(text.find(shipped), std::string::npos);
    text.replace(text.find(shipped), shipped.size(), "<dan/mysoil.txt>");
    write_file("dan/inpdata.txt", text);
    expect_same_as_cli("another soil file named");
    workdir_input input;
    ASSERT_EQ(input.read(), 0);
    EXPECT_EQ(calculate_in_memory(input, input.get_pile()).console.rfind("WARNING: The soil", 0),
              0u);
}

TEST(InMemory, AnOldReportStaysAndCalculationsDoNotShareState)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    write_file("dan/report.txt", "old report");
    workdir_input input;
    ASSERT_EQ(input.read(), 0);

    pile deeper = input.get_pile();
    deeper.set_otm_podoshvi_verh(deeper.get_otm_podoshvi_verh() - 2);
    deeper.set_otm_podoshvi_niz(deeper.get_otm_podoshvi_niz() - 2);
    calculation_outcome first = calculate_in_memory(input, input.get_pile());
    calculation_outcome other = calculate_in_memory(input, deeper);
    calculation_outcome again = calculate_in_memory(input, input.get_pile());

    EXPECT_EQ(read_file("dan/report.txt"), "old report");
    ASSERT_TRUE(first.is_ok()) << first.console;
    ASSERT_TRUE(other.is_ok()) << other.console;
    EXPECT_GT(other.res.get_nes_spos_svai_snip(), first.res.get_nes_spos_svai_snip());
    EXPECT_EQ(again.report, first.report);
    EXPECT_EQ(again.console, first.console);
}

TEST(InMemory, RefusedInputDataKeepsTheReadersMessage)
{
    ScopedWorkDir dir;
    workdir_input input;
    EXPECT_EQ(input.read(), 1);
    EXPECT_EQ(input.get_console(), "File dan/inpdata.txt not found or directory not created.\n");
}

}  // namespace
