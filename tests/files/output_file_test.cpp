#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/output_file.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

struct link_case {
    const char* what;
    void (*lay_out)();
    const char* link;    // the output as the user names it
    const char* target;  // the file the bytes must reach
};

// An output named through a link reaches the file the link names, and the
// link stays, also when that file is not there yet (as kestrolan treats its
// report); a link was replaced by a file of its own when its target was
// missing.
TEST(OutputFile, ALinkIsFollowedToAFileNotThereYet)
{
    const link_case cases[] = {
        {"an existing target", [] { write_file("out/t.csv", "old\n"); fs::create_symlink("out/t.csv", "l.csv"); },
         "l.csv", "out/t.csv"},
        {"a missing target", [] { fs::create_directory("out"); fs::create_symlink("out/t.csv", "l.csv"); },
         "l.csv", "out/t.csv"},
        {"a missing target relative to the link's directory",
         [] {
             fs::create_directories("a/out");
             fs::create_symlink("out/t.csv", "a/l.csv");
         },
         "a/l.csv", "a/out/t.csv"},
        {"a chain of links to a missing target",
         [] {
             fs::create_directory("out");
             fs::create_symlink("out/t.csv", "m.csv");
             fs::create_symlink("m.csv", "l.csv");
         },
         "l.csv", "out/t.csv"},
    };
    for (const link_case& c : cases) {
        ScopedWorkDir tmp;
        c.lay_out();
        int error = 0;
        EXPECT_EQ(replace_file(c.link, "new\n", error), output_failure::none) << c.what;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        EXPECT_EQ(read_file(c.target), "new\n") << c.what;
    }
}

// A link into a directory that is missing: the write fails with the system's
// reason, and the link is left as it was.
TEST(OutputFile, ALinkIntoAMissingDirectoryFailsAndStays)
{
    ScopedWorkDir tmp;
    fs::create_symlink("nowhere/t.csv", "l.csv");
    int error = 0;
    EXPECT_NE(replace_file("l.csv", "new\n", error), output_failure::none);
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(fs::is_symlink("l.csv"));
    EXPECT_EQ(fs::read_symlink("l.csv"), "nowhere/t.csv");
    EXPECT_EQ(directory_entries("."), std::vector<std::string>{"l.csv"});
}

}  // namespace
