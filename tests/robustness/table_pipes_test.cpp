// A code table given as a named pipe, its bytes written once: the run opens
// each table once and reads it whole, so it calculates exactly as from the
// file. A second opening would find the pipe empty.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "robustness_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;

// Every table where it is read, and the sand table of Table 1 where the run
// opens it only to know it is there (the tip is in clay).
std::vector<table_reader> tables_opened()
{
    std::vector<table_reader> tables(std::begin(kTableReaders), std::end(kTableReaders));
    tables.push_back({"tabl1svp.txt", "driven-clay"});
    return tables;
}

// Writes the bytes to the first reader of the pipe once. A reader that opens
// the pipe again is then given an empty pipe at once, so that such a run fails
// instead of hanging.
class one_time_writer {
public:
    one_time_writer(const std::string& path, const std::string& bytes)
        : m_path(path), m_thread([this, bytes] { serve(bytes); })
    {
    }
    // A writer still waiting for its first reader (a run that never opened
    // the table) is let go by an opening of the test's own.
    ~one_time_writer()
    {
        m_done = true;
        int release = open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        m_thread.join();
        if (release >= 0)
            close(release);
    }
private:
    void serve(const std::string& bytes)
    {
        const char* path = m_path.c_str();
        int fd = open(path, O_WRONLY);
        if (fd < 0)
            return;
        for (std::size_t at = 0; at < bytes.size();) {
            ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        close(fd);
        while (!m_done) {
            // Opens only while a reader has the pipe open.
            int again = open(path, O_WRONLY | O_NONBLOCK);
            if (again >= 0)
                close(again);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    const std::string m_path;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

TEST(TablePipes, EachTableIsOpenedOnceAndReadWhole)
{
    // A table that the run opens but does not read is closed before the
    // writer may have written: its write must fail, not end the test.
    void (*sigpipe)(int) = signal(SIGPIPE, SIG_IGN);
    for (const table_reader& table : tables_opened()) {
        SCOPED_TRACE(std::string(table.name) + " in " + table.base);
        ScopedWorkDir dir;
        lay_out(table.base);
        const CliResult from_file = run_cli({"-c"});
        ASSERT_EQ(from_file.status, 0) << from_file.out;
        const std::string report = read_file("dan/report.txt");

        const std::string path = std::string("tables/") + table.name;
        const std::string bytes = read_file(path);
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        CliResult from_pipe;
        {
            one_time_writer writer(path, bytes);
            from_pipe = run_cli({"-c"});
        }
        EXPECT_EQ(from_pipe.status, 0);
        EXPECT_EQ(from_pipe.out, from_file.out);
        EXPECT_EQ(from_pipe.err, "");
        EXPECT_EQ(read_file("dan/report.txt"), report);
    }
    signal(SIGPIPE, sigpipe);
}

}  // namespace
