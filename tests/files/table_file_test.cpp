// A code table read once, whole: the limits hold at their exact boundaries
// wherever a read ends, the bytes come back as they are in the file, and a
// file and a stream of the same bytes read alike.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/table_file.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// Numbers filling exactly n bytes: "7 7 7 ... 7\n".
std::string numbers_of_size(std::size_t n)
{
    std::string text;
    while (text.size() + 2 <= n)
        text += "7 ";
    text.resize(n, ' ');
    text.back() = '\n';
    return text;
}

// A token of the given length whose middle lies on a boundary of the reads.
std::string token_across(std::size_t at, std::size_t length)
{
    return std::string(at - length / 2, ' ') + std::string(length, '5') + "\n";
}

const char* const kPath = "tables/t.txt";

struct Case {
    const char* name;
    std::string text;
    int result;
    std::string message;  // after "ERROR: in file tables/t.txt: ", or "" for none
};

std::vector<Case> cases()
{
    const std::string too_big =
        "the file is larger than 1 MiB (1048576 bytes), the limit of a table file.";
    const std::string token_65 = "token 1 ('" + std::string(40, '5') +
                                 "') is longer than 64 characters, the limit of a table token.";
    return {
        {"empty", "", 0, ""},
        {"shipped_size", "0 1 2\n3 4 5\n", 0, ""},
        {"nul_bytes_kept", std::string("1 \0 2\n", 6), 0, ""},
        {"exactly_1_MiB", numbers_of_size(1 << 20), 0, ""},
        {"1_MiB_and_1_byte", numbers_of_size((1 << 20) + 1), 1, too_big},
        {"token_of_64_across_a_read", token_across(4096, 64), 0, ""},
        {"token_of_65_across_a_read", token_across(4096, 65), 1, token_65},
        {"token_of_65_across_a_later_read", token_across(8192, 65), 1, token_65},
    };
}

void expect_read(const Case& c, int result, const std::string& text, const std::string& out)
{
    EXPECT_EQ(result, c.result);
    if (c.result == 0) {
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(out, "");
    } else {
        EXPECT_EQ(out, std::string("ERROR: in file ") + kPath + ": " + c.message + "\n");
    }
}

TEST(TableFile, FileAndStreamReadAlikeAtTheLimits)
{
    ScopedWorkDir dir;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        write_file(kPath, c.text);
        {
            table_file file(kPath);
            ASSERT_TRUE(file.is_open());
            CaptureStdout out;
            const int result = file.read(std::cout);
            expect_read(c, result, file.text(), out.text());
        }
        std::istringstream in(c.text);
        std::string text;
        CaptureStdout out;
        const int result = table_file::read_stream(in, kPath, text, std::cout);
        expect_read(c, result, text, out.text());
    }
}

// The tokens are those that >> into a std::string takes from a stream of the
// same bytes: every byte value appears between white space of every kind.
TEST(TableFile, TokensAsAStreamGivesThem)
{
    std::string text = " \t\n\v\f\r";
    for (int b = 0; b < 256; ++b)
        text += std::string(1, static_cast<char>(b)) + "1" + (b % 7 == 0 ? "\r\n" : " ");
    text += std::string("a\0b\xA0" "c\x85\x1C\x1F\x7F", 10) + "\f\v";
    std::istringstream in(text);
    table_tokens tokens(text);
    std::string expected;
    std::string token;
    while (in >> expected) {
        ASSERT_TRUE(tokens.next(token));
        EXPECT_EQ(token, expected);
    }
    EXPECT_FALSE(tokens.next(token));
}

// Numbers read through the table's buffer are those a string stream of the
// same bytes gives, failures and all.
TEST(TableFile, BytesReadAsAStreamReadsThem)
{
    const std::string texts[] = {
        "1 2.5 -3e2 +4.25E-1\n", "0x1p3 7", "inf 1", "nan", "1e 2", "1.5e+3x 4", "- 5", ".5 5.",
        std::string("1\0 2", 4), "1,5 2", "",
    };
    for (const std::string& text : texts) {
        table_bytes_buffer bytes(text);
        std::istream in(&bytes);
        std::istringstream expected(text);
        double a = -1;
        double b = -1;
        for (int i = 0; i < 4; ++i) {
            const bool got_a = static_cast<bool>(in >> a);
            const bool got_b = static_cast<bool>(expected >> b);
            EXPECT_EQ(got_a, got_b) << "'" << text << "' number " << i;
            EXPECT_EQ(a, b) << "'" << text << "' number " << i;
        }
    }
}

TEST(TableFile, AMissingFileIsNotOpen)
{
    ScopedWorkDir dir;
    table_file file(kPath);
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(file.read(std::cout), 0);
    EXPECT_EQ(file.text(), "");
}

// A named pipe gives its bytes to one reader once: the table must be taken
// from the bytes of that one opening, in pieces as the writer sends them.
TEST(TableFile, APipeIsReadInOneOpening)
{
    ScopedWorkDir dir;
    ASSERT_EQ(mkdir("tables", 0755), 0);
    ASSERT_EQ(mkfifo(kPath, 0600), 0);
    const std::string text = numbers_of_size(20000);
    std::thread writer([&] {
        int fd = open(kPath, O_WRONLY);
        ASSERT_GE(fd, 0);
        for (std::size_t at = 0; at < text.size(); at += 3000)
            ASSERT_GT(write(fd, text.data() + at, std::min<std::size_t>(3000, text.size() - at)), 0);
        close(fd);
    });
    table_file file(kPath);
    writer.join();
    ASSERT_TRUE(file.is_open());
    EXPECT_EQ(file.read(std::cout), 0);
    EXPECT_EQ(file.text(), text);
}

}  // namespace
