#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/terminal_run.h"
#include "support/workdir.h"
#include "sweep/sweep_cli.h"
#include "sweep/sweep_fixture.h"

namespace {

using namespace testing_support;
using namespace sweep_testing;
namespace fs = std::filesystem;

// The files of the current directory tree (temporary files included).
std::vector<std::string> names_in(const std::string& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
        names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the sweep with standard output going to the file stdout_path and, when
// file_limit is not 0, a limit on the size of the files it writes (a full
// disk, in effect). Returns the exit status; the error stream goes to err.
int run_limited(const std::vector<std::string>& args, const std::string& stdout_path,
                rlim_t file_limit, std::string& err)
{
    std::vector<std::string> strings = {KESTROLAN_SWEEP_BIN};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : strings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string err_path = (fs::temp_directory_path() / "sweep-limited-err").string() +
                                 std::to_string(getpid());
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out, 1);
        dup2(e, 2);
        if (file_limit != 0) {
            // Exceeding the limit is then a failed write, as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit lim = {file_limit, file_limit};
            setrlimit(RLIMIT_FSIZE, &lim);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    err = read_file(err_path);
    fs::remove(err_path);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// An output that names an input of the run, or the other output, is refused
// before anything is calculated, and the file stays as it was.
TEST(SweepOutputs, RefusedWhenTheyNameAnInputOrEachOther)
{
    ScopedWorkDir dir;
    fs::create_directory("work");
    fs::current_path("work");
    copy_working_dir(".");
    fs::create_symlink(fs::absolute("dan/geolch1.txt"), "../soil-link.csv");
    write_file("old.csv", "old\n");
    const std::string before_input = read_file("dan/inpdata.txt");
    struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--csv", "dan/geolvert.txt"},
         "--csv dan/geolvert.txt: names an input of the calculation; it is left as it is"},
        {{"--csv", "dan/./../dan/inpdata.txt"},
         "--csv dan/./../dan/inpdata.txt: names an input of the calculation; it is left as it is"},
        {{"--svg", "tables/tabl2_f.txt"},
         "--svg tables/tabl2_f.txt: names an input of the calculation; it is left as it is"},
        {{"--svg", "tables/new.svg"},
         "--svg tables/new.svg: names an input of the calculation; it is left as it is"},
        {{"--csv", "../soil-link.csv"},
         "--csv ../soil-link.csv: names an input of the calculation; it is left as it is"},
        {{"--csv", "old.csv", "--svg", "./old.csv"},
         "--csv old.csv and --svg ./old.csv name the same file"},
        {{"--csv", "dan"}, "--csv dan: is a directory"},
        {{"--svg", "missing/plot.svg"},
         "--svg missing/plot.svg: the directory missing does not exist"},
        {{"--json", "dan/geolch1.txt"},
         "--json dan/geolch1.txt: names an input of the calculation; it is left as it is"},
        {{"--csv", "old.csv", "--json", "./old.csv"},
         "--csv old.csv and --json ./old.csv name the same file"},
        {{"--svg", "old.csv", "--json", "old.csv", "--csv", "t.csv"},
         "--svg old.csv and --json old.csv name the same file"},
        {{"--json", "dan"}, "--json dan: is a directory"},
    };
    for (const auto& c : cases) {
        run_result r = run_sweep_cli(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, "kestrolan-sweep: " + c.message + "\n");
    }
    EXPECT_EQ(read_file("dan/inpdata.txt"), before_input);
    EXPECT_EQ(read_file("old.csv"), "old\n");
    EXPECT_FALSE(file_exists("tables/new.svg"));
}

TEST(SweepOutputs, ADirectoryWithoutWritePermission)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser may write in any directory";
    ScopedWorkDir dir;
    copy_working_dir(".");
    fs::create_directory("locked");
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    run_result r = run_sweep_cli({"--csv", "locked/out.csv"});
    fs::permissions("locked", fs::perms::owner_all);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.find("kestrolan-sweep: --csv locked/out.csv: cannot write in the directory "),
              0u)
        << r.err;
}

// The CSV on standard output: exactly the bytes of the CSV file, no table;
// the summary goes to the error stream.
TEST(SweepOutputs, CsvToStandardOutput)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result file = run_sweep_cli({"--load", "900", "--csv", "out.csv"});
    ASSERT_EQ(file.status, 0) << file.err;
    run_result r = run_sweep_cli({"--load", "900", "--csv", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, read_file("out.csv"));
    const std::string summary = file.out.substr(file.out.find("\n33 of 33 levels") + 1);
    EXPECT_EQ(r.err, summary);
    run_result svg = run_sweep_cli({"--svg", "-", "--csv", "both.csv", "--load", "900"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg"), 0u);
    EXPECT_EQ(read_file("both.csv"), read_file("out.csv"));
}

// A failed write ends with status 1: standard output on a full device, and a
// CSV cut by a full disk, which leaves the old CSV whole and no temporary file.
TEST(SweepOutputs, FailedWritesAreFailures)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    std::string err;
    EXPECT_EQ(run_limited({}, "/dev/full", 0, err), 1);
    EXPECT_EQ(err, "kestrolan-sweep: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(run_limited({"--csv", "-"}, "/dev/full", 0, err), 1);
    EXPECT_NE(err.find("kestrolan-sweep: cannot write --csv output to standard output: No space "
                       "left on device\n"),
              std::string::npos)
        << err;

    write_file("table.csv", "the old table\n");
    const std::vector<std::string> before = names_in(".");
    EXPECT_EQ(run_limited({"--step", "0.01", "--csv", "table.csv"}, "/dev/null", 2048, err), 1);
    EXPECT_EQ(err, "kestrolan-sweep: cannot write table.csv: File too large\n");
    EXPECT_EQ(read_file("table.csv"), "the old table\n");
    EXPECT_EQ(names_in("."), before);

    // Written whole, the new CSV replaces the old one.
    EXPECT_EQ(run_limited({"--csv", "table.csv"}, "/dev/null", 0, err), 0) << err;
    EXPECT_EQ(read_file("table.csv").find("upper_tip_level_m,"), 0u);
    EXPECT_EQ(names_in("."), before);

    // The JSON likewise: the old file stays whole, no temporary file is left.
    write_file("table.json", "{}\n");
    const std::vector<std::string> with_json = names_in(".");
    EXPECT_EQ(run_limited({"--step", "0.01", "--json", "table.json"}, "/dev/null", 2048, err), 1);
    EXPECT_EQ(err, "kestrolan-sweep: cannot write table.json: File too large\n");
    EXPECT_EQ(read_file("table.json"), "{}\n");
    EXPECT_EQ(names_in("."), with_json);
    EXPECT_EQ(run_limited({"--json", "-"}, "/dev/full", 0, err), 1);
    EXPECT_NE(err.find("kestrolan-sweep: cannot write --json output to standard output: No space "
                       "left on device\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(run_limited({"--json", "table.json"}, "/dev/null", 0, err), 0) << err;
    EXPECT_EQ(read_file("table.json").find("{\n  \"head_level_m\": 150,\n"), 0u);
    EXPECT_EQ(names_in("."), with_json);
}

// A link is followed (the file it names is replaced, the link stays), and a
// named pipe is written into, not replaced by a file.
TEST(SweepOutputs, LinksAndPipes)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    write_file("real.csv", "old\n");
    fs::create_symlink("real.csv", "link.csv");
    run_result r = run_sweep_cli({"--csv", "link.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink("link.csv"));
    EXPECT_EQ(read_file("real.csv").find("upper_tip_level_m,"), 0u);

    ASSERT_EQ(mkfifo("pipe.csv", 0600), 0);
    pid_t reader = fork();
    if (reader == 0) {
        // Reads the pipe into a file, as a program downstream would.
        std::string bytes = read_file("pipe.csv");
        write_file("from-pipe.csv", bytes);
        _exit(0);
    }
    r = run_sweep_cli({"--csv", "pipe.csv"});
    int wstatus = 0;
    waitpid(reader, &wstatus, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::status("pipe.csv").type(), fs::file_type::fifo);
    EXPECT_EQ(read_file("from-pipe.csv"), read_file("real.csv"));
}

// -C DIR reads the working directory DIR; output paths stay relative to the
// directory the program was started in.
TEST(SweepOutputs, WorkingDirectoryOption)
{
    ScopedWorkDir dir;
    fs::create_directory("site");
    fs::current_path("site");
    copy_working_dir(".");
    fs::current_path("..");
    run_result r = run_sweep_cli({"-C", "site", "--csv", "here.csv", "--svg=site/plot.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(file_exists("here.csv"));
    EXPECT_TRUE(file_exists("site/plot.svg"));
    EXPECT_FALSE(file_exists("site/here.csv"));
    fs::current_path("site");
    run_result inside = run_sweep_cli({"--csv", "inside.csv"});
    EXPECT_EQ(read_file("inside.csv"), read_file("../here.csv"));
    // The guard sees the inputs of DIR, whatever the path is relative to.
    fs::current_path("..");
    r = run_sweep_cli({"-Csite", "--csv", "site/dan/geolch1.txt"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kestrolan-sweep: --csv site/dan/geolch1.txt: names an input of the "
                     "calculation; it is left as it is\n");
    r = run_sweep_cli({"-C", "nowhere"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "kestrolan-sweep: cannot work in the directory nowhere: No such file or "
                     "directory\n");
}

TEST(SweepOutputs, VersionAndNoProgressLineOffATerminal)
{
    ScopedWorkDir dir;
    run_result v = run_sweep_cli({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.find("kestrolan-sweep (Kestrolan) 4.01"), 0u) << v.out;
    EXPECT_EQ(v.err, "");
    copy_working_dir(".");
    // 681 levels with the error stream in a file: no progress line in it.
    run_result r = run_sweep_cli({"--step", "0.01"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("681 of 681 levels calculated.\n"), std::string::npos);
    EXPECT_EQ(r.err, "");
}

// On a terminal a long sweep shows its progress line on the error stream;
// standard output (here a file) holds only the table.
TEST(SweepOutputs, ProgressLineOnATerminal)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    int master = -1;
    const pid_t pid =
        start_on_terminal({KESTROLAN_SWEEP_BIN, "--step", "0.01"}, master, "table.txt");  // 681 levels
    ASSERT_GE(pid, 0);
    const std::string terminal = read_terminal(master, "");
    close(master);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0);
    EXPECT_NE(terminal.find("\rCalculating level 1 of 681 (0%)"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("\rCalculating level 681 of 681 (100%)"), std::string::npos);
    EXPECT_EQ(read_file("table.txt").find("Calculating"), std::string::npos);
    EXPECT_NE(read_file("table.txt").find("681 of 681 levels calculated.\n"), std::string::npos);
}

// A level is shown with every digit it has, however large; such a pile does
// not calculate, and says so.
TEST(SweepLevels, HugeLevelsPrintedInFull)
{
    ScopedWorkDir dir;
    copy_working_dir(".");
    run_result r = run_sweep_cli({"--from", "1e300", "--to", "9.99e299", "--step", "1e297",
                                  "--csv", "out.csv"});
    EXPECT_EQ(r.status, 1);
    char full[400];
    std::snprintf(full, sizeof full, "%.2f", 1e300);
    EXPECT_EQ(std::string(full).size(), 304u);
    EXPECT_NE(r.out.find(std::string(full) + "  "), std::string::npos) << r.out;
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], std::string(full).substr(0, 301));
    EXPECT_EQ(rows[1][9], "Pile length must be longer than 3 meters!");
}

// With a load and no --to the levels go down as far as the column lets the
// lower tip go, so a load the column can carry is found.
TEST(SweepLoad, DefaultLevelsReachTheBottomOfTheColumn)
{
    ScopedWorkDir dir;
    copy_working_dir("examples/bored-clay");
    run_result r = run_sweep_cli({"--load", "800", "--csv", "out.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows = csv_rows(read_file("out.csv"));
    // Column bottom 80.0, point 0.3: 97.5 down to 80.5, the last level above 80.3.
    EXPECT_EQ(rows[1][0], "97.5");
    EXPECT_EQ(rows.back()[0], "80.5");
    EXPECT_NE(r.out.find("Load 800.00 kN: N by SNiP reaches it first at the upper tip level "
                         "89.00 m (depth 12.00 m)"),
              std::string::npos)
        << r.out;
    // Without a load the default stays the input's lower tip level.
    r = run_sweep_cli({"--csv", "out.csv"});
    EXPECT_EQ(csv_rows(read_file("out.csv")).back()[0], "90");
}

}  // namespace
