/*
 * Runs the built kestrolan-init binary in scratch working directories and checks its exit status,
 * both output streams and the files it leaves behind. Paths are relative to the current directory,
 * so a ScopedWorkDir has to be alive before a test writes or runs anything. The success test
 * calculates the example twice, in a copy from the repository and in a freshly made directory, and
 * compares the two. The refusal tests expect status 1 and untouched files; wrong arguments give
 * status 2 and an empty directory.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

CliResult run_init(const std::vector<std::string>& args)
{
    return run_program_cli(KESTROLAN_INIT_BIN, args);
}

// The root example's console and report, calculated in a copy of it.
struct Calculation {
    CliResult console;
    std::string report;
};

// Works on the current directory, so the caller must first have put dan/ and tables/ there. The
// report is read after the run, which has to write it.
Calculation calculate_here()
{
    Calculation c;
    c.console = run_cli({"-c"});
    c.report = read_file("dan/report.txt");
    return c;
}

TEST(InitCli, NewWorkingDirectoryCalculatesTheRootExample)
{
    // Declared outside the block so that the result outlives the first scratch directory, which is
    // gone before the second is made.
    Calculation root;
    {
        ScopedWorkDir dir;
        copy_from_repo("dan");
        // Without this, a report copied from the repository could be read in place of the one the
        // run writes.
        fs::remove("dan/report.txt");
        copy_tables();
        root = calculate_here();
    }
    ScopedWorkDir dir;
    CliResult made = run_init({"site"});
    // Stops the test here on failure, since the change into site below would throw if it had not
    // been made.
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    // Searching backwards from position 0 can match at the start alone, so this is a test for a
    // prefix. The rest of the line names the tables' source, which depends on the machine.
    EXPECT_EQ(made.err.rfind("kestrolan-init: made site a working directory: dan/inpdata.txt, "
                             "dan/geolch1.txt, dan/geolvert.txt, tables/ (the code tables from ",
                             0),
              0u)
        << made.err;
    fs::current_path("site");
    // The notes are taken as labels and titles: the calculation is the
    // example's to the byte, with no warning.
    Calculation fresh = calculate_here();
    EXPECT_EQ(fresh.console.status, 0);
    EXPECT_EQ(fresh.console.out, root.console.out);
    EXPECT_EQ(fresh.report, root.report);
    // Two runs that failed alike would also compare equal; the success line rules that out.
    EXPECT_NE(fresh.console.out.find("Calculating complete successfully"), std::string::npos);
}

TEST(InitCli, RefusedDirectoryKeepsItsFiles)
{
    ScopedWorkDir dir;
    // One file in the way is enough to refuse the whole directory. The success message lists
    // dan/inpdata.txt before this one, so its absence below shows that nothing was written ahead
    // of the check.
    write_file("site/dan/geolch1.txt", "my survey");
    CliResult r = run_init({"site"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kestrolan-init: site already holds dan/geolch1.txt; nothing written (no "
                     "file of a directory is ever replaced)\n");
    EXPECT_EQ(read_file("site/dan/geolch1.txt"), "my survey");
    EXPECT_FALSE(fs::exists("site/dan/inpdata.txt"));
    EXPECT_FALSE(fs::exists("site/tables"));
}

// A new directory is not made through a link that another user may have
// planted in a sticky directory open to all (the directory itself, or one on
// the way to it): as root, the example would otherwise land wherever the
// link points, whatever the system's own rule for such links is set to.
TEST(InitCli, NotMadeThroughALinkAnotherUserPlanted)
{
    const struct passwd* pw = getpwnam("nobody");
    // Giving the link to another user takes root, and a nobody with uid 0 would be the same user
    // as the one running the program.
    if (geteuid() != 0 || pw == nullptr || pw->pw_uid == 0) {
        GTEST_SKIP() << "needs root and a user nobody to plant another user's link";
    }
    const std::string why = "which another user owns in the sticky directory pub, which anyone "
                            "may write in; it is not followed; nothing written (no file of a "
                            "directory is ever replaced)\n";
    // The wording turns on whether the argument is the link itself or passes through it. A
    // trailing slash makes pub/dir/ a path through the link, so it gets the same text as
    // pub/dir/new.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"pub/dir/new"}, "pub/dir/new leads through the symbolic link pub/dir, " + why},
        {{"--site", "pub/dir/new"}, "pub/dir/new leads through the symbolic link pub/dir, " + why},
        {{"pub/dir"}, "pub/dir is a symbolic link that another user owns in the sticky directory "
                      "pub, which anyone may write in; it is not followed; nothing written (no "
                      "file of a directory is ever replaced)\n"},
        {{"pub/dir/"}, "pub/dir/ leads through the symbolic link pub/dir, " + why},
    };
    for (const auto& c : cases) {
        ScopedWorkDir dir;
        fs::create_directory("victim");
        fs::create_directory("pub");
        // Set apart from the creation because the umask would cut a mode given there. 01777 is the
        // sticky bit plus read, write and search for everybody.
        ASSERT_EQ(chmod("pub", 01777), 0);
        // The target is absolute because a relative one is resolved from the link's own directory:
        // "victim" would mean pub/victim, which does not exist.
        fs::create_symlink(fs::absolute("victim"), "pub/dir");
        // lchown changes the owner of the link; chown would follow it and change victim instead.
        ASSERT_EQ(lchown("pub/dir", pw->pw_uid, pw->pw_gid), 0);
        CliResult r = run_init(c.args);
        EXPECT_EQ(r.status, 1) << c.args.back();
        EXPECT_EQ(r.err, "kestrolan-init: " + c.err);
        EXPECT_EQ(directory_entries("victim"), std::vector<std::string>{}) << c.args.back();
    }
}

struct ArgumentCase {
    std::vector<std::string> args;
    int status;
    std::string out_start;  // standard output begins with this
    std::string err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os)
{
    *os << "args:";
    for (const std::string& a : c.args)
        *os << " '" << a << "'";
}

class InitCliArguments : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(InitCliArguments, StatusAndStreams)
{
    ScopedWorkDir dir;
    const ArgumentCase& c = GetParam();
    CliResult r = run_init(c.args);
    EXPECT_EQ(r.status, c.status);
    // substr cuts to what there is, so output that is too short fails the comparison instead of
    // throwing. An empty out_start would match any output, hence the stricter check after it.
    EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start);
    if (c.out_start.empty()) {
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(r.err, c.err);
    // Holds for the refused cases too: with --force site, no site may appear.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Arguments, InitCliArguments, ::testing::Values(
    ArgumentCase{{"--help"}, 0, "Usage: kestrolan-init [--site] DIR\n", ""},
    ArgumentCase{{"-V"}, 0, "kestrolan-init (Kestrolan) 4.01 beta\n", ""},
    ArgumentCase{{}, 2, "",
                 "kestrolan-init: name the directory to make a working directory of\n"
                 "Try 'kestrolan-init --help'.\n"},
    ArgumentCase{{"a", "b"}, 2, "",
                 "kestrolan-init: one directory at a time: 'a' and 'b' given\n"
                 "Try 'kestrolan-init --help'.\n"},
    ArgumentCase{{"--force", "site"}, 2, "",
                 "kestrolan-init: unknown option '--force'\nTry 'kestrolan-init --help'.\n"}));

}  // namespace
