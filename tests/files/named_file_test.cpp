// A path looked at once resolves to exactly the name that the standard
// library's resolution gives it, whatever the path: existing or not, through
// links near and far, loops, trailing slashes and names below a file; and
// whether or not the file was looked up before its name was asked for.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/named_file.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

fs::path library_name(const std::string& p)
{
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? fs::absolute(p, ec).lexically_normal() : r;
}

TEST(NamedFile, ResolvesAsTheLibraryDoes)
{
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", "x");
    write_file("deep/a/b/file.txt", "x");
    fs::create_symlink("deep/a/b", "far");
    fs::create_symlink(fs::absolute("deep/a"), "far-absolute");
    fs::create_symlink("../dan/inpdata.txt", "deep/up-link.txt");
    fs::create_symlink("missing-target.txt", "dangling");
    fs::create_symlink("loop-b", "loop-a");
    fs::create_symlink("loop-a", "loop-b");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    const std::string here = fs::current_path().string();
    const std::vector<std::string> paths = {
        "dan/inpdata.txt", "./dan/inpdata.txt", "dan//inpdata.txt", "dan/./inpdata.txt",
        "dan/../dan/inpdata.txt", here + "/dan/inpdata.txt", "dan", "dan/", "dan/.", "dan/..",
        ".", "..", "/", "", "far/file.txt", "far/..", "far/../file.txt", "far/../missing.txt",
        "far-absolute/b/../b/file.txt", "deep/up-link.txt", "dangling", "dangling/x",
        "loop-a", "loop-a/x", "pipe", "pipe/x",
        // Names not there yet.
        "new.txt", "./new.txt", "dan/new.txt", "dan//new.txt", "dan/new.txt/", "dan/new/",
        "dan/new/deeper.txt", "missing/new.txt", "far/new.txt", "far/../new.txt",
        here + "/dan/new.txt", "/new-at-the-root.txt", "//new-at-the-root.txt",
        "dan/inpdata.txt/", "dan/inpdata.txt/x", "dan/inpdata.txt/.", "dan/inpdata.txt/..",
        "dan/new.txt/..", "dan/...", "dan/.hidden",
    };
    for (const std::string& p : paths) {
        const fs::path expected = library_name(p);
        named_file asked_first(p);
        EXPECT_EQ(asked_first.resolved(), expected) << "'" << p << "'";
        named_file looked_first(p);
        named_file other("dan/inpdata.txt");
        looked_first.same_file_as(other);
        EXPECT_EQ(looked_first.resolved(), expected) << "'" << p << "' looked up first";
    }
}

}  // namespace
