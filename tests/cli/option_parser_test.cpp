/*
 * Checks how cli::option_parser reads a command line, by running it inside the test process on
 * argument lists. One helper registers the same options for each case, runs the parser and gathers
 * what its callbacks and flags delivered into a plain record. A table of cases then compares
 * either the values taken, in order, or the exact text of the refusal. A second test covers help,
 * version and the flag, which arrive as booleans rather than through callbacks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace {

// A command line of every kind of option: values, a flag, operands.
struct parsed {
    // Options and operands share one list so that their order relative to each other is checked
    // too: site -C d gives @site, then -C=d.
    std::vector<std::string> taken;  // "name=value" in order, operands as "@value"
    bool quiet = false;
    bool help = false;
    bool version = false;
};

// Returns the parser's own status and leaves its text in message. Operands are accepted only when
// with_operands is set, so the same word can be tested as an operand and as an unknown argument.
int parse_into(const std::vector<std::string>& args, parsed& p, std::string& message,
               bool with_operands)
{
    cli::option_parser parser;
    for (const char* name : {"--out", "-C"}) {
        const std::string n = name;
        // The name is captured by value because the callback runs during parse, after this loop's
        // n is gone; p is captured by reference and outlives the parser.
        parser.value(n, [&p, n](const std::string& v, std::string&) {
            p.taken.push_back(n + "=" + v);
            return 0;
        });
    }
    // The one callback that refuses a value: its nonzero return and its message are expected to
    // come out of parse unchanged.
    parser.value("--level", [&p](const std::string& v, std::string& m) {
        if (v == "bad") {
            m = "option --level: 'bad' is not a level";
            return 1;
        }
        p.taken.push_back("--level=" + v);
        return 0;
    });
    parser.flag("--quiet", p.quiet);
    if (with_operands)
        parser.operands([&p](const std::string& v, std::string&) {
            p.taken.push_back("@" + v);
            return 0;
        });
    // Help and version are read only after parse, and are copied even when it fails.
    int status = parser.parse(args, message);
    p.help = parser.help();
    p.version = parser.version();
    return status;
}

struct parser_case {
    std::vector<std::string> args;
    bool with_operands;
    std::vector<std::string> taken;  // when read
    // Also decides the expected status: an empty text means 0, any other means 1.
    const char* message;             // "" when read
};

void PrintTo(const parser_case& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << "'" << a << "' ";
}

class OptionParser : public ::testing::TestWithParam<parser_case> {};

TEST_P(OptionParser, ReadsOrRefuses)
{
    const parser_case& c = GetParam();
    parsed p;
    std::string message;
    EXPECT_EQ(parse_into(c.args, p, message, c.with_operands), *c.message ? 1 : 0);
    EXPECT_EQ(message, c.message);
    // After a refusal the list is not compared, since callbacks may have run for arguments before
    // the bad one.
    if (!*c.message) {
        EXPECT_EQ(p.taken, c.taken);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParser,
    ::testing::Values(
        parser_case{{"--out", "a.txt", "-C", "site"}, false, {"--out=a.txt", "-C=site"}, ""},
        parser_case{{"--out=a.txt", "-Csite"}, false, {"--out=a.txt", "-C=site"}, ""},
        // '-' is standard output and a negative number a value, not options.
        parser_case{{"--out", "-", "--level", "-2.5"}, false, {"--out=-", "--level=-2.5"}, ""},
        parser_case{{"--out=-x"}, false, {"--out=-x"}, ""},
        // A value that begins with "--" is the next option: the value is missing.
        parser_case{{"--out", "--level", "3"}, false, {}, "option --out needs a value"},
        parser_case{{"--out=--level"}, false, {}, "option --out needs a value"},
        parser_case{{"-C", "--out", "x"}, false, {}, "option -C needs a value"},
        parser_case{{"--out"}, false, {}, "option --out needs a value"},
        parser_case{{"--out="}, false, {}, "option --out needs a value"},
        parser_case{{"--out", ""}, false, {}, "option --out needs a value"},
        parser_case{{"-C"}, false, {}, "option -C needs a value"},
        parser_case{{"--out", "a", "--out=b"}, false, {}, "option --out given twice"},
        parser_case{{"--level", "bad"}, false, {}, "option --level: 'bad' is not a level"},
        parser_case{{"--outfile", "x"}, false, {}, "unknown option '--outfile'"},
        parser_case{{"--quiet=yes"}, false, {}, "unknown option '--quiet=yes'"},
        parser_case{{"-x"}, false, {}, "unknown option '-x'"},
        parser_case{{"site"}, false, {}, "unknown argument 'site'"},
        parser_case{{"-"}, false, {}, "unknown argument '-'"},
        parser_case{{"--", "--out"}, false, {}, "unknown argument '--out'"},
        parser_case{{"site", "-C", "d"}, true, {"@site", "-C=d"}, ""},
        parser_case{{"-", ""}, true, {"@-", "@"}, ""},
        parser_case{{"--", "-odd", "--help"}, true, {"@-odd", "@--help"}, ""},
        parser_case{{"-x", "site"}, true, {}, "unknown option '-x'"},
        parser_case{{"site", "--force"}, true, {}, "unknown option '--force'"}));

// The table above is registered as Cases/OptionParser, so this plain test can use the same suite
// name without a clash.
TEST(OptionParser, HelpVersionAndFlagsInEverySpelling)
{
    // A flag may be repeated, unlike --out, which is refused the second time; and -h does not stop
    // the reading, so a later --version is still seen.
    struct {
        std::vector<std::string> args;
        bool help, version, quiet;
    } cases[] = {
        {{"-h"}, true, false, false},        {{"--help"}, true, false, false},
        {{"-V"}, false, true, false},        {{"--version"}, false, true, false},
        {{"--quiet", "-V", "--quiet"}, false, true, true},
        {{"-h", "--version"}, true, true, false},
        {{}, false, false, false},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, as a flag set by an earlier one would otherwise carry
        // over.
        parsed p;
        std::string message;
        EXPECT_EQ(parse_into(c.args, p, message, false), 0) << message;
        EXPECT_EQ(p.help, c.help);
        EXPECT_EQ(p.version, c.version);
        EXPECT_EQ(p.quiet, c.quiet);
    }
}

}  // namespace
