#include "files/staged_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/descriptor_limit.h"
#include "support/sanitizers.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A new file at path with the bytes: 0, or errno.
int new_file(const std::string& path, const std::string& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return close(fd) == 0 && written ? 0 : EIO;
}

// Two folders deep, a file at each level, and a link.
void fill(staged_directory& stage)
{
    for (const std::string name : {"a/top.txt", "a/b/c/deep.txt", "a/b/c/more.txt", "x.txt"}) {
        ASSERT_EQ(stage.make_folders_for(name), 0) << name;
        ASSERT_EQ(stage.make_file(name, [](const std::string& p) { return new_file(p, "1\n"); }),
                  0)
            << name;
    }
    ASSERT_EQ(stage.make_file("a/link",
                              [](const std::string& p) {
                                  return symlink("/dev/null", p.c_str()) == 0 ? 0 : errno;
                              }),
              0);
}

TEST(StagedDirectory, PutInPlaceWholeAndKept)
{
    ScopedWorkDir dir;
    fs::create_directory("out");
    {
        staged_directory stage("out/made/");
        ASSERT_EQ(stage.create(), 0);
        // Beside the target, not in it, whatever closing slash it was given.
        EXPECT_EQ(stage.staged("x.txt").rfind("out/.kst-", 0), 0u) << stage.staged("x.txt");
        EXPECT_EQ(stage.final_path("a/top.txt"), "out/made/a/top.txt");
        fill(stage);
        EXPECT_TRUE(stage.made("a/b"));
        EXPECT_FALSE(stage.made("a/b/c/none.txt"));
        // One entry, one record: the same name again is refused, not made twice.
        EXPECT_EQ(stage.make_file("x.txt", [](const std::string& p) { return new_file(p, ""); }),
                  EEXIST);
        ASSERT_EQ(stage.put_in_place(), 0);
        stage.keep();
    }
    EXPECT_EQ(directory_entries("out"), std::vector<std::string>{"made"});
    EXPECT_EQ(read_file("out/made/a/b/c/deep.txt"), "1\n");
    EXPECT_EQ(fs::read_symlink("out/made/a/link"), "/dev/null");
}

struct removal_case {
    const char* name;
    bool in_place;  // removed after it was put in place (a later step failed)
};

void PrintTo(const removal_case& c, std::ostream* os)
{
    *os << c.name;
}

class StagedDirectoryRemoval : public ::testing::TestWithParam<removal_case> {};

// The removal opens nothing: with no descriptor left, as when the making
// failed for want of one, it still takes everything it made.
TEST_P(StagedDirectoryRemoval, TakesEverythingWithoutADescriptor)
{
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    const removal_case& c = GetParam();
    ScopedWorkDir dir;
    const bool in_place = c.in_place;
    // Made in the child before the limit, removed there after it.
    auto stage = std::make_shared<std::unique_ptr<staged_directory>>();
    const std::string said = said_without_descriptors(
        [stage, in_place] {
            *stage = std::make_unique<staged_directory>("made");
            if ((*stage)->create() != 0)
                return;
            fill(**stage);
            if (in_place)
                (*stage)->put_in_place();
        },
        [stage] {
            const bool limited = open(".", O_RDONLY) < 0 && errno == EMFILE;
            (*stage)->remove();
            return std::string(limited ? "removed with no descriptor left" : "not limited");
        });
    EXPECT_EQ(said, "removed with no descriptor left");
    EXPECT_EQ(directory_entries("."), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Moments, StagedDirectoryRemoval,
                         ::testing::Values(removal_case{"staged", false},
                                           removal_case{"in_place", true}),
                         [](const ::testing::TestParamInfo<removal_case>& info) {
                             return std::string(info.param.name);
                         });

// What someone else put into the directory meanwhile stays, and so does the
// folder that holds it; everything the staging made goes.
TEST(StagedDirectory, RemovalLeavesWhatItDidNotMake)
{
    ScopedWorkDir dir;
    {
        staged_directory stage("made");
        ASSERT_EQ(stage.create(), 0);
        fill(stage);
        ASSERT_EQ(stage.put_in_place(), 0);
        write_file("made/a/b/theirs.txt", "theirs");
    }
    EXPECT_EQ(directory_entries("made"), std::vector<std::string>{"a"});
    EXPECT_EQ(directory_entries("made/a"), std::vector<std::string>{"b"});
    EXPECT_EQ(directory_entries("made/a/b"), std::vector<std::string>{"theirs.txt"});
}

// A making that fails is forgotten: nothing of it is removed later, not even
// an entry of the same name that another process put there.
TEST(StagedDirectory, AFailedMakingIsForgotten)
{
    ScopedWorkDir dir;
    {
        staged_directory stage("made");
        ASSERT_EQ(stage.create(), 0);
        EXPECT_EQ(stage.make_file("x.txt", [](const std::string&) { return ENOSPC; }), ENOSPC);
        EXPECT_FALSE(stage.made("x.txt"));
        ASSERT_EQ(stage.put_in_place(), 0);
        write_file("made/x.txt", "theirs");
    }
    EXPECT_EQ(read_file("made/x.txt"), "theirs");
}

}  // namespace
