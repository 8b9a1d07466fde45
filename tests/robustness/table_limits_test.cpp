// The code tables' limits, run as the engineer runs it: a token longer than
// any number, a file far beyond any table and a table linked to /dev/zero are
// refused with a message that names the limit, after reading no more than the
// limit, and a message never echoes more than the start of a token.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "robustness_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;
namespace fs = std::filesystem;

struct Spoil {
    const char* name;
    void (*spoil)(const std::string& path);
    const char* says;  // the message after "ERROR: in file tables/NAME: "
};

const Spoil kSpoils[] = {
    // A 20 MB token used to come back whole on the console.
    {"token_of_20_MB",
     [](const std::string& path) { write_file(path, std::string(20 << 20, '7') + "\n"); },
     "token 1 ('7777777777777777777777777777777777777777') is longer than 64 characters, the "
     "limit of a table token."},
    {"token_of_65_after_numbers",
     [](const std::string& path) { write_file(path, "10 20\n30 " + std::string(65, '4') + "\n"); },
     "token 4 ('4444444444444444444444444444444444444444') is longer than 64 characters, the "
     "limit of a table token."},
    {"file_over_1_MiB",
     [](const std::string& path) {
         std::string text;
         while (text.size() <= (1u << 20))
             text += "0 1 2 3 4 5 6 7 8\n";
         write_file(path, text);
     },
     "the file is larger than 1 MiB (1048576 bytes), the limit of a table file."},
    {"link_to_dev_zero",
     [](const std::string& path) {
         fs::remove(path);
         fs::create_symlink("/dev/zero", path);
     },
     "token 1 ('\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
     "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
     "\\x00\\x00\\x00\\x00') is longer than 64 characters, the limit of a table token."},
};

TEST(TableLimits, EveryTableRefusesWhatIsNoTable)
{
    for (const table_reader& table : kTableReaders) {
        for (const Spoil& spoil : kSpoils) {
            SCOPED_TRACE(std::string(table.name) + " " + spoil.name);
            ScopedWorkDir dir;
            lay_out(table.base);
            const std::string path = std::string("tables/") + table.name;
            spoil.spoil(path);
            const std::map<std::string, std::string> before = snapshot();
            CliResult r = run_cli({"-c"});
            expect_refused(r, "ERROR: in file " + path + ": " + spoil.says, before);
            EXPECT_LT(r.out.size(), 2000u);
        }
    }
}

// Within the token limit, a token that is no integer is quoted cut to 40
// characters.
TEST(TableLimits, AQuotedTokenIsCutTo40Characters)
{
    ScopedWorkDir dir;
    lay_out("driven-sand");
    write_file("tables/tabl1svp.txt", std::string(64, 'x') + "\n");
    const std::map<std::string, std::string> before = snapshot();
    CliResult r = run_cli({"-c"});
    expect_refused(r,
                   "ERROR: in file tables/tabl1svp.txt: value 1 of the 70 ('" + std::string(40, 'x') +
                       "') is not an integer.",
                   before);
}

}  // namespace
