// Calculations in memory on several threads at once: each gives, byte for
// byte, what kestrolan -c gives for its working directory alone. CI runs
// these tests built with ThreadSanitizer as well (KESTROLAN_TSAN), which
// reports any access to shared state that the threads do not order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/in_memory.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Rounds of calculations per thread: enough for the threads' calculations to
// overlap many times over, few enough for a sanitized build.
const int kRounds = 12;

// A working directory laid out under the current one, what kestrolan -c gives
// there alone, and its input as read for calculations in memory.
struct site {
    std::string name;
    CliResult cli;
    std::string report;
    workdir_input input;
};

// Lays out the shipped working directory `shipped` as the directory `name`,
// changed by `change` (run inside it), and runs kestrolan -c there; the
// current directory is the same afterwards.
void lay_out(site& s, const std::string& shipped, const std::function<void()>& change)
{
    const fs::path home = fs::current_path();
    fs::create_directory(s.name);
    fs::current_path(s.name);
    copy_working_dir(shipped);
    change();
    ASSERT_EQ(s.input.read(), 0) << s.name;
    s.cli = run_cli({"-c"});
    s.report = read_file("dan/report.txt");
    fs::current_path(home);
}

// The three outcomes of a calculation against kestrolan -c's, as one text:
// empty when they agree.
std::string difference(const site& s, const calculation_outcome& o)
{
    std::string d;
    if (o.status != s.cli.status)
        d += s.name + ": status " + std::to_string(o.status) + "\n";
    if (o.console != s.cli.out)
        d += s.name + ": console\n" + o.console + "\n";
    if (o.report != s.report)
        d += s.name + ": report differs\n";
    return d;
}

// kRounds calculations of the site's input, the differences of each kept.
void calculate_rounds(const site& s, std::vector<std::string>& differences)
{
    for (int i = 0; i < kRounds; ++i)
        differences.push_back(difference(s, calculate_in_memory(s.input, s.input.get_pile())));
}

void expect_no_difference(const std::vector<std::string>& differences)
{
    for (const std::string& d : differences)
        EXPECT_EQ(d, "");
}

void shorten_table7()
{
    write_file("tables/tabl7.txt", "100 200 300\n");
}

// A driven pile that calculates and a bored one whose Table 7 is short (every
// calculation warns of it), each on a thread of its own. The threads stand
// in a directory without tables: each input reads the tables of its own
// directory.
TEST(InMemoryThreads, TwoWorkingDirectoriesAtOnceGiveWhatEachGivesAlone)
{
    ScopedWorkDir dir;
    site driven{"driven", {}, {}, {}};
    site bored{"bored", {}, {}, {}};
    lay_out(driven, ".", [] {});
    lay_out(bored, "examples/bored-clay", shorten_table7);
    ASSERT_EQ(driven.cli.status, 0) << driven.cli.out;
    ASSERT_NE(bored.cli.out.find("WARNING: in file tables/tabl7.txt only 3"), std::string::npos)
        << bored.cli.out;

    std::vector<std::string> driven_differences;
    std::vector<std::string> bored_differences;
    std::thread first([&] { calculate_rounds(driven, driven_differences); });
    std::thread second([&] { calculate_rounds(bored, bored_differences); });
    first.join();
    second.join();
    ASSERT_EQ(driven_differences.size(), static_cast<size_t>(kRounds));
    expect_no_difference(driven_differences);
    expect_no_difference(bored_differences);
}

// Two threads share one input and so its code tables, which neither has read
// yet: the first reading of each table is made once, whichever thread comes
// first, and both calculations show what kestrolan -c shows. A refused table
// fails both with its message.
TEST(InMemoryThreads, TwoCalculationsOfOneInputShareItsTables)
{
    struct Case {
        const char* name;
        const char* shipped;
        std::function<void()> change;
    } cases[] = {
        {"calculated", "examples/bored-sand-12", [] {}},
        {"warned", "examples/bored-clay", shorten_table7},
        {"refused", ".", [] { write_file("tables/tabl2_f.txt", "1 2 3\n"); }},
    };
    for (const Case& c : cases) {
        ScopedWorkDir dir;
        for (int round = 0; round < kRounds; ++round) {
            site s{c.name + std::to_string(round), {}, {}, {}};
            lay_out(s, c.shipped, c.change);
            auto calculate = [&s](std::string& into) {
                into = difference(s, calculate_in_memory(s.input, s.input.get_pile()));
            };
            std::string a = "not calculated";
            std::string b = "not calculated";
            std::thread first(calculate, std::ref(a));
            std::thread second(calculate, std::ref(b));
            first.join();
            second.join();
            EXPECT_EQ(a, "");
            EXPECT_EQ(b, "");
        }
    }
}

}  // namespace
