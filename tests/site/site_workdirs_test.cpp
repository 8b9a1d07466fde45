#include <gtest/gtest.h>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "site/site_fixture.h"
#include "support/other_user.h"
#include "support/sanitizers.h"

namespace {

using namespace testing_support;
using namespace site_testing;
namespace fs = std::filesystem;

// Enough for the run, far too little for a copy of an endless file.
const auto kModestAddressSpace = [] {
    struct rlimit limit = {512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &limit);
};

struct odd_column_case {
    const char* what;
    const char* column;  // made by make() inside the site
    void (*make)();
};

// A column file that is no regular file (a device, a named pipe reached through
// a link) is no file to copy: --workdirs links to it, so that kestrolan -c in
// the borehole's folder reads what the site read, and the copy neither runs
// out of memory nor leaves its temporary directory behind.
TEST(SiteWorkdirs, AColumnThatIsNoRegularFileIsLinkedNotCopied)
{
#ifdef KESTROLAN_TEST_UNDER_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
    const odd_column_case cases[] = {
        {"a link to /dev/zero", "zero.txt", [] { fs::create_symlink("/dev/zero", "site/zero.txt"); }},
        {"a link to /dev/urandom", "boreholes/random.txt",
         [] { fs::create_symlink("/dev/urandom", "site/boreholes/random.txt"); }},
    };
    for (const odd_column_case& c : cases) {
        ScopedWorkDir tmp;
        write_example_site("site");
        c.make();
        write_file("site/odd.csv", std::string("name,column,mouth_level\nBH-1,boreholes/bh1.txt,"
                                               "150.2\nODD,") +
                                       c.column + ",150.2\n");
        const std::vector<std::string> before = directory_entries(".");
        CliResult r = run_program_cli(KESTROLAN_SITE_BIN,
                                      {"-C", "site", "--boreholes", "odd.csv", "--workdirs", "wd"},
                                      "", kModestAddressSpace);
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_EQ(r.err, "") << c.what;
        EXPECT_NE(r.out.find("1 of 2 boreholes calculated."), std::string::npos) << c.what << r.out;
        std::vector<std::string> after = before;
        after.push_back("wd");
        std::sort(after.begin(), after.end());
        EXPECT_EQ(directory_entries("."), after) << c.what;
        const fs::path link = fs::path("wd/ODD") / c.column;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        EXPECT_TRUE(fs::is_regular_file("wd/BH-1/boreholes/bh1.txt")) << c.what;
    }
}

// Writes a text once into a named pipe, for the first reader that opens it.
class pipe_writer {
public:
    pipe_writer(const std::string& path, const std::string& text)
        : path(std::filesystem::absolute(path).string()), text(text), thread([this] { serve(); })
    {
    }
    ~pipe_writer()
    {
        // Where no program read the pipe, be the reader that the writer waits for.
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, 0);
            char buffer[4096];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
            close(fd);
        }
        thread.join();
    }

private:
    void serve()
    {
        // Close-on-exec: a program started meanwhile must not hold the pipe open.
        FILE* f = std::fopen(path.c_str(), "we");
        if (f == nullptr)
            return;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

    std::string path;
    std::string text;
    std::thread thread;
};

// The folder of a borehole whose column is a named pipe holds a link to that
// pipe: what is written into it reaches kestrolan -c, as it reached the site.
TEST(SiteWorkdirs, AColumnOnANamedPipeIsReadThroughTheLink)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    ASSERT_EQ(mkfifo("site/pipe.txt", 0600), 0);
    write_file("site/pipe.csv", "name,column,mouth_level\nP,pipe.txt,150.2\n");
    const std::string column = read_file("site/boreholes/bh1.txt");
    CliResult r;
    {
        pipe_writer writer("site/pipe.txt", column);
        r = run_site_cli({"-C", "site", "--boreholes", "pipe.csv", "--workdirs", "wd"});
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1 of 1 boreholes calculated."), std::string::npos) << r.out;
    ASSERT_TRUE(fs::is_symlink("wd/P/pipe.txt"));
    CliResult k;
    {
        pipe_writer writer("site/pipe.txt", column);
        fs::current_path("wd/P");
        k = run_cli({"-c"});
        fs::current_path("../..");
    }
    EXPECT_EQ(k.status, 0) << k.out << k.err;
}

// A column that names one of the site's own files is no column, and the
// borehole fails; its folder is still written, and kestrolan -c in it fails
// with the site's message.
TEST(SiteWorkdirs, AColumnThatIsAFileOfTheSiteFailsInItsFolderAsInTheSite)
{
    for (const char* column : {"dan/inpdata.txt", "dan/geolch1.txt", "tables/tabl1svg.txt"}) {
        ScopedWorkDir tmp;
        write_example_site("site");
        write_file("site/own.csv", std::string("name,column,mouth_level\nX,") + column + ",150.2\n");
        CliResult r = run_site_cli({"-C", "site", "--boreholes", "own.csv", "--workdirs", "wd"});
        EXPECT_EQ(r.status, 1) << column << "\n" << r.err;
        EXPECT_EQ(r.err, "") << column;
        const std::string prefix = "X         0.35x0.35  not calculated: ";
        const std::size_t at = r.out.find(prefix);
        ASSERT_NE(at, std::string::npos) << column << "\n" << r.out;
        const std::string message =
            r.out.substr(at + prefix.size(), r.out.find('\n', at) - at - prefix.size());
        fs::current_path("wd/X");
        CliResult k = run_cli({"-c"});
        fs::current_path("../..");
        EXPECT_EQ(k.status, 1) << column;
        EXPECT_NE((k.out + k.err).find(message), std::string::npos)
            << column << "\n" << message << "\n" << k.out << k.err;
    }
}

// Run by root over another user's site, the folders are root's: a table or a
// column of that user's with the set-user-id or set-group-id bit is copied
// without it (root's copy of a set-id program would give that user root's
// rights), with its other permissions.
TEST(SiteWorkdirs, CopiesOfAnotherUsersSetIdFilesLoseTheSetIdBits)
{
    ScopedWorkDir tmp;
    other_user nobody;
    std::string why;
    if (!find_other_user(nobody, why))
        GTEST_SKIP() << why;
    struct copied_case {
        const char* file;  // in the site, and in each folder
        mode_t mode;
        mode_t copy;
    };
    const copied_case cases[] = {
        {"tables/tabl6.txt", 04755, 0755},
        {"boreholes/bh1.txt", 02775, 0775},
        {"dan/geolch1.txt", 0640, 0640},
    };
    write_example_site("site");
    for (const copied_case& c : cases) {
        const std::string path = "site/" + std::string(c.file);
        ASSERT_EQ(chown(path.c_str(), nobody.uid, nobody.gid), 0) << c.file;
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0) << c.file;
    }
    CliResult r = run_site_cli({"-C", "site", "--workdirs", "wd"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const copied_case& c : cases) {
        const std::string copy = "wd/BH-1/" + std::string(c.file);
        struct stat st;
        ASSERT_EQ(lstat(copy.c_str(), &st), 0) << copy;
        EXPECT_EQ(st.st_uid, 0u) << copy;
        EXPECT_EQ(st.st_mode & 07777, c.copy) << copy << " " << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(read_file(copy), read_file("site/" + std::string(c.file))) << copy;
    }
}

}  // namespace

// A directory named with a slash after it is that directory: "wd/" and "wd//"
// are written as wd, and one that is there is refused as wd is.
TEST(SiteWorkdirs, ANameEndingInASlashIsTheDirectoryItself)
{
    ScopedWorkDir tmp;
    write_example_site("site");
    for (const char* given : {"wd/", "sub/wd//"}) {
        if (std::string(given).rfind("sub/", 0) == 0)
            fs::create_directory("sub");
        CliResult r = run_site_cli({"-C", "site", "--workdirs", given});
        EXPECT_EQ(r.status, 0) << given << "\n" << r.err;
        const std::string dir = std::string(given).substr(0, std::string(given).find("wd") + 2);
        EXPECT_TRUE(fs::is_regular_file(dir + "/BH-1/dan/inpdata.txt")) << given;
        CliResult again = run_site_cli({"-C", "site", "--workdirs", given});
        EXPECT_EQ(again.status, 2) << given;
        EXPECT_NE(again.err.find("exists; give a new directory"), std::string::npos) << again.err;
    }
}
