#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_fixture.h"
#include "support/workdir.h"

// No program writes over a file its calculation reads, however the output
// reaches it: a code table that is a link to a shared file, a hard link to a
// table, the report that value 5 names (an input of every companion), each
// through a link of its own. kestrolan -c refuses such a report before it
// deletes anything; a companion refuses such an output before it calculates.

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct program {
    const char* name;
    const char* binary;
    const char* option;  // the output's option; "" for kestrolan's report (value 5)
    bool site;           // runs in an example site rather than a working directory
};

const program kKestrolan{"kestrolan", KESTROLAN_BIN, "", false};
const program kSweep{"kestrolan-sweep", KESTROLAN_SWEEP_BIN, "--csv", false};
const program kReport{"kestrolan-report", KESTROLAN_REPORT_BIN, "--json", false};
const program kSite{"kestrolan-site", KESTROLAN_SITE_BIN, "--csv", true};
const program kSiteWorkdirs{"kestrolan-site", KESTROLAN_SITE_BIN, "--workdirs", true};

struct input_case {
    const char* what;
    program prog;
    const char* output;  // the path given as the output
    const char* guarded; // the file that must stay as it is
};

void PrintTo(const input_case& c, std::ostream* os)
{
    *os << c.prog.name << " " << c.what;
}

// The working directory (or the site) with its inputs reached in every way
// the cases take: tables/tabl2_f.txt a link to shared/tabl2_f.txt, a hard
// link shared/t7 to tables/tabl7.txt, a report and a link to it.
void lay_out(const program& p)
{
    if (p.site)
        site_testing::write_example_site(".");
    else
        copy_working_dir(".");
    fs::create_directory("shared");
    fs::rename("tables/tabl2_f.txt", "shared/tabl2_f.txt");
    fs::create_symlink("../shared/tabl2_f.txt", "tables/tabl2_f.txt");
    ASSERT_EQ(link("tables/tabl7.txt", "shared/t7"), 0);
    write_file("dan/report.txt", "the report of an earlier run\n");
    fs::create_symlink("dan/report.txt", "report-link.txt");
    fs::create_symlink("tables", "tables-link");
}

class OutputsNeverReplaceInputs : public ::testing::TestWithParam<input_case> {};

TEST_P(OutputsNeverReplaceInputs, RefusedAndLeftAsItIs)
{
    const input_case& c = GetParam();
    ScopedWorkDir dir;
    lay_out(c.prog);
    const std::string kept = read_file(c.guarded);
    ASSERT_FALSE(kept.empty());
    CliResult r;
    if (c.prog.option[0] == '\0') {
        set_input_value(5, c.output);
        r = run_program_cli(c.prog.binary, {"-c"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(std::string("ERROR: The report file ") + c.output +
                             " is an input file of the calculation; give the report another "
                             "name (value 5 of dan/inpdata.txt).\n"),
                  std::string::npos)
            << r.out;
    } else {
        r = run_program_cli(c.prog.binary, {c.prog.option, c.output});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string(c.prog.name) + ": " + c.prog.option + " " + c.output +
                             ": names an input of the calculation; it is left as it is\n"),
                  std::string::npos)
            << r.err;
    }
    EXPECT_EQ(read_file(c.guarded), kept);
    EXPECT_TRUE(fs::is_symlink("tables/tabl2_f.txt"));
    // The working directory still calculates.
    set_input_value(5, "dan/report.txt");
    EXPECT_EQ(run_cli({"-c"}).status, 0);
}

std::vector<input_case> input_cases()
{
    std::vector<input_case> cases;
    for (const program& p : {kKestrolan, kSweep, kReport, kSite}) {
        cases.push_back({"table_through_a_link", p, "shared/tabl2_f.txt", "shared/tabl2_f.txt"});
        cases.push_back({"table_by_a_hard_link", p, "shared/t7", "tables/tabl7.txt"});
        cases.push_back({"table_by_its_link", p, "tables/tabl2_f.txt", "shared/tabl2_f.txt"});
    }
    // The report that value 5 names is an input of every companion.
    for (const program& p : {kSweep, kReport, kSite}) {
        cases.push_back({"the_report", p, "dan/report.txt", "dan/report.txt"});
        cases.push_back({"the_report_through_a_link", p, "report-link.txt", "dan/report.txt"});
    }
    // A new directory is no file of the tables either.
    cases.push_back({"workdirs_in_the_tables", kSiteWorkdirs, "tables/wd", "tables/tabl7.txt"});
    cases.push_back({"workdirs_through_a_tables_link", kSiteWorkdirs, "tables-link/wd",
                     "tables/tabl7.txt"});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, OutputsNeverReplaceInputs, ::testing::ValuesIn(input_cases()));

// A link that another user may have planted in a sticky directory open to all
// is never followed, at whichever link of a chain it stands: as root, the
// programs would otherwise replace any file the link points at. A link of
// the caller's, or of the directory's owner, or one in a directory that is
// not sticky, is followed as ever.
struct link_case {
    const char* what;
    program prog;
    mode_t directory_mode;
    bool directory_of_nobody;
    bool link_of_nobody;
    bool through_own_link;  // the output is the caller's link to the planted one
    bool refused;
};

void PrintTo(const link_case& c, std::ostream* os)
{
    *os << c.prog.name << " " << c.what;
}

class PlantedLinks : public ::testing::TestWithParam<link_case> {};

void plant_link(const link_case& c, uid_t nobody, gid_t group)
{
    fs::create_directory("pub");
    ASSERT_EQ(chmod("pub", c.directory_mode), 0);
    if (c.directory_of_nobody) {
        ASSERT_EQ(chown("pub", nobody, group), 0);
    }
    write_file("victim.conf", "a file the run must not touch\n");
    fs::create_symlink(fs::absolute("victim.conf"), "pub/out.txt");
    if (c.link_of_nobody) {
        ASSERT_EQ(lchown("pub/out.txt", nobody, group), 0);
    }
    fs::create_symlink("pub/out.txt", "mine.txt");
}

TEST_P(PlantedLinks, FollowedOnlyByTheProtectedLinksRule)
{
    const link_case& c = GetParam();
    const struct passwd* pw = getpwnam("nobody");
    if (geteuid() != 0 || pw == nullptr || pw->pw_uid == 0) {
        GTEST_SKIP() << "needs root and a user nobody to plant another user's link";
    }
    ScopedWorkDir dir;
    lay_out(c.prog);
    plant_link(c, pw->pw_uid, pw->pw_gid);
    const std::string victim = read_file("victim.conf");
    const std::string output = c.through_own_link ? "mine.txt" : "pub/out.txt";
    const std::string why = c.through_own_link
                                ? "leads through the symbolic link pub/out.txt, which another "
                                  "user owns in the sticky directory pub, which anyone may write "
                                  "in; it is not followed"
                                : "is a symbolic link that another user owns in the sticky "
                                  "directory pub, which anyone may write in; it is not followed";
    CliResult r;
    if (c.prog.option[0] == '\0') {
        set_input_value(5, output);
        r = run_program_cli(c.prog.binary, {"-c"});
        EXPECT_EQ(r.status, c.refused ? 1 : 0) << r.out;
        if (c.refused) {
            EXPECT_NE(r.out.find("ERROR: The report file " + output + " " + why +
                                 " (value 5 of dan/inpdata.txt).\n"),
                      std::string::npos)
                << r.out;
        }
    } else {
        r = run_program_cli(c.prog.binary, {c.prog.option, output});
        EXPECT_EQ(r.status, c.refused ? 2 : 0) << r.err;
        // The companions name a link down the chain by its full path.
        const std::string said = c.through_own_link ? ": leads through the symbolic link "
                                                    : ": " + why + "\n";
        if (c.refused) {
            EXPECT_NE(r.err.find(std::string(c.prog.name) + ": " + c.prog.option + " " + output +
                                 said),
                      std::string::npos)
                << r.err;
        }
    }
    EXPECT_EQ(read_file("victim.conf") == victim, c.refused);
    EXPECT_TRUE(fs::is_symlink("pub/out.txt"));
    EXPECT_EQ(directory_entries("pub"), std::vector<std::string>{"out.txt"});
}

std::vector<link_case> link_cases()
{
    std::vector<link_case> cases;
    for (const program& p : {kKestrolan, kSweep, kReport, kSite}) {
        cases.push_back({"planted", p, 01777, false, true, false, true});
        cases.push_back({"planted_down_a_chain", p, 01777, false, true, true, true});
        cases.push_back({"own_link", p, 01777, false, false, false, false});
        cases.push_back({"link_of_the_directory_owner", p, 01777, true, true, false, false});
        cases.push_back({"directory_not_sticky", p, 0777, false, true, false, false});
        cases.push_back({"sticky_not_open_to_all", p, 01775, false, true, false, false});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, PlantedLinks, ::testing::ValuesIn(link_cases()));

// A planted link to a directory is no more followed than one to a file: an
// output under pub/dir, where pub/dir is another user's link to a directory
// of the caller's, would otherwise be written into that directory whatever
// the system's own rule for such links is set to.
struct directory_link_case {
    const char* what;
    program prog;
    bool link_of_nobody;
    const char* output;  // under the link pub/dir
    bool refused;
    bool with_workdir = false;  // -C . given: the output is taken from the start directory
};

void PrintTo(const directory_link_case& c, std::ostream* os)
{
    *os << c.prog.name << " " << c.what;
}

class PlantedDirectoryLinks : public ::testing::TestWithParam<directory_link_case> {};

TEST_P(PlantedDirectoryLinks, FollowedOnlyByTheProtectedLinksRule)
{
    const directory_link_case& c = GetParam();
    const struct passwd* pw = getpwnam("nobody");
    if (geteuid() != 0 || pw == nullptr || pw->pw_uid == 0) {
        GTEST_SKIP() << "needs root and a user nobody to plant another user's link";
    }
    ScopedWorkDir dir;
    lay_out(c.prog);
    fs::create_directory("victim");
    write_file("victim/some.conf", "a file the run must not touch\n");
    fs::create_directory("pub");
    ASSERT_EQ(chmod("pub", 01777), 0);
    fs::create_symlink(fs::absolute("victim"), "pub/dir");
    if (c.link_of_nobody) {
        ASSERT_EQ(lchown("pub/dir", pw->pw_uid, pw->pw_gid), 0);
    }
    const std::string why = "leads through the symbolic link pub/dir, which another user owns in "
                            "the sticky directory pub, which anyone may write in; it is not "
                            "followed";
    CliResult r;
    if (c.prog.option[0] == '\0') {
        set_input_value(5, c.output);
        r = run_program_cli(c.prog.binary, {"-c"});
        EXPECT_EQ(r.status, c.refused ? 1 : 0) << r.out;
        if (c.refused) {
            EXPECT_NE(r.out.find(std::string("ERROR: The report file ") + c.output + " " + why +
                                 " (value 5 of dan/inpdata.txt).\n"),
                      std::string::npos)
                << r.out;
        }
    } else {
        std::vector<std::string> args = {c.prog.option, c.output};
        if (c.with_workdir)
            args.insert(args.begin(), {"-C", "."});
        r = run_program_cli(c.prog.binary, args);
        EXPECT_EQ(r.status, c.refused ? 2 : 0) << r.err;
        // The links are named as the user reaches them, with -C as without.
        if (c.refused) {
            EXPECT_NE(r.err.find(std::string(c.prog.name) + ": " + c.prog.option + " " +
                                 c.output + ": " + why + "\n"),
                      std::string::npos)
                << r.err;
        }
    }
    // Refused, nothing is made in the directory the link leads to; followed,
    // the output is written there.
    const bool kept = read_file("victim/some.conf") == "a file the run must not touch\n";
    if (c.refused) {
        EXPECT_EQ(directory_entries("victim"), std::vector<std::string>{"some.conf"});
        EXPECT_TRUE(kept);
    } else {
        EXPECT_FALSE(kept);
    }
    EXPECT_TRUE(fs::is_symlink("pub/dir"));
}

std::vector<directory_link_case> directory_link_cases()
{
    std::vector<directory_link_case> cases;
    for (const program& p : {kKestrolan, kSweep, kReport, kSite}) {
        cases.push_back({"planted_over_a_file", p, true, "pub/dir/some.conf", true});
        cases.push_back({"planted_new_file", p, true, "pub/dir/new.txt", true});
        cases.push_back({"planted_further_down", p, true, "pub/dir/./new.txt", true});
        cases.push_back({"own_link", p, false, "pub/dir/some.conf", false});
    }
    cases.push_back({"planted_workdirs", kSiteWorkdirs, true, "pub/dir/wd", true});
    for (const program& p : {kSweep, kReport, kSite, kSiteWorkdirs})
        cases.push_back({"planted_with_a_working_directory", p, true, "pub/dir/new.txt", true, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, PlantedDirectoryLinks,
                         ::testing::ValuesIn(directory_link_cases()));

}  // namespace

namespace {

// /dev/stdout on a pipe is a link of the system's whose text names no file
// ("pipe:[...]"): the output is written into the pipe, as with "-".
TEST(SystemLinks, StandardOutputOnAPipeByItsName)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    for (const program& p : {kSweep, kReport}) {
        const CliResult dash = run_program_cli(p.binary, {p.option, "-"});
        ASSERT_EQ(dash.status, 0) << dash.err;
        const std::string command =
            std::string("'") + p.binary + "' " + p.option + " /dev/stdout | cat";
        const CliResult piped = run_program_cli("/bin/sh", {"-c", command});
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_NE(piped.out.find(dash.out), std::string::npos) << p.name << ": " << piped.err;
        EXPECT_EQ(directory_entries("dan"), (std::vector<std::string>{"geolch1.txt", "geolvert.txt",
                                                                      "inpdata.txt"}));
    }
}

}  // namespace
