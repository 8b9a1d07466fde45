// The one writer of whole files: what it leaves in the target's directory
// after each way a write can end, in this process and, where a signal or a
// resource limit is involved, in a child process of its own.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "files/atomic_file.h"
#include "files/interrupts.h"
#include "support/child_process.h"
#include "support/traced_run.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using names = std::vector<std::string>;
using testing_support::ending_signal;
using testing_support::ending_signals_to_test;

mode_t mode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// How a write ends, and what the directory then holds.
struct ending_case {
    const char* name;
    std::function<int(atomic_file&)> finish;  // after create and one write
    int status;                               // of finish
    int error;                                // when it failed
    names entries;
    const char* target;                       // the file the writer is made for
};

void PrintTo(const ending_case& c, std::ostream* os)
{
    *os << c.name;
}

// The actions of the signals a guard may take over (the flags a program sets,
// not the C library's own) and the calling thread's signal mask, as text.
std::string signal_state()
{
    std::vector<int> signals;
    for (const ending_signal& e : ending_signals_to_test())
        signals.push_back(e.number);
    signals.push_back(SIGXFSZ);
    const int kProgramFlags = SA_SIGINFO | SA_RESTART | SA_NODEFER | SA_RESETHAND | SA_ONSTACK;
    std::string state;
    for (int sig : signals) {
        struct sigaction now;
        sigaction(sig, nullptr, &now);
        state += std::to_string(sig) + ":" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(now.sa_handler)) + "/" +
                 std::to_string(now.sa_flags & kProgramFlags) + " ";
    }
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    state += "blocked:";
    for (int sig = 1; sig < NSIG; ++sig)
        if (sigismember(&mask, sig) == 1)
            state += " " + std::to_string(sig);
    return state;
}

class AtomicFileEnding : public ::testing::TestWithParam<ending_case> {};

TEST_P(AtomicFileEnding, LeavesTheTargetWholeAndNoTemporaryFile)
{
    const ending_case& c = GetParam();
    ScopedWorkDir dir;
    write_file("old.txt", "old\n");
    const std::string signals_before = signal_state();
    try {
        atomic_file f(c.target[0] == 'o' ? "old.txt" : "new.txt");
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.write("new\n"), 0);
        EXPECT_EQ(directory_entries(".").size(), 2u) << "the temporary file beside the target";
        EXPECT_EQ(directory_entries(".")[0].rfind(".kst-", 0), 0u);
        EXPECT_EQ(c.finish(f), c.status);
        if (c.status != 0) {
            EXPECT_EQ(f.error(), c.error);
        }
    } catch (const std::bad_alloc&) {
        // The way memory running out leaves the writer.
    }
    // However the writer ended, the process has its signals as before.
    EXPECT_EQ(signal_state(), signals_before);
    EXPECT_EQ(directory_entries("."), c.entries);
    EXPECT_EQ(read_file("old.txt"), c.target[0] == 'o' && c.status == 0 ? "new\n" : "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileEnding,
    ::testing::Values(
        ending_case{"replaced", [](atomic_file& f) { return f.commit(); }, 0, 0,
                    {"old.txt"}, "old.txt"},
        ending_case{"new", [](atomic_file& f) { return f.commit(); }, 0, 0,
                    {"new.txt", "old.txt"}, "new.txt"},
        ending_case{"new_never_over_another",
                    [](atomic_file& f) { return f.commit_no_replace(); }, 0, 0,
                    {"new.txt", "old.txt"}, "new.txt"},
        ending_case{"no_replace_finds_a_file", [](atomic_file& f) { return f.commit_no_replace(); },
                    1, EEXIST, {"old.txt"}, "old.txt"},
        ending_case{"left_uncommitted", [](atomic_file&) { return 0; }, 0, 0, {"old.txt"},
                    "new.txt"},
        ending_case{"memory_runs_out", [](atomic_file&) -> int { throw std::bad_alloc(); }, 1, 0,
                    {"old.txt"}, "old.txt"},
        ending_case{"put_elsewhere", [](atomic_file& f) { return f.commit_to("other.txt"); }, 0,
                    0, {"old.txt", "other.txt"}, "new.txt"},
        ending_case{"into_a_missing_directory",
                    [](atomic_file& f) { return f.commit_to("nowhere/x.txt"); }, 1, ENOENT,
                    {"old.txt"}, "old.txt"}));

TEST(AtomicFile, PermissionsOfANewFileOrExactlyThoseKept)
{
    ScopedWorkDir dir;
    const mode_t mask = umask(022);
    {
        atomic_file fresh("fresh.txt");
        ASSERT_EQ(fresh.create(), 0);
        ASSERT_EQ(fresh.commit(), 0);
        write_file("same.txt", "old\n");
        ASSERT_EQ(chmod("same.txt", 0666), 0);  // wider than the umask lets a new file be
        struct stat kept;
        ASSERT_EQ(stat("same.txt", &kept), 0);
        atomic_file same("same.txt");
        ASSERT_EQ(same.create(&kept), 0);
        ASSERT_EQ(same.commit(), 0);
    }
    umask(mask);
    EXPECT_EQ(mode_of("fresh.txt"), 0644u);
    EXPECT_EQ(mode_of("same.txt"), 0666u);
}

TEST(AtomicFile, ACreateThatFailsLeavesNothingAndSaysWhy)
{
    ScopedWorkDir dir;
    atomic_file f("nowhere/x.txt");
    EXPECT_EQ(f.create(), 1);
    EXPECT_TRUE(f.failed_to_create());
    EXPECT_EQ(f.error(), ENOENT);
    EXPECT_EQ(f.write("x"), 1);
    EXPECT_EQ(f.commit(), 1);
    EXPECT_TRUE(directory_entries(".").empty());
}

// Beyond the file size limit a write fails (EFBIG) instead of the signal
// ending the process, and the temporary file goes.
TEST(AtomicFile, TheFileSizeLimitIsAFailedWrite)
{
    ScopedWorkDir dir;
    int status = in_child([] {
        struct rlimit lim = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        atomic_file f("big.txt");
        if (f.create() != 0)
            return 10;
        if (f.write(std::string(100000, 'x')) == 0)
            return 11;
        return f.error() == EFBIG ? 0 : 12;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(directory_entries(".").empty());
}

// By default an ending signal still ends the process, after every guarded
// temporary file is removed; the target keeps its old bytes.
TEST(AtomicFile, AnEndingSignalRemovesEveryTemporaryFile)
{
    ScopedWorkDir dir;
    write_file("a.txt", "old\n");
    int status = in_child([] {
        atomic_file a("a.txt");
        atomic_file b("b.txt");
        if (a.create() != 0 || b.create() != 0 || a.write("half") != 0)
            return 10;
        raise(SIGTERM);
        return 11;
    });
    EXPECT_EQ(status, 128 + SIGTERM);
    EXPECT_EQ(directory_entries("."), names{"a.txt"});
    EXPECT_EQ(read_file("a.txt"), "old\n");
}

// After catch_interrupts() the signal is recorded: the write stops, the
// commit fails with EINTR and nothing is put in place.
TEST(AtomicFile, ARecordedInterruptFailsTheWrite)
{
    ScopedWorkDir dir;
    int status = in_child([] {
        catch_interrupts();
        atomic_file f("out.txt");
        if (f.create() != 0 || f.write("first") != 0)
            return 10;
        raise(SIGINT);
        if (interrupt_signal() != SIGINT || !f.interrupted())
            return 11;
        if (f.write("second") == 0 || f.commit() == 0)
            return 12;
        return f.error() == EINTR ? 0 : 13;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(directory_entries(".").empty());
}

// Threads writing files at once each put theirs in place, and no guard of
// one is lost to another.
TEST(AtomicFileThreads, WriteTheirFilesAtOnce)
{
    ScopedWorkDir dir;
    const int kThreads = 8;
    const int kFiles = 50;
    std::vector<std::thread> threads;
    std::vector<int> failures(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < kFiles; ++i) {
                atomic_file f("t" + std::to_string(t) + ".txt");
                if (f.create() != 0 || f.write(std::to_string(i)) != 0 || f.commit() != 0)
                    ++failures[t];
            }
        });
    for (std::thread& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], 0);
        EXPECT_EQ(read_file("t" + std::to_string(t) + ".txt"), std::to_string(kFiles - 1));
    }
    EXPECT_EQ(directory_entries(".").size(), static_cast<std::size_t>(kThreads));
    struct sigaction now;
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the signals are given back after the last file";
}

}  // namespace
