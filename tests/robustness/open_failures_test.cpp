// Files that are there but cannot be opened (no descriptor left, a link
// loop): the message of a missing file, which the reader always gives, is
// followed by the system's reason, so that nobody looks for a file that
// exists. A file that is not there keeps the message alone, byte for byte.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/in_memory.h"
#include "files/code_tables.h"
#include "files/vectors.h"
#include "files/whole_file.h"
#include "init/new_site.h"
#include "report/run_view.h"
#include "robustness_fixture.h"
#include "site/borehole_list.h"
#include "site/site_workdirs.h"
#include "support/descriptor_limit.h"
#include "support/sanitizers.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace robustness;

const std::string kNoDescriptor = "reason: Too many open files\n";
const std::string kLoop = "reason: Too many levels of symbolic links\n";

// ---- every file of a calculation -------------------------------------------------

struct CalcFileCase {
    const char* name;
    const char* base;   // the working directory (see lay_out)
    const char* file;   // the file that cannot be opened
    // What is read before the opening that fails: the readers read each file
    // in turn, and the tables are opened as the calculation first needs them.
    std::function<void(workdir_input&)> before;
    // The reading or calculation that opens the file: its console.
    std::function<std::string(workdir_input&)> said;
    std::string message;  // the designed line for the file
};

void PrintTo(const CalcFileCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string input_data_said(workdir_input&)
{
    misc_data settings;
    pile pl;
    std::ostringstream diag;
    read_input_data(settings, pl, diag);
    return diag.str();
}

std::string soil_said(workdir_input&)
{
    soil_records soil;
    std::ostringstream diag;
    read_soil_file(soil, diag);
    return diag.str();
}

std::string column_said(workdir_input&)
{
    soil_records soil;
    std::ostringstream diag;
    read_column_file("dan/geolvert.txt", soil, diag);
    return diag.str();
}

void nothing_first(workdir_input&) {}

// The inputs read, and the tables that the calculation opens first.
std::function<void(workdir_input&)> read_with(std::vector<code_table> first)
{
    return [first](workdir_input& input) {
        input.read();
        for (code_table t : first)
            input.get_tables().reading(t);
    };
}

std::string calculation_said(workdir_input& input)
{
    return calculate_in_memory(input, input.get_pile()).console;
}

const std::string kTableMissing = " not found or directory not created.";

const CalcFileCase kCalcFiles[] = {
    {"input_data", "driven-clay", "dan/inpdata.txt", nothing_first, input_data_said,
     "File dan/inpdata.txt not found or directory not created."},
    {"soil", "driven-clay", "dan/geolch1.txt", nothing_first, soil_said,
     "File dan/geolch1.txt not found or such directory not created."},
    {"column", "driven-clay", "dan/geolvert.txt", nothing_first, column_said,
     "File dan/geolvert.txt not found or such directory not created."},
    {"tabl2_f", "driven-clay", "tables/tabl2_f.txt", read_with({}), calculation_said,
     "File tables/tabl2_f.txt" + kTableMissing},
    {"tabl1svp", "driven-sand", "tables/tabl1svp.txt", read_with({code_table::tabl2_f}),
     calculation_said, "Can't open file tables/tabl1svp.txt"},
    // Both Table 1 files are opened whatever the soil under the tip.
    {"tabl1svg", "driven-sand", "tables/tabl1svg.txt",
     read_with({code_table::tabl2_f, code_table::tabl1svp}), calculation_said,
     "Can't open file tables/tabl1svg.txt"},
    {"tabl6", "bored-sand", "tables/tabl6.txt", read_with({code_table::tabl2_f}),
     calculation_said, "File tables/tabl6.txt" + kTableMissing},
    // A bored pile opens Table 6 before Table 7, whatever the soil.
    {"tabl7", "bored-clay", "tables/tabl7.txt",
     read_with({code_table::tabl2_f, code_table::tabl6}), calculation_said,
     "File tables/tabl7.txt" + kTableMissing},
};

// The console of the case with its file missing: the same words without the reason.
std::string said_when_missing(const CalcFileCase& c)
{
    std::filesystem::remove(c.file);
    workdir_input input;
    c.before(input);
    return c.said(input);
}

std::string with_reason(const std::string& missing, const std::string& message,
                        const std::string& reason)
{
    std::string said = missing;
    const std::size_t at = said.find(message + "\n");
    if (at != std::string::npos)
        said.insert(at + message.size() + 1, reason);
    return said;
}

class CalcFileOpenFailure : public ::testing::TestWithParam<CalcFileCase> {};

TEST_P(CalcFileOpenFailure, NoDescriptorLeftAddsTheReasonToTheDesignedMessage)
{
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    const CalcFileCase& c = GetParam();
    ScopedWorkDir dir;
    lay_out(c.base);
    auto input = std::make_shared<workdir_input>();
    const std::string said = said_without_descriptors([&] { c.before(*input); },
                                                      [&] { return c.said(*input); });
    EXPECT_TRUE(has_line_starting(said, c.message + "\n" + kNoDescriptor)) << said;
    const std::string missing = said_when_missing(c);
    EXPECT_TRUE(has_line_starting(missing, c.message + "\n")) << missing;
    EXPECT_EQ(missing.find("reason: "), std::string::npos) << missing;
    // Nothing else differs: the run goes on (or stops) as for a missing file.
    EXPECT_EQ(said, with_reason(missing, c.message, kNoDescriptor));
}

// A link that leads round in a loop, as the engineer runs the program: the
// console with the reason, nothing on the error stream, the inputs unchanged.
TEST_P(CalcFileOpenFailure, ALinkLoopAddsTheReasonInARunOfTheProgram)
{
    const CalcFileCase& c = GetParam();
    ScopedWorkDir dir;
    lay_out(c.base);
    std::filesystem::remove(c.file);
    std::filesystem::create_symlink(std::filesystem::path(c.file).filename(), c.file);
    const CliResult looped = run_cli({"-c"});
    std::filesystem::remove(c.file);
    const CliResult missing = run_cli({"-c"});
    EXPECT_EQ(looped.status, 1);
    EXPECT_EQ(looped.err, "");
    EXPECT_TRUE(has_line_starting(looped.out, c.message + "\n" + kLoop)) << looped.out;
    EXPECT_EQ(missing.out.find("reason: "), std::string::npos) << missing.out;
    EXPECT_EQ(looped.out, with_reason(missing.out, c.message, kLoop));
}

INSTANTIATE_TEST_SUITE_P(Files, CalcFileOpenFailure, ::testing::ValuesIn(kCalcFiles),
                         [](const ::testing::TestParamInfo<CalcFileCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the companions' own inputs ----------------------------------------------------

struct CompanionFileCase {
    const char* name;
    std::function<void()> lay_out;   // the files, all there
    const char* file;                // the one removed for the missing case
    std::function<std::string()> said;  // the companion's message about it
    std::string no_descriptor;       // the message when no descriptor is left
    std::string missing;             // and when the file is not there
};

void PrintTo(const CompanionFileCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string borehole_list_said()
{
    std::vector<site::borehole_entry> list;
    std::string message;
    site::read_borehole_list("boreholes.csv", list, message);
    return message;
}

std::string init_tables_said()
{
    std::string message;
    init::new_site("site").make("from", message);
    return message;
}

std::string site_workdirs_said()
{
    static const volatile std::sig_atomic_t kGoOn = 0;
    std::string message;
    site::write_workdirs((std::filesystem::current_path() / "wd").string(), {}, message, kGoOn);
    return message;
}

const CompanionFileCase kCompanionFiles[] = {
    {"borehole_list",
     [] { write_file("boreholes.csv", "name,column,mouth_level\nBH-1,dan/geolvert.txt,150\n"); },
     "boreholes.csv", borehole_list_said,
     "boreholes.csv: cannot read the borehole list: Too many open files",
     "boreholes.csv: cannot read the borehole list: No such file or directory"},
    {"init_table_source",
     [] {
         std::filesystem::copy(repo_path("tables"), "from");
     },
     "from/tabl1svp.txt", init_tables_said, "cannot read from/tabl1svp.txt: Too many open files",
     "cannot read from/tabl1svp.txt"},
    {"site_input_data", [] { lay_out("driven-clay"); }, "dan/inpdata.txt", site_workdirs_said,
     "cannot read dan/inpdata.txt: Too many open files", "cannot read dan/inpdata.txt"},
};

class CompanionFileOpenFailure : public ::testing::TestWithParam<CompanionFileCase> {};

TEST_P(CompanionFileOpenFailure, NoDescriptorLeftNamesTheReason)
{
    const CompanionFileCase& c = GetParam();
    {
        ScopedWorkDir dir;
        c.lay_out();
        std::filesystem::remove(c.file);
        EXPECT_EQ(c.said(), c.missing);
    }
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    ScopedWorkDir dir;
    c.lay_out();
    EXPECT_EQ(said_without_descriptors([] {}, c.said), c.no_descriptor);
}

INSTANTIATE_TEST_SUITE_P(Files, CompanionFileOpenFailure, ::testing::ValuesIn(kCompanionFiles),
                         [](const ::testing::TestParamInfo<CompanionFileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WholeFile, GivesTheSystemsReasonOfAFailedOpening)
{
    ScopedWorkDir dir;
    write_file("a.txt", "bytes");
    std::string bytes = "kept";
    EXPECT_EQ(read_whole_file("b.txt", bytes), ENOENT);
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(read_whole_file("a.txt", bytes), 0);
    EXPECT_EQ(bytes, "bytes");
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    EXPECT_EQ(said_without_descriptors([] {}, [] {
                  std::string kept = "kept";
                  const int error = read_whole_file("a.txt", kept);
                  return std::to_string(error) + " " + kept;
              }),
              std::to_string(EMFILE) + " kept");
}

// kestrolan-report reads the input data file a second time for the values as
// written, whose text after a number it flags: where that reading cannot open
// the file, it says that nothing is flagged, and why.
TEST(ReportValueTexts, AFileThatCannotBeOpenedAgainIsSaid)
{
    ScopedWorkDir dir;
    lay_out("driven-clay");
    set_input_value(9, "0.5m");
    const auto view_said = [](const workdir_input& input) {
        const report::run_view v =
            report::make_run_view(input, 0, calculation_outcome(), report_text());
        return std::to_string(v.input_texts.size()) + " " + report::unread_texts_message(v);
    };
    workdir_input input;
    ASSERT_EQ(input.read(), 0);
    EXPECT_EQ(view_said(input), "17 ");
    SKIP_WHERE_THE_SANITIZERS_NEED_DESCRIPTORS();
    auto limited = std::make_shared<workdir_input>();
    EXPECT_EQ(said_without_descriptors([&] { limited->read(); },
                                       [&] { return view_said(*limited); }),
              "0 cannot read dan/inpdata.txt again for its values as written, so none is "
              "flagged: Too many open files");
}

// ---- each program, with no descriptor to open its first file ------------------------

struct ProgramCase {
    const char* name;
    std::string program;
    std::vector<std::string> args;
    int status;
    std::string out;  // exact bytes
    std::string err;
};

void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kInputMessage =
    "File dan/inpdata.txt not found or directory not created.\n" + kNoDescriptor;

const ProgramCase kPrograms[] = {
    {"kestrolan", KESTROLAN_BIN, {"-c"}, 1, kInputMessage, ""},
    {"sweep", KESTROLAN_SWEEP_BIN, {}, 1, "", kInputMessage},
    {"report", KESTROLAN_REPORT_BIN, {"--text", "-"}, 1,
     "The calculation failed. Its console:\n" + kInputMessage,
     kInputMessage + "kestrolan-report: the calculation failed; the outputs show its messages "
                     "and what it computed\n"},
    // A borehole list that cannot be read is a refused argument.
    {"site", KESTROLAN_SITE_BIN, {}, 2, "",
     "kestrolan-site: boreholes.csv: cannot read the borehole list: Too many open files\n"},
    // From the build tree, kestrolan-init copies the repository's tables.
    {"init", KESTROLAN_INIT_BIN, {"new"}, 1, "",
     "kestrolan-init: cannot read " + repo_path("tables/tabl1svp.txt") +
         ": Too many open files\n"},
};

class ProgramOpenFailure : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramOpenFailure, SaysWhyItsFirstFileCouldNotBeOpened)
{
    const ProgramCase& c = GetParam();
    ScopedWorkDir dir;
    lay_out("driven-clay");
    write_file("boreholes.csv", "name,column,mouth_level\nBH-1,dan/geolvert.txt,150\n");
    const auto before = snapshot();
    // Standard input, output and error are open: nothing more can be.
    const CliResult r = run_program_cli(c.program, c.args, "", [] {
        struct rlimit limit = {3, 3};
        setrlimit(RLIMIT_NOFILE, &limit);
    });
    // A program linked to shared libraries cannot even be loaded so.
    if (r.status == 127 && r.err.find("error while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the program loads shared libraries, which needs descriptors: " << r.err;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOpenFailure, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
