// Whose a file is after a run has replaced it, and with which permissions,
// for every program that writes one: kestrolan -c's report and an output of
// each companion. A replaced file keeps its owner, group and permissions as
// far as the caller may give them; the set-user-id and set-group-id bits
// never go onto a file whose owner or group changed; a new file gets 0666
// less the umask. Root is needed to lay out files of another user.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "site/site_fixture.h"
#include "support/other_user.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A program run that writes the file output (relative to the test's
// directory), in a working directory that lay_out makes, and ends with the
// status given.
struct writer {
    const char* name;
    const char* binary;
    std::vector<std::string> args;
    const char* output;
    void (*lay_out)();
    int status;
};

const writer kWriters[] = {
    {"kestrolan_report_file", KESTROLAN_BIN, {"-c"}, "out/report.txt",
     [] {
         copy_working_dir(".");
         set_input_value(5, "out/report.txt");
     },
     0},
    // No calculation, so the old report is not deleted at the start: the
    // empty report of the failed run replaces it.
    {"kestrolan_report_file_of_a_failed_run", KESTROLAN_BIN, {"-c"}, "out/report.txt",
     [] {
         copy_working_dir(".");
         set_input_value(4, "dan/no-such-column.txt");
         set_input_value(5, "out/report.txt");
     },
     1},
    {"kestrolan_report_json", KESTROLAN_REPORT_BIN, {"--json", "out/a.json"}, "out/a.json",
     [] { copy_working_dir("."); }, 0},
    {"kestrolan_sweep_csv", KESTROLAN_SWEEP_BIN, {"--csv", "out/a.csv"}, "out/a.csv",
     [] { copy_working_dir("."); }, 0},
    {"kestrolan_site_html", KESTROLAN_SITE_BIN, {"-C", "site", "--html", "out/a.html"},
     "out/a.html", [] { site_testing::write_example_site("site"); }, 0},
};

// Who is who: the user running the tests and its group (root, where a case
// has another user too), the unprivileged user nobody and group nogroup, or
// a group that nobody is given as a second one when it runs a program.
enum class who { self, nobody, second_group };
const gid_t kSecondGroup = 4242;

struct owner_case {
    const char* name;
    bool old_file;     // a file is there to replace
    who old_owner;
    who old_group;
    mode_t old_mode;
    who caller;        // the user the program runs as
    mode_t mask;       // the umask it runs under
    who owner;         // of the file after the run
    who group;
    mode_t mode;
};

const owner_case kOwnerCases[] = {
    {"new_file_umask_022", false, who::self, who::self, 0, who::self, 022,
     who::self, who::self, 0644},
    {"new_file_umask_077", false, who::self, who::self, 0, who::self, 077,
     who::self, who::self, 0600},
    {"private_file_stays_private", true, who::self, who::self, 0600, who::self, 022,
     who::self, who::self, 0600},
    {"kept_mode_wider_than_the_umask", true, who::self, who::self, 0644, who::self, 077,
     who::self, who::self, 0644},
    {"another_users_private_file_stays_theirs", true, who::nobody, who::nobody, 0600, who::self,
     022, who::nobody, who::nobody, 0600},
    {"another_users_setuid_file_stays_theirs", true, who::nobody, who::nobody, 04755, who::self,
     022, who::nobody, who::nobody, 04755},
    {"another_users_setgid_file_stays_theirs", true, who::nobody, who::nobody, 02775, who::self,
     022, who::nobody, who::nobody, 02775},
    // A user's own set-id file stays so, though the writing of an
    // unprivileged caller clears those bits.
    {"a_users_own_setuid_file_stays_setuid", true, who::nobody, who::nobody, 06755, who::nobody,
     022, who::nobody, who::nobody, 06755},
    // An unprivileged caller cannot give the file back to root: it becomes
    // the caller's, without the set-user-id bit.
    {"roots_setuid_file_replaced_by_a_user", true, who::self, who::self, 04755, who::nobody, 022,
     who::nobody, who::nobody, 0755},
    // It keeps a group it is in, though not the owner.
    {"roots_file_of_the_callers_second_group", true, who::self, who::second_group, 0664,
     who::nobody, 022, who::nobody, who::second_group, 0664},
    // Nor keep a group it is not in: without the set-group-id bit.
    {"setgid_file_of_a_foreign_group_replaced_by_its_owner", true, who::nobody, who::self, 02775,
     who::nobody, 022, who::nobody, who::nobody, 0775},
};

using ids = other_user;

uid_t uid_of(who w, const ids& nobody)
{
    return w == who::self ? geteuid() : nobody.uid;
}

gid_t gid_of(who w, const ids& nobody)
{
    return w == who::self ? getegid() : w == who::second_group ? kSecondGroup : nobody.gid;
}

// The case lays out files of another user, or runs the program as one.
bool needs_other_user(const owner_case& c)
{
    for (who w : {c.old_owner, c.old_group, c.caller, c.owner, c.group})
        if (w != who::self)
            return true;
    return false;
}

// In the child, before the program starts: the user nobody with the group
// nogroup and the second group, or exit 126.
void become(const ids& nobody)
{
    const gid_t groups[] = {kSecondGroup};
    if (setgroups(1, groups) != 0 || setgid(nobody.gid) != 0 || setuid(nobody.uid) != 0)
        _exit(126);
}

// Whether nobody can run the binary in this directory (a build or a
// temporary directory below a private one cannot be reached).
bool nobody_can_run(const std::string& binary, const ids& nobody)
{
    const std::string here = fs::current_path().string();
    pid_t child = fork();
    if (child == 0) {
        become(nobody);
        _exit(access(binary.c_str(), X_OK) == 0 && access(here.c_str(), R_OK | W_OK | X_OK) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Everything under the directory given to nobody: a working directory of
// that user's own.
void give_to(const std::string& dir, const ids& nobody)
{
    ASSERT_EQ(lchown(dir.c_str(), nobody.uid, nobody.gid), 0);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        ASSERT_EQ(lchown(e.path().c_str(), nobody.uid, nobody.gid), 0) << e.path();
}

void PrintTo(const writer& w, std::ostream* os)
{
    *os << w.name;
}

void PrintTo(const owner_case& c, std::ostream* os)
{
    *os << c.name;
}

using owner_param = std::tuple<writer, owner_case>;

class OutputOwners : public ::testing::TestWithParam<owner_param> {};

TEST_P(OutputOwners, TheFileWrittenHasTheOwnerGroupAndPermissionsItShould)
{
    const writer& w = std::get<0>(GetParam());
    const owner_case& c = std::get<1>(GetParam());
    ScopedWorkDir dir;
    ids nobody;
    std::string why;
    if (needs_other_user(c) && !find_other_user(nobody, why))
        GTEST_SKIP() << why;
    ASSERT_EQ(chmod(".", 0755), 0);
    w.lay_out();
    fs::create_directory("out");
    if (needs_other_user(c))
        give_to(".", nobody);
    if (c.caller == who::nobody && !nobody_can_run(w.binary, nobody))
        GTEST_SKIP() << "the user nobody cannot reach " << w.binary << " or " << dir.path();
    if (c.old_file) {
        write_file(w.output, "old\n");
        ASSERT_EQ(chown(w.output, uid_of(c.old_owner, nobody), gid_of(c.old_group, nobody)), 0);
        ASSERT_EQ(chmod(w.output, c.old_mode), 0);
    }
    CliResult r = run_program_cli(w.binary, w.args, "", [&c, &nobody] {
        umask(c.mask);
        if (c.caller == who::nobody)
            become(nobody);
    });
    ASSERT_EQ(r.status, w.status) << r.out << r.err;
    struct stat st;
    ASSERT_EQ(lstat(w.output, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(read_file(w.output), "old\n");
    EXPECT_EQ(st.st_uid, uid_of(c.owner, nobody));
    EXPECT_EQ(st.st_gid, gid_of(c.group, nobody));
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{fs::path(w.output).filename()})
        << "nothing but the file";
}

std::string owner_param_name(const ::testing::TestParamInfo<owner_param>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputOwners,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::ValuesIn(kOwnerCases)),
                         owner_param_name);

}  // namespace
