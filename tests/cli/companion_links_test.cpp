// An output of a companion named through a symbolic link whose target is not
// there yet: the file is made where the link points and the link stays, as
// kestrolan -c makes its report; each output of each companion alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "site/site_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct output_case {
    const char* program;
    const char* binary;
    const char* option;
    const char* extension;
};

const output_case kOutputs[] = {
    {"kestrolan-report", KESTROLAN_REPORT_BIN, "--text", "txt"},
    {"kestrolan-report", KESTROLAN_REPORT_BIN, "--json", "json"},
    {"kestrolan-report", KESTROLAN_REPORT_BIN, "--html", "html"},
    {"kestrolan-sweep", KESTROLAN_SWEEP_BIN, "--csv", "csv"},
    {"kestrolan-sweep", KESTROLAN_SWEEP_BIN, "--svg", "svg"},
    {"kestrolan-sweep", KESTROLAN_SWEEP_BIN, "--json", "json"},
    {"kestrolan-site", KESTROLAN_SITE_BIN, "--csv", "csv"},
    {"kestrolan-site", KESTROLAN_SITE_BIN, "--json", "json"},
    {"kestrolan-site", KESTROLAN_SITE_BIN, "--html", "html"},
};

// Where the link stands and what it holds; the target is relative to the
// link's own directory.
struct link_layout {
    // Also the last part of the test's name, so only letters, digits, underscores and dashes will
    // do here.
    const char* name;
    const char* link;
    // The text stored in the link, which the system resolves from the link's directory:
    // links/o.txt holding ../real/r.txt leads to real/r.txt.
    const char* points_to;
    const char* target;  // the file the output must reach, from the test's directory
};

const link_layout kLayouts[] = {
    {"beside", "o.EXT", "real/r.EXT", "real/r.EXT"},
    {"from_another_directory", "links/o.EXT", "../real/r.EXT", "real/r.EXT"},
};

// Replaces the first EXT only and returns text without one unchanged: links/o.EXT with json
// becomes links/o.json.
std::string with_extension(std::string text, const std::string& extension)
{
    const std::string::size_type at = text.find("EXT");
    return at == std::string::npos ? text : text.replace(at, 3, extension);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failure would show the struct's raw bytes.
void PrintTo(const output_case& o, std::ostream* os)
{
    *os << o.program << " " << o.option;
}

void PrintTo(const link_layout& l, std::ostream* os)
{
    *os << l.name;
}

using link_param = std::tuple<output_case, link_layout>;

class CompanionDanglingLink : public ::testing::TestWithParam<link_param> {};

TEST_P(CompanionDanglingLink, WritesTheLinksTargetAndKeepsTheLink)
{
    const output_case& o = std::get<0>(GetParam());
    const link_layout& l = std::get<1>(GetParam());
    const std::string link = with_extension(l.link, o.extension);
    const std::string points_to = with_extension(l.points_to, o.extension);
    const std::string target = with_extension(l.target, o.extension);
    ScopedWorkDir dir;
    if (std::string(o.program) == "kestrolan-site") {
        site_testing::write_example_site("work");
    } else {
        // The inputs are copied from inside work, then the test steps back out, because link,
        // target and real below are all relative to the directory above it.
        fs::create_directory("work");
        fs::current_path("work");
        copy_working_dir(".");
        fs::current_path("..");
    }
    // Only the directory is made, not the file in it, so the link dangles until the program runs.
    fs::create_directories("real");
    // A bare o.txt has an empty parent path, which cannot be created; "." stands in for it and
    // already exists.
    fs::create_directories(fs::path(link).parent_path().empty() ? "." : fs::path(link).parent_path());
    fs::create_symlink(points_to, link);

    // The link is named from the start directory although -C moves the run into work; the checks
    // below look for it there too.
    CliResult r = run_program_cli(o.binary, {"-C", "work", o.option, link});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // symlink_status looks at the link itself, where status would follow it. The test stops here
    // on failure because read_symlink throws on anything but a link.
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays";
    EXPECT_EQ(fs::read_symlink(link).string(), points_to);
    EXPECT_FALSE(read_file(target).empty()) << "the output is in the link's target";
    // An exact listing, so a temporary file left next to the target fails the test.
    EXPECT_EQ(directory_entries("real"), std::vector<std::string>{fs::path(target).filename()})
        << "nothing else beside it";
}

std::string link_param_name(const ::testing::TestParamInfo<link_param>& info)
{
    const output_case& o = std::get<0>(info.param);
    std::string name = std::string(o.program) + o.option + "_" + std::get<1>(info.param).name;
    // GoogleTest takes only letters, digits and underscores in a parameter name: kestrolan-report
    // with --text and beside becomes kestrolan_report__text_beside.
    for (char& ch : name)
        if (ch == '-')
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CompanionDanglingLink,
                         ::testing::Combine(::testing::ValuesIn(kOutputs),
                                            ::testing::ValuesIn(kLayouts)),
                         link_param_name);

}  // namespace
