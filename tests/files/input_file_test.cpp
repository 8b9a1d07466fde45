// The programs' input files as streams: the bytes as the file holds them, the
// reason a file cannot be opened, and an interrupt recorded meanwhile, which
// ends a wait for bytes but never cuts a file that has them.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "files/input_file.h"
#include "files/interrupts.h"
#include "support/child_process.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

std::string all_of(input_file& in)
{
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
}

// A file of several pieces, one of a single byte and an empty one come back
// byte for byte.
TEST(InputFile, GivesTheBytesOfTheFile)
{
    ScopedWorkDir dir;
    std::string big;
    for (int i = 0; big.size() < 200000; ++i)
        big += std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
    for (const std::string& bytes : {big, std::string("x"), std::string()}) {
        write_file("in.txt", bytes);
        input_file in;
        ASSERT_EQ(in.open("in.txt"), 0);
        EXPECT_TRUE(in.is_open());
        EXPECT_EQ(all_of(in), bytes);
    }
}

TEST(InputFile, SaysWhyItCannotBeOpened)
{
    ScopedWorkDir dir;
    input_file in;
    EXPECT_EQ(in.open("missing.txt"), ENOENT);
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
}

// A regular file is read whole after an interrupt was recorded: the run
// stops at its next step, not in the middle of a file it can read.
TEST(InputFile, ARegularFileIsReadWholeAfterAnInterrupt)
{
    ScopedWorkDir dir;
    write_file("in.txt", std::string(150000, 'a'));
    EXPECT_EQ(in_child([] {
                  catch_interrupts();
                  raise(SIGTERM);
                  input_file in("in.txt");
                  return all_of(in).size() == 150000 ? 0 : 10;
              }),
              0);
}

// A pipe whose writer has said all it will say for now: an interrupt
// recorded before the wait, or in another thread (before the wait or during
// it, whichever comes first), ends the stream instead of the wait going on;
// the bytes that came before are read.
TEST(InputFile, AnInterruptEndsTheWaitForAPipe)
{
    ScopedWorkDir dir;
    ASSERT_EQ(mkfifo("in.fifo", 0644), 0);
    for (const bool here : {true, false}) {
        EXPECT_EQ(in_child([here] {
                      catch_interrupts();
                      // Writer and reader at once: the pipe never ends by itself.
                      const int writer = open("in.fifo", O_RDWR);
                      if (writer < 0 || write(writer, "abc", 3) != 3)
                          return 10;
                      std::thread other;
                      if (here)
                          raise(SIGTERM);
                      else
                          other = std::thread([] { raise(SIGTERM); });
                      input_file in("in.fifo");
                      const std::string got = all_of(in);
                      if (other.joinable())
                          other.join();
                      return got == "abc" ? 0 : 11;
                  }),
                  0)
            << (here ? "in this thread, before the wait" : "in another thread");
    }
}

}  // namespace
