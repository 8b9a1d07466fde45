#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "io/koi8r.h"
#include "report/json_reader.h"
#include "report/report_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

// The names of the side table's 22 columns in the JSON output, in order.
const char* const kElementNames[22] = {
    "ige",  "depth",    "bottom",     "h",   "soil_kind", "f_below", "f_above", "f",
    "fh",   "sum_fhu",  "sum_fhu_cf", "szg", "phi",       "c",       "xi",      "tau",
    "sum_thu", "tip_ra", "fd_snip",   "fd_coulomb", "n_snip", "n_coulomb"};

const char* const kSnipLabel = "Pile bearing resistance by SNiP 2.02.03-85, kN: ";
const char* const kKylonLabel = "Pile bearing resistance by Kylon, kN: ";

std::string replace_all(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

std::string html_escaped(const std::string& s)
{
    std::string out = replace_all(s, "&", "&amp;");
    out = replace_all(out, "<", "&lt;");
    out = replace_all(out, ">", "&gt;");
    out = replace_all(out, "\"", "&quot;");
    return replace_all(out, "'", "&#39;");
}

// The console's number has six significant digits, the row's two decimals.
void expect_same_force(double console, double row)
{
    double digit = std::pow(10.0, std::floor(std::log10(std::fabs(console) + 1e-300)) - 5);
    EXPECT_LE(std::fabs(console - row), std::max(0.005, digit / 2) + 1e-9)
        << console << " vs " << row;
}

// The console lines kestrolan -c prints besides its summary: what
// kestrolan-report passes on to the error stream (in UTF-8).
std::string non_summary(const std::string& console)
{
    std::string out;
    for (const std::string& line : lines_of(koi8r_to_utf8(console)))
        if (line.rfind("Calculating complete successfully", 0) != 0 &&
            line.rfind("Pile bearing resistance by", 0) != 0 && !line.empty())
            out += line + "\n";
    return out;
}

class ReportShippedDirectory : public ::testing::TestWithParam<std::string> {};

TEST_P(ReportShippedDirectory, TheOutputsShowWhatKestrolanCalculates)
{
    ScopedWorkDir tmp;
    copy_shipped(GetParam(), "ref");
    copy_shipped(GetParam(), "work");
    fs::create_directories("out");
    CliResult ref = run_kestrolan_in("ref");
    ASSERT_EQ(ref.status, 0) << ref.out;
    const std::string report = read_file("ref/dan/report.txt");
    const auto before = snapshot("work");

    CliResult r = run_report_cli(
        {"-C", "work", "--text", "out/r.txt", "--json", "out/r.json", "--html", "out/r.html"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, non_summary(ref.out));
    EXPECT_EQ(snapshot("work"), before);
    EXPECT_EQ(snapshot("out").size(), 3u);

    // The text is the report, letter for letter, with the numero sign.
    const std::string text = read_file("out/r.txt");
    EXPECT_EQ(koi8r(replace_all(text, "№", "\xB9")), report);
    EXPECT_EQ(count_of(text, "№ ИГЭ"), 1u);

    // The data: every element as the report prints it, the result as the console says.
    const std::vector<std::vector<std::string>> rows = side_rows(report);
    ASSERT_FALSE(rows.empty());
    json_value j = read_json_file("out/r.json");
    ASSERT_EQ(j.kind, json_value::object_kind);
    EXPECT_EQ(j.order, (std::vector<std::string>{"inputs", "flagged_inputs", "soils", "column", "planning",
                                                 "elements", "tip_blocks", "result", "messages",
                                                 "ok"}));
    EXPECT_TRUE(j.at("ok").boolean);
    EXPECT_EQ(j.at("inputs").order.size(), 17u);
    const std::vector<json_value>& elements = j.at("elements").items;
    ASSERT_EQ(elements.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(elements[i].order.size(), 22u);
        for (int c = 0; c < 22; ++c) {
            EXPECT_EQ(elements[i].order[c], kElementNames[c]);
            EXPECT_EQ(elements[i].at(kElementNames[c]).number, std::strtod(rows[i][c].c_str(), nullptr))
                << "element " << i + 1 << " " << kElementNames[c];
        }
    }
    const json_value& result = j.at("result");
    expect_same_force(number_after(ref.out, kSnipLabel), result.at("fd_snip").number);
    expect_same_force(number_after(ref.out, kKylonLabel), result.at("fd_coulomb").number);
    for (const char* name : {"fd_snip", "fd_coulomb", "n_snip", "n_coulomb"})
        EXPECT_EQ(result.at(name).number, elements.back().at(name).number) << name;
    std::vector<std::string> messages;
    for (const json_value& m : j.at("messages").items)
        messages.push_back(m.at("text").text);
    EXPECT_EQ(messages, lines_of(koi8r_to_utf8(ref.out)));
    // One tip block per block of the report.
    std::size_t blocks = count_of(report, koi8r("*Определение несущей способности грунтов основания под лбом сваи*"));
    EXPECT_EQ(j.at("tip_blocks").items.size(), blocks);
    for (const json_value& b : j.at("tip_blocks").items)
        EXPECT_FALSE(b.at("level").is_null());

    // The page: one table row and one point of each series per element, nothing from outside.
    const std::string html = read_file("out/r.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(count_of(html, "<tr data-element="), rows.size());
    for (const char* series : {"f", "tau", "side_snip", "side_coulomb"})
        EXPECT_EQ(count_of(html, "data-series=\"" + std::string(series) + "\""), rows.size())
            << series;
    for (const char* external : {"src=", "href=", "url(", "@import", "https:"})
        EXPECT_EQ(html.find(external), std::string::npos) << external;
    EXPECT_EQ(count_of(html, "http:"), 1u);  // the SVG namespace
    EXPECT_NE(html.find("data-result=\"fd_snip\"><span class=\"what\">Fd by SNiP 2.02.03-85</span><br><span class=\"value\">" +
                        result.at("fd_snip").text + "</span>"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportShippedDirectory, ::testing::ValuesIn(shipped_dirs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return case_name(info.param);
                         });

void set_values(const std::vector<std::pair<int, std::string>>& values)
{
    for (const auto& v : values)
        set_input_value(v.first, v.second);
}

struct failing_case {
    const char* name;
    std::function<void()> make;  // run in the working directory, a copy of the root example
    bool rows;                   // the report still holds side table rows
};

void PrintTo(const failing_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportFailingDirectory : public ::testing::TestWithParam<failing_case> {};

TEST_P(ReportFailingDirectory, ExitsOneWithTheMessagesInEveryOutput)
{
    ScopedWorkDir tmp;
    for (const char* dir : {"ref", "work"}) {
        copy_shipped(".", dir);
        fs::current_path(dir);
        GetParam().make();
        fs::current_path("..");
    }
    CliResult ref = run_kestrolan_in("ref");
    ASSERT_EQ(ref.status, 1) << ref.out;
    const std::string report = read_file("ref/dan/report.txt");
    const auto before = snapshot("work");

    CliResult r = run_report_cli(
        {"-C", "work", "--text", "r.txt", "--json", "r.json", "--html", "r.html"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("kestrolan-report: the calculation failed"), std::string::npos) << r.err;
    EXPECT_EQ(snapshot("work"), before);

    const std::vector<std::string> console = lines_of(koi8r_to_utf8(ref.out));
    ASSERT_FALSE(console.empty());
    const std::string text = read_file("r.txt");
    const std::string html = read_file("r.html");
    json_value j = read_json_file("r.json");
    EXPECT_EQ(koi8r(replace_all(text, "№", "\xB9")).rfind(report, 0), 0u) << "the report comes first";
    std::vector<std::string> messages;
    for (const json_value& m : j.at("messages").items)
        messages.push_back(m.at("text").text);
    EXPECT_EQ(messages, console);
    for (const std::string& line : console) {
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line;
        EXPECT_NE(html.find(html_escaped(line)), std::string::npos) << line;
    }
    EXPECT_FALSE(j.at("ok").boolean);
    EXPECT_TRUE(j.at("result").is_null());
    EXPECT_EQ(j.at("elements").items.size(), side_rows(report).size());
    EXPECT_EQ(!j.at("elements").items.empty(), GetParam().rows);
    EXPECT_NE(html.find("class=\"messages errors\""), std::string::npos);
    EXPECT_EQ(html.find("data-result="), std::string::npos) << "no result shown";
}

const failing_case kFailing[] = {
    {"short_pile", [] { set_values({{10, "147.5"}, {11, "147.2"}}); }, false},
    {"no_column", [] { fs::remove("dan/geolvert.txt"); }, false},
    {"no_input_data", [] { fs::remove("dan/inpdata.txt"); }, false},
    // A bored pile whose tip sand has too small an angle of friction: the walk
    // stops at the tip with the rows above it and no closing rule.
    {"bored_tip_refused",
     [] {
         set_values({{1, "2"}, {6, "0"}, {7, "0"}, {8, "0.8"}});
         std::string soils = read_file("dan/geolch1.txt");
         write_file("dan/geolch1.txt", replace_all(soils, "0.75   1.0   0   7", "0.75   1.0   0   3"));
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportFailingDirectory, ::testing::ValuesIn(kFailing),
                         [](const ::testing::TestParamInfo<failing_case>& info) {
                             return std::string(info.param.name);
                         });

// Each tip block is placed at the level it was evaluated for, whether the
// blocks are printed in full or as their depth alone: a driven pile's block
// does not print that level, and no block is written for a tip standing on a
// soil that carries no load (here the bored pile's element ending at 89.5 m,
// on the soft layer below).
struct tip_level_case {
    const char* name;
    const char* shipped;
    std::vector<std::pair<int, std::string>> values;
    std::string column;  // "" keeps the shipped one
    std::string soils;   // "" keeps the shipped one
    std::vector<std::string> levels;
};

void PrintTo(const tip_level_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportTipLevels : public ::testing::TestWithParam<tip_level_case> {};

TEST_P(ReportTipLevels, EveryBlockAtItsLevel)
{
    const tip_level_case& c = GetParam();
    std::vector<std::string> depths_in_full;
    for (const char* print : {"1", "0"}) {
        ScopedWorkDir tmp;
        copy_shipped(c.shipped, ".");
        std::vector<std::pair<int, std::string>> values = c.values;
        values.push_back({17, print});
        set_values(values);
        if (!c.column.empty())
            write_file("dan/geolvert.txt", c.column);
        if (!c.soils.empty())
            write_file("dan/geolch1.txt", c.soils);
        CliResult r = run_report_cli({"--json", "r.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        json_value j = read_json_file("r.json");
        std::vector<std::string> levels;
        std::vector<std::string> depths;
        for (const json_value& b : j.at("tip_blocks").items) {
            levels.push_back(b.at("level").is_null() ? "null" : b.at("level").text);
            depths.push_back(b.at("depth").text);
        }
        EXPECT_EQ(levels, c.levels) << "print_tip_blocks " << print;
        if (depths_in_full.empty())
            depths_in_full = depths;
        else
            EXPECT_EQ(depths, depths_in_full);
    }
}

const tip_level_case kTipLevels[] = {
    {"driven_point_longer_than_dz", ".", {{11, "138.7"}}, "", "",
     {"140.000", "139.500", "139.000", "138.700"}},
    {"bored_over_a_soft_layer", "examples/bored-clay", {{11, "88.7"}},
     "{\n1 100.0\n2 89.5\n4 89.0\n3 80.0\n}\n",
     "{\n1 18.0 20 10 0.50 0.70 0.8 0 7 n\n2 19.4 20 25 0.30 0.70 0.8 0 7 n\n"
     "3 20.0 18 45 0.15 0.75 0.8 0 7 n\n4 18.5 10 5 0.70 0.70 0.8 0 7 n\n}\n",
     {"90.000", "89.000", "88.700"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportTipLevels, ::testing::ValuesIn(kTipLevels),
                         [](const ::testing::TestParamInfo<tip_level_case>& info) {
                             return std::string(info.param.name);
                         });

struct refused_case {
    const char* name;
    std::vector<std::string> args;
    std::function<void()> make;  // extra set-up in the working directory
};

void PrintTo(const refused_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportRefusedArguments : public ::testing::TestWithParam<refused_case> {};

TEST_P(ReportRefusedArguments, ExitTwoAndTouchNothing)
{
    ScopedWorkDir tmp;
    copy_shipped(".", ".");
    if (GetParam().make)
        GetParam().make();
    const auto before = snapshot(".");
    CliResult r = run_report_cli(GetParam().args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err.rfind("kestrolan-report: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(snapshot("."), before);
}

const refused_case kRefused[] = {
    {"no_output", {}, nullptr},
    {"unknown_option", {"--pdf", "x.pdf"}, nullptr},
    {"missing_value", {"--html"}, nullptr},
    {"empty_value", {"--json="}, nullptr},
    {"two_on_stdout", {"--json", "-", "--text", "-"}, nullptr},
    {"output_twice", {"--json", "a.json", "--json", "b.json"}, nullptr},
    {"the_input_data", {"--html", "dan/inpdata.txt"}, nullptr},
    {"the_soils_spelled_otherwise", {"--json", "dan/../dan/./geolch1.txt"}, nullptr},
    {"the_report_the_input_names", {"--text", "dan/report.txt"}, nullptr},
    {"a_table", {"--text", "tables/tabl2_f.txt"}, nullptr},
    {"a_new_file_among_the_tables", {"--text", "tables/new.txt"}, nullptr},
    {"a_link_to_the_column", {"--json", "link.json"},
     [] { fs::create_symlink("dan/geolvert.txt", "link.json"); }},
    {"two_outputs_one_file", {"--html", "same.out", "--json", "./same.out"}, nullptr},
    {"a_directory", {"--json", "dan"}, nullptr},
    {"no_such_working_directory", {"-C", "missing", "--json", "x.json"}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportRefusedArguments, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<refused_case>& info) {
                             return std::string(info.param.name);
                         });

TEST(ReportCli, HelpAndVersion)
{
    CliResult help = run_report_cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: kestrolan-report [-C DIR]", 0), 0u);
    CliResult version = run_report_cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("kestrolan-report ", 0), 0u);
}

// Outputs are named relative to where the program starts, not to -C's
// directory; '-' is standard output and holds what a file would.
TEST(ReportCli, OutputsAreTheUsersPathsAndStandardOutput)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    CliResult files = run_report_cli({"-C", "work", "--json", "r.json", "--text", "r.txt"});
    ASSERT_EQ(files.status, 0) << files.err;
    EXPECT_TRUE(file_exists("r.json"));
    EXPECT_FALSE(file_exists("work/r.json"));
    CliResult json = run_report_cli({"-C", "work", "--json", "-"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, read_file("r.json"));
    CliResult text = run_report_cli({"-Cwork", "--text=-", "--html", "r.html"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, read_file("r.txt"));
}

// An old output is replaced whole; a failed write leaves no file and no
// temporary file behind and fails the run.
TEST(ReportCli, WritesAreWholeOrNotAtAll)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    fs::create_directories("out");
    write_file("out/r.json", std::string(100000, 'x'));
    CliResult r = run_report_cli({"-C", "work", "--json", "out/r.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    json_value j = read_json_file("out/r.json");
    EXPECT_TRUE(j.at("ok").boolean);
    EXPECT_EQ(snapshot("out").size(), 1u);

    // An output in a missing directory is refused before anything is written.
    CliResult missing = run_report_cli({"-C", "work", "--json", "out/r2.json", "--html",
                                        "nowhere/r.html"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "kestrolan-report: --html nowhere/r.html: the directory nowhere does not exist\n");
    EXPECT_FALSE(file_exists("out/r2.json"));
    EXPECT_FALSE(file_exists("nowhere"));

    // A write that fails (a full device) fails the run; the other output is
    // still written.
    CliResult full = run_report_cli({"-C", "work", "--json", "out/r2.json", "--html",
                                     "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "kestrolan-report: cannot write /dev/full: No space left on device\n");
    EXPECT_TRUE(file_exists("out/r2.json")) << "the other output is still written";
    EXPECT_EQ(snapshot("out").size(), 2u);
}

// A link is followed (the file it names is replaced, the link stays), and a
// named pipe (as a device such as /dev/null) is written into, not replaced by
// a regular file.
TEST(ReportCli, LinksAndPipesAsOutputs)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    write_file("real.txt", "old\n");
    fs::create_symlink("real.txt", "link.txt");
    const std::string text = run_report_cli({"-C", "work", "--text", "-"}).out;
    ASSERT_FALSE(text.empty());
    CliResult r = run_report_cli({"-C", "work", "--text", "link.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(read_file("real.txt"), text);

    ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
    pid_t reader = fork();
    if (reader == 0) {
        // Reads the pipe into a file, as a program downstream would.
        std::string bytes = read_file("pipe.txt");
        write_file("from-pipe.txt", bytes);
        _exit(0);
    }
    r = run_report_cli({"-C", "work", "--text", "pipe.txt"});
    int wstatus = 0;
    waitpid(reader, &wstatus, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::status("pipe.txt").type(), fs::file_type::fifo);
    EXPECT_EQ(read_file("from-pipe.txt"), text);
}

TEST(ReportCli, AFullStandardOutputFailsTheRun)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    pid_t pid = fork();
    if (pid == 0) {
        int full = open("/dev/full", O_WRONLY);
        int null = open("/dev/null", O_WRONLY);
        dup2(full, 1);
        dup2(null, 2);
        execl(KESTROLAN_REPORT_BIN, KESTROLAN_REPORT_BIN, "-C", "work", "--html", "-",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

// File names and refused tokens come from the input files: the page shows
// them as text, the data as the same strings.
TEST(ReportCli, TextsFromTheInputAreEscaped)
{
    ScopedWorkDir tmp;
    copy_shipped(".", ".");
    const std::string column = "dan/a&b\"c'd.txt";
    fs::rename("dan/geolvert.txt", column);
    set_values({{4, column}});
    std::string soils = read_file("dan/geolch1.txt");
    write_file("dan/geolch1.txt", replace_all(soils, "2   19.8", "2   <script>alert(1)</script>"));
    CliResult r = run_report_cli({"--html", "r.html", "--json", "r.json"});
    EXPECT_EQ(r.status, 1);
    const std::string html = read_file("r.html");
    EXPECT_EQ(count_of(html, "<script"), 1u);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    json_value j = read_json_file("r.json");
    EXPECT_EQ(j.at("inputs").at("geological_column_file").text, column);
    ASSERT_EQ(j.at("messages").items.size(), 1u);
    EXPECT_NE(j.at("messages").items[0].at("text").text.find("'<script>alert(1)</script>'"), std::string::npos);
}

// An interrupt while the page goes to a reader that does not read stops the
// program, which then dies by the signal; the output after it is never begun.
TEST(ReportCli, AnInterruptStopsBeforeTheNextOutput)
{
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    fs::current_path("work");
    // Some thousand elements: a page far larger than a pipe holds.
    set_values({{9, "0.011"}, {10, "131.0"}, {11, "130.7"}});
    write_file("dan/geolvert.txt", "{\n1 146.5\n2 142.0\n3 120.0\n}\n");
    fs::current_path("..");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(out[1], 1);
        dup2(null, 2);
        execl(KESTROLAN_REPORT_BIN, KESTROLAN_REPORT_BIN, "-C", "work", "--html", "-", "--json",
              "r.json", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Wait for the first bytes: the program is then writing the page, and
    // blocks once the pipe is full.
    char first = 0;
    ASSERT_EQ(read(out[0], &first, 1), 1);
    kill(pid, SIGTERM);
    char buf[65536];
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(file_exists("r.json"));
    for (const fs::directory_entry& e : fs::directory_iterator("."))
        EXPECT_EQ(e.path().extension(), "") << e.path();
}

}  // namespace
