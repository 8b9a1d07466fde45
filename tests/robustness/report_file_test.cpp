// The report file in a hostile environment, run as the engineer runs it
// ("kestrolan -c" in a working directory): what the report path names, the
// temporary file under signals, leftovers and long names, write errors of the
// report and of the console, and a run that runs out of memory.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "robustness_fixture.h"
#include "support/closed_pipe.h"
#include "support/sanitizers.h"
#include "support/traced_run.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;
namespace fs = std::filesystem;

// The file type bits of what a path names, without following a link; 0 when
// it names nothing.
mode_t type_of(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

// A temporary file of the writer: hidden, .tmp at the end.
bool is_temporary(const std::string& name)
{
    return name.rfind(".kst-", 0) == 0;
}

void make_socket(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
}

void make_device(const std::string& path, mode_t type, unsigned major_number, unsigned minor_number)
{
    ASSERT_EQ(mknod(path.c_str(), type | 0666, makedev(major_number, minor_number)), 0)
        << std::strerror(errno);
}

// ---- what the report path names -------------------------------------------

struct PathCase {
    const char* name;
    std::function<void()> make;  // creates what the report path names
    std::string report;          // value 5 of dan/inpdata.txt
    std::string says;            // what the message says the path is
    bool needs_root = false;
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportPathRefused : public ::testing::TestWithParam<PathCase> {};

// Refused before anything is touched: the thing itself stays what it was.
TEST_P(ReportPathRefused, BeforeAnythingIsTouched)
{
    const PathCase& c = GetParam();
    if (c.needs_root && geteuid() != 0)
        GTEST_SKIP() << "a device node can be looked at safely only as root";
    ScopedWorkDir dir;
    lay_out("driven-clay");
    set_input_value(5, c.report);
    c.make();
    const mode_t kind = type_of(c.report);
    const std::map<std::string, std::string> before = snapshot();
    CliResult r = run_cli({"-c"});
    expect_refused(r, "ERROR: The report file " + c.report + " is " + c.says, before);
    EXPECT_EQ(type_of(c.report), kind);
    for (const std::string& name : directory_entries("dan"))
        EXPECT_FALSE(is_temporary(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReportPathRefused, ::testing::Values(
    PathCase{"empty_directory", [] { fs::create_directory("dan/out"); }, "dan/out", "a directory"},
    PathCase{"directory_with_a_file",
             [] { write_file("dan/out/keep.txt", "kept\n"); }, "dan/out", "a directory"},
    PathCase{"fifo", [] { mkfifo("dan/pipe", 0644); }, "dan/pipe", "a FIFO (named pipe)"},
    PathCase{"socket", [] { make_socket("dan/sock"); }, "dan/sock", "a socket"},
    PathCase{"link_to_a_directory",
             [] {
                 fs::create_directory("out");
                 fs::create_directory_symlink("../out", "dan/report.txt");
             },
             "dan/report.txt", "a symbolic link to a directory (dan/../out)"},
    PathCase{"link_to_a_fifo",
             [] {
                 mkfifo("dan/pipe", 0644);
                 fs::create_symlink("pipe", "dan/report.txt");
             },
             "dan/report.txt", "a symbolic link to a FIFO (named pipe) (dan/pipe)"},
    PathCase{"link_loop",
             [] {
                 fs::create_symlink("b", "dan/a");
                 fs::create_symlink("a", "dan/b");
             },
             "dan/a", "a symbolic link that does not end in a file (a loop)"},
    // Device nodes of the test's own (the null device's and a loop device's
    // numbers), never the system's: a program that replaced them would
    // destroy nothing outside the test.
    PathCase{"character_device", [] { make_device("dan/null", S_IFCHR, 1, 3); }, "dan/null",
             "a character device", true},
    PathCase{"block_device", [] { make_device("dan/loop", S_IFBLK, 7, 0); }, "dan/loop",
             "a block device", true},
    PathCase{"link_to_a_device",
             [] {
                 make_device("dan/null", S_IFCHR, 1, 3);
                 fs::create_symlink("null", "dan/report.txt");
             },
             "dan/report.txt", "a symbolic link to a character device (dan/null)", true}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The report of the unchanged working directory, written to a plain file.
std::string plain_report()
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 0) << r.out;
    return read_file("dan/report.txt");
}

// A link is followed: the report replaces the final target, in the target's
// directory; the links stay links.
TEST(ReportPathLink, ReportReplacesTheFinalTargetAndTheLinksStay)
{
    const std::string expected = plain_report();
    ASSERT_FALSE(expected.empty());
    ScopedWorkDir dir;
    lay_out("driven-clay");
    write_file("out/real.txt", "old report\n");
    fs::create_symlink("../out/real.txt", "out/middle");
    fs::create_symlink("../out/middle", "dan/report.txt");
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(type_of("dan/report.txt"), S_IFLNK);
    EXPECT_EQ(fs::read_symlink("dan/report.txt"), "../out/middle");
    EXPECT_EQ(type_of("out/middle"), S_IFLNK);
    EXPECT_EQ(read_file("out/real.txt"), expected);
    EXPECT_EQ(directory_entries("out"), (std::vector<std::string>{"middle", "real.txt"}));
    for (const std::string& name : directory_entries("dan"))
        EXPECT_FALSE(is_temporary(name)) << name;
}

// A link whose target is not there yet: the report is created as that target.
TEST(ReportPathLink, DanglingLinkGetsItsTargetCreated)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    fs::create_directory("out");
    fs::create_symlink("../out/new.txt", "dan/report.txt");
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(type_of("dan/report.txt"), S_IFLNK);
    EXPECT_EQ(type_of("out/new.txt"), S_IFREG);
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{"new.txt"});
}

// A failed run still deletes the old report, through the link, and keeps the link.
TEST(ReportPathLink, FailedRunDeletesTheTargetNotTheLink)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    write_file("out/real.txt", "old report\n");
    fs::create_symlink("../out/real.txt", "dan/report.txt");
    set_input_value(9, "0");  // dz 0: the side calculation refuses it
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(type_of("dan/report.txt"), S_IFLNK);
    // The report of a failed run holds what had been produced before the failure.
    EXPECT_EQ(read_file("out/real.txt").find("old report"), std::string::npos);
}

// ---- the temporary file ------------------------------------------------------

// Files of the names that earlier writers used for their temporary files, as
// leftovers of killed runs: they never block a run, and are left alone.
TEST(ReportTemporary, LeftoversOfKilledRunsNeverBlockARun)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    write_file("dan/report.txt.tmp", "left\n");
    for (int i = 1; i < 100; ++i)
        write_file("dan/report.txt." + std::to_string(i) + ".tmp", "left\n");
    write_file("dan/.kst-AAAAAA.tmp", "left\n");
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(file_exists("dan/report.txt"));
    EXPECT_EQ(read_file("dan/report.txt.57.tmp"), "left\n");
    EXPECT_EQ(directory_entries("dan").size(), 3u + 101u + 1u);
}

// Any name the input data file can give is a name the report can have.
TEST(ReportTemporary, ReportNamesUpToTheLimitOfTheFileSystem)
{
    for (std::size_t length : {252u, 254u}) {
        ScopedWorkDir dir;
        lay_out("driven-clay");
        const std::string name(length, 'r');
        set_input_value(5, name);
        CliResult r = run_cli({"-c"});
        EXPECT_EQ(r.status, 0) << length << "\n" << r.out;
        EXPECT_EQ(type_of(name), S_IFREG) << length;
    }
}

// A heavy pile whose report takes a while to write: about 3 MB, tip blocks on.
void lay_out_heavy(const std::string& report_dir)
{
    lay_out("driven-clay");
    write_file("dan/geolvert.txt", "{\n1 146.5\n2 142.0\n3 60.0\n}\n");
    set_input_value(5, report_dir + "/report.txt");
    set_input_value(9, "0.0100001");
    set_input_value(10, "146.0");
    set_input_value(11, "120.0");
    fs::create_directory(report_dir);
}

// Starts "kestrolan -c" under ptrace and follows it from system call to
// system call until a file other than the report exists in `watched` (its
// temporary report): there it is left stopped, no longer traced. The pid of
// the stopped process, kRunEndedFirst or kCannotTrace.
pid_t stopped_while_writing(const std::string& watched)
{
    fs::remove(watched + "/report.txt");
    return stopped_when({KESTROLAN_BIN, "-c"}, [&watched] {
        for (const std::string& name : directory_entries(watched))
            if (name != "report.txt")
                return true;
        return false;
    });
}

class ReportTemporarySignal : public ::testing::TestWithParam<ending_signal> {};

// Every signal whose default action ends the process ends it as it always did
// (by that signal), and the temporary file goes first; there is no report,
// the old one was deleted.
TEST_P(ReportTemporarySignal, RemovesTheTemporaryFile)
{
    const int sig = GetParam().number;
    ScopedWorkDir dir;
    lay_out_heavy("out");
    pid_t pid = stopped_while_writing("out");
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before its temporary report was seen";
    const int status = signalled_end(pid, sig);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, ReportTemporarySignal,
                         ::testing::ValuesIn(ending_signals_to_test()),
                         [](const ::testing::TestParamInfo<ending_signal>& info) {
                             return std::string(info.param.name);
                         });

// A signal that the run was started with ignored (nohup) stays ignored: the
// run goes on and writes its report.
TEST(ReportTemporarySignal, AnIgnoredSignalStaysIgnored)
{
    ScopedWorkDir dir;
    lay_out_heavy("out");
    const pid_t pid = stopped_when({KESTROLAN_BIN, "-c"},
                                   [] { return !directory_entries("out").empty(); },
                                   [] { signal(SIGHUP, SIG_IGN); });
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before its temporary report was seen";
    const int status = signalled_end(pid, SIGHUP);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{"report.txt"});
}

// The signals the process /proc/PID/status shows as caught (SigCgt), as a
// mask with bit N-1 for signal N; 0 when it cannot be read.
unsigned long long caught_signals(pid_t pid)
{
    const std::string status = read_file("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("\nSigCgt:");
    return at == std::string::npos ? 0 : std::stoull(status.substr(at + 8), nullptr, 16);
}

// The child writes its pid here before it starts the program (the same pid).
void write_own_pid()
{
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%d", static_cast<int>(getpid()));
    const int fd = open("child.pid", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && write(fd, text, static_cast<std::size_t>(n)) == n)
        close(fd);
}

class IgnoredSignal : public ::testing::TestWithParam<ending_signal> {};

// A signal the run was started with ignored is never caught, not even for
// the instant of looking at its action: one that arrived in that instant
// would end the run although it was meant to be ignored. The run is followed
// from system call to system call; it must never show the signal as caught.
TEST_P(IgnoredSignal, IsNeverCaughtAtAnySystemCall)
{
    const int sig = GetParam().number;
    ScopedWorkDir dir;
    lay_out("driven-clay");
    pid_t child = 0;
    const pid_t pid = stopped_when(
        {KESTROLAN_BIN, "-c"},
        [&child, sig] {
            if (child == 0 && file_exists("child.pid"))
                child = std::stoi(read_file("child.pid"));
            return child > 0 && (caught_signals(child) >> (sig - 1) & 1) != 0;
        },
        [sig] {
            signal(sig, SIG_IGN);
            write_own_pid();
        });
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    if (pid > 0) {
        const int status = signalled_end(pid, SIGKILL);
        ADD_FAILURE() << "the ignored signal was caught at a system call (" << status << ")";
    }
    EXPECT_EQ(read_file("dan/report.txt").empty(), pid > 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredSignal, ::testing::ValuesIn(ending_signals_to_test()),
                         [](const ::testing::TestParamInfo<ending_signal>& info) {
                             return std::string(info.param.name);
                         });

// SIGKILL leaves the temporary file behind; the next run is not hindered by
// it and leaves it alone.
TEST(ReportTemporary, SigkillLeftoverDoesNotBlockTheNextRun)
{
    ScopedWorkDir dir;
    lay_out_heavy("out");
    pid_t pid = stopped_while_writing("out");
    if (pid == kCannotTrace)
        GTEST_SKIP() << "this system does not let a test trace the program it starts";
    ASSERT_GT(pid, 0) << "the run ended before its temporary report was seen";
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::vector<std::string> left = directory_entries("out");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(is_temporary(left[0])) << left[0];
    CliResult r = run_cli({"-c"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(directory_entries("out"), (std::vector<std::string>{left[0], "report.txt"}));
}

// ---- write errors --------------------------------------------------------------

// A file size limit smaller than the report: the write fails with the
// system's reason instead of the signal killing the run.
TEST(ReportWriteError, FileSizeLimitEndsInAMessage)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    CliResult r = run_cli({"-c"}, "", [] {
        struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(has_line_starting(r.out, "ERROR creating file dan/report.txt\nreason: File too large\n"))
        << r.out;
    EXPECT_EQ(r.out.find("Calculating complete successfully"), std::string::npos);
    EXPECT_EQ(r.err, "");
    for (const std::string& name : directory_entries("dan"))
        EXPECT_TRUE(name != "report.txt" && !is_temporary(name)) << name;
}

struct ConsoleCase {
    const char* name;
    std::function<void()> in_child;
};

void PrintTo(const ConsoleCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConsoleWriteError : public ::testing::TestWithParam<ConsoleCase> {};

// Nothing reached the user: the run fails, and says so on the error stream.
TEST_P(ConsoleWriteError, FailsTheRunWithOneLineOnTheErrorStream)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    CliResult r = run_cli({"-c"}, "", GetParam().in_child);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("ERROR: The console output could not be written to standard output", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Streams, ConsoleWriteError, ::testing::Values(
    ConsoleCase{"full_device", [] {
                    int full = open("/dev/full", O_WRONLY);
                    dup2(full, 1);
                    close(full);
                }},
    ConsoleCase{"closed", [] { close(1); }}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return std::string(info.param.name); });

// The reader of the console has gone (kestrolan -c | head -0): the run dies
// by SIGPIPE without a word, as a tool in a pipe does, and leaves no
// temporary file; the report is whole if it was put in place before the
// console was written, or gone as after any run that did not end by itself.
TEST(ConsoleWriteError, AClosedPipeEndsTheRunSilentlyBySigpipe)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    ASSERT_EQ(run_cli({"-c"}).status, 0);
    const std::string whole = read_file("dan/report.txt");
    const pipe_run r = run_into_closed_pipe({KESTROLAN_BIN, "-c"});
    ASSERT_TRUE(WIFSIGNALED(r.status)) << (WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1);
    EXPECT_EQ(WTERMSIG(r.status), SIGPIPE);
    EXPECT_EQ(r.err, "");
    for (const std::string& name : directory_entries("dan"))
        EXPECT_FALSE(is_temporary(name)) << name;
    if (file_exists("dan/report.txt")) {
        EXPECT_EQ(read_file("dan/report.txt"), whole);
    }
}

// Both streams fine: the same run succeeds (the check itself adds nothing).
TEST(ConsoleWriteError, AWrittenConsoleIsNoError)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    CliResult r = run_cli({"-c", "-V"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.err, "");
}

// ---- memory --------------------------------------------------------------------

// A 2 km pile with tip blocks (a report of about 240 MB) under a 64 MiB
// address space: the allocation fails early, and the run says so.
TEST(OutOfMemory, EndsInTheMessageWithNothingLeftBehind)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    ScopedWorkDir dir;
    lay_out("driven-clay");
    write_file("dan/geolvert.txt", "{\n1 997.5\n2 -1000.5\n}\n");
    set_input_value(5, "out/report.txt");
    set_input_value(9, "0.0100001");
    set_input_value(10, "995.0");
    set_input_value(11, "-999.9");
    set_input_value(12, "999.99");
    set_input_value(13, "999.99");
    fs::create_directory("out");
    CliResult r = run_cli({"-c"}, "", [] {
        struct rlimit limit = {64u << 20, 64u << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    EXPECT_EQ(r.status, 1) << r.out.substr(0, 2000);
    EXPECT_TRUE(has_line_starting(r.out, "ERROR: Not enough memory for the calculation.\n"))
        << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("Calculating complete successfully"), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{});
}

}  // namespace
