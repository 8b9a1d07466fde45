// The directories that appear whole or not at all (kestrolan-site --workdirs,
// kestrolan-init's new working directory and its tables), made with few file
// descriptors left and stopped by a signal half way: whatever the end,
// nothing of the staging is left behind, and the directory asked for is
// either complete or not there.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "site/site_fixture.h"
#include "support/sanitizers.h"
#include "support/traced_run.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const char* const kSite = "site";
const std::string kNoDescriptor = "Too many open files";

// Every entry under dir: its relative path, and its bytes (a file), its target
// (a link) or "/" (a directory).
std::map<std::string, std::string> tree(const std::string& dir)
{
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().lexically_relative(dir).string();
        if (e.is_symlink())
            entries[name] = "-> " + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            entries[name] = "/";
        else
            entries[name] = read_file(e.path().string());
    }
    return entries;
}

// A program that makes a directory, run in ./site.
struct staged_program {
    const char* name;
    std::string program;
    std::vector<std::string> args;  // the directory to make is "made"
    void (*lay_out)();              // ./site as the run needs it
};

void example_site()
{
    site_testing::write_example_site(kSite);
}

void empty_site()
{
    fs::create_directory(kSite);
}

const staged_program kSiteWorkdirs = {"site_workdirs", KESTROLAN_SITE_BIN,
                                      {"-j", "1", "--workdirs", "made"}, example_site};
const staged_program kInit = {"init", KESTROLAN_INIT_BIN, {"made"}, empty_site};
const staged_program kInitSite = {"init_site", KESTROLAN_INIT_BIN, {"--site", "made"},
                                  empty_site};

struct limit_case {
    const staged_program* run;
    int limit;        // of open files: 3 leaves only the standard streams
    int status;
    std::string err;  // exact; "" for a run that completes (its own words then)
};

void PrintTo(const limit_case& c, std::ostream* os)
{
    *os << c.run->name << " " << c.limit;
}

const std::string kInitTables =
    "kestrolan-init: cannot read " + repo_path("tables/tabl1svp.txt") + ": " + kNoDescriptor +
    "\n";

// The site holds the working directory and one table open throughout its run
// (the tables are read once for every borehole), and a copy takes two more;
// one calculation at a time, so that no two open their tables at once.
const limit_case kLimitCases[] = {
    {&kSiteWorkdirs, 3, 2,
     "kestrolan-site: boreholes.csv: cannot read the borehole list: " + kNoDescriptor + "\n"},
    {&kSiteWorkdirs, 4, 1,
     "File dan/inpdata.txt not found or directory not created.\nreason: " + kNoDescriptor +
         "\n"},
    {&kSiteWorkdirs, 5, 1, "kestrolan-site: cannot read dan/inpdata.txt: " + kNoDescriptor + "\n"},
    // The file is named inside the directory asked for, where the user looks.
    {&kSiteWorkdirs, 6, 1,
     "kestrolan-site: cannot write made/BH-1/dan/geolch1.txt: " + kNoDescriptor + "\n"},
    {&kSiteWorkdirs, 7, 0, ""},
    {&kSiteWorkdirs, 8, 0, ""},
    {&kInit, 3, 1, kInitTables},
    {&kInit, 4, 0, ""},
    {&kInit, 5, 0, ""},
    {&kInit, 8, 0, ""},
    {&kInitSite, 3, 1, kInitTables},
    {&kInitSite, 4, 0, ""},
    {&kInitSite, 5, 0, ""},
    {&kInitSite, 8, 0, ""},
};

// The run in ./site with no descriptor open beyond the standard streams (the
// test's own are inherited otherwise) and the limit set.
CliResult run_limited(const staged_program& p, int limit)
{
    return run_program_cli(p.program, p.args, "", [limit] {
        if (chdir(kSite) != 0)
            _exit(126);
        for (int fd = 3; fd < 1024; ++fd)
            close(fd);
        struct rlimit lim = {static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_NOFILE, &lim);
    });
}

class StagedDirectoryLimit : public ::testing::TestWithParam<limit_case> {};

TEST_P(StagedDirectoryLimit, NothingIsLeftAndTheDirectoryIsWholeOrAbsent)
{
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    const limit_case& c = GetParam();
    ScopedWorkDir dir;
    c.run->lay_out();
    // The directory as a run without a limit makes it, beside the site.
    {
        const std::string here = fs::current_path().string();
        fs::current_path(kSite);
        const CliResult whole = run_program_cli(c.run->program, c.run->args);
        fs::current_path(here);
        ASSERT_EQ(whole.status, 0) << whole.err;
        fs::rename(std::string(kSite) + "/made", "whole");
    }
    const auto site_before = tree(kSite);

    const CliResult r = run_limited(*c.run, c.limit);
    if (r.status == 127 && r.err.find("error while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the program loads shared libraries, which needs descriptors: " << r.err;
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status != 0) {
        EXPECT_EQ(r.err, c.err);
    }
    EXPECT_EQ(hidden_entries(kSite), std::vector<std::string>{});
    const std::string made = std::string(kSite) + "/made";
    if (c.status == 0) {
        EXPECT_EQ(tree(made), tree("whole"));
    } else {
        EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    }
    // Nothing else of the site changed.
    std::error_code ec;
    fs::remove_all(made, ec);
    EXPECT_EQ(tree(kSite), site_before);
}

INSTANTIATE_TEST_SUITE_P(Programs, StagedDirectoryLimit, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<limit_case>& info) {
                             return std::string(info.param.run->name) + "_" +
                                    std::to_string(info.param.limit);
                         });

// ---- a signal while the staging holds files ---------------------------------------

// Whether an entry under dir has part in its path.
bool has_entry(const std::string& dir, const std::string& part)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().string().find(part) != std::string::npos)
            return true;
    return false;
}

struct signal_case {
    const char* name;
    const staged_program* run;
    // The moment to stop the run at: an entry whose path holds this part.
    std::string seen;
};

void PrintTo(const signal_case& c, std::ostream* os)
{
    *os << c.name;
}

const signal_case kSignalCases[] = {
    // Half of a borehole's folder is written in the staging.
    {"site_workdirs", &kSiteWorkdirs, "BH-1/tables/"},
    // Tables are being copied into their staging.
    {"init_tables", &kInit, ".tmp/tabl"},
    // The tables are in place, the inputs being written: the tables made go
    // as well as the rest.
    {"init_site_inputs", &kInitSite, "made/boreholes"},
};

class StagedDirectorySignal : public ::testing::TestWithParam<signal_case> {};

TEST_P(StagedDirectorySignal, NothingIsLeft)
{
    const signal_case& c = GetParam();
    ScopedWorkDir dir;
    c.run->lay_out();
    const auto site_before = tree(kSite);
    std::vector<std::string> argv = {c.run->program};
    argv.insert(argv.end(), c.run->args.begin(), c.run->args.end());
    const pid_t pid = stopped_when(argv, [&c] { return has_entry(kSite, c.seen); },
                                   [] {
                                       if (chdir(kSite) != 0)
                                           _exit(126);
                                   });
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before " << c.seen << " was seen";
    const int status = signalled_end(pid, SIGTERM);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(hidden_entries(kSite), std::vector<std::string>{});
    EXPECT_EQ(tree(kSite), site_before);
}

INSTANTIATE_TEST_SUITE_P(Moments, StagedDirectorySignal, ::testing::ValuesIn(kSignalCases),
                         [](const ::testing::TestParamInfo<signal_case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
