/*
 * Checks init_options::parse directly, without starting a program. A table of argument lists
 * covers names that are read and lists that are refused, each with its status, message and, when
 * read, the directory. Help and version are tested apart because they succeed with no directory
 * given.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "init/init_options.h"

namespace {

using init::init_options;

struct OptionsCase {
    std::vector<std::string> args;
    int status;
    // Left empty in the refused rows, where it is not compared.
    std::string dir;      // when read
    std::string message;  // when refused
};

void PrintTo(const OptionsCase& c, std::ostream* os)
{
    *os << "args:";
    for (const std::string& a : c.args)
        *os << " '" << a << "'";
}

class InitOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(InitOptions, ReadOrRefused)
{
    const OptionsCase& c = GetParam();
    init_options opts;
    std::string message;
    EXPECT_EQ(opts.parse(c.args, message), c.status);
    // Compared for successful rows as well, so a parse that succeeds must leave the message empty.
    EXPECT_EQ(message, c.message);
    if (c.status == 0) {
        EXPECT_EQ(opts.get_dir(), c.dir);
    }
}

// After --, words such as -odd and --help are names, yet a lone - is refused even there and has to
// be written ./-. A trailing slash is kept as given. An unknown option is refused before or after
// the name.
INSTANTIATE_TEST_SUITE_P(Arguments, InitOptions, ::testing::Values(
    OptionsCase{{"site"}, 0, "site", ""},
    OptionsCase{{"sites/pier-12/"}, 0, "sites/pier-12/", ""},
    OptionsCase{{"./-"}, 0, "./-", ""},
    OptionsCase{{"-"}, 1, "", "'-' is no directory name; for a directory named -, write ./-"},
    OptionsCase{{"--", "-"}, 1, "", "'-' is no directory name; for a directory named -, write ./-"},
    OptionsCase{{"--", "-odd"}, 0, "-odd", ""},
    OptionsCase{{"--", "--help"}, 0, "--help", ""},
    OptionsCase{{}, 1, "", "name the directory to make a working directory of"},
    OptionsCase{{"a", "b"}, 1, "", "one directory at a time: 'a' and 'b' given"},
    OptionsCase{{""}, 1, "", "the directory name is empty"},
    OptionsCase{{"-x", "site"}, 1, "", "unknown option '-x'"},
    OptionsCase{{"site", "--force"}, 1, "", "unknown option '--force'"}));

TEST(InitOptions, HelpAndVersionNeedNoDirectory)
{
    for (const char* a : {"-h", "--help", "-V", "--version"}) {
        init_options opts;
        std::string message;
        EXPECT_EQ(opts.parse({a}, message), 0) << a;
        EXPECT_TRUE(opts.get_help() || opts.get_version()) << a;
    }
}

}  // namespace
