#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/file_copy.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

mode_t mode_of(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The copy has the source's bytes and permissions, never its set-id bits,
// whatever the umask.
TEST(FileCopy, BytesAndPermissionsWithoutTheSetIdBits)
{
    struct mode_case {
        mode_t from;
        mode_t copy;
    };
    const mode_case cases[] = {
        {0600, 0600}, {0644, 0644}, {0666, 0666}, {04755, 0755}, {02775, 0775}, {06755, 0755},
    };
    const std::string bytes = std::string(200000, 'a') + "end\n";  // more than one piece
    for (const mode_case& c : cases) {
        ScopedWorkDir dir;
        write_file("from.txt", bytes);
        ASSERT_EQ(chmod("from.txt", c.from), 0);
        const mode_t mask = umask(077);
        const int error = copy_regular_file("from.txt", "to.txt");
        umask(mask);
        EXPECT_EQ(error, 0) << std::oct << c.from;
        EXPECT_EQ(read_file("to.txt"), bytes) << std::oct << c.from;
        EXPECT_EQ(mode_of("to.txt"), c.copy) << std::oct << c.from;
    }
}

// Nothing is ever copied over a file, nor from anything but a regular file
// (a named pipe is refused at once instead of waiting for a writer).
TEST(FileCopy, RefusesAnExistingTargetAndWhatIsNoRegularFile)
{
    ScopedWorkDir dir;
    write_file("from.txt", "new\n");
    write_file("to.txt", "old\n");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_EQ(copy_regular_file("from.txt", "to.txt"), EEXIST);
    EXPECT_EQ(read_file("to.txt"), "old\n");
    EXPECT_EQ(copy_regular_file("pipe", "p.txt"), EINVAL);
    EXPECT_EQ(copy_regular_file("missing.txt", "m.txt"), ENOENT);
    EXPECT_EQ(copy_regular_file("from.txt", "nowhere/x.txt"), ENOENT);
    EXPECT_EQ(directory_entries("."), (std::vector<std::string>{"from.txt", "pipe", "to.txt"}));
}

}  // namespace
