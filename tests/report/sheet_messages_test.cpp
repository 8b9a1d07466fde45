/*
 * Provokes the calculation's console messages one at a time and checks how the report explains
 * them. Each case damages a copy of the root example, and the report's JSON then supplies the
 * message lines with their explanations, while the HTML must show the same sentence. The first
 * suite also runs kestrolan on an identical copy, so the recorded messages can be compared with
 * its own console. The second replaces an input file by a link to itself, where the explanation
 * has to follow the system's reason on the next line. Several searches take the start of a text
 * only, so the opening words of messages and explanations matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "io/koi8r.h"
#include "report/json_reader.h"
#include "report/report_fixture.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;
using namespace report_testing;
namespace fs = std::filesystem;

// A from that does not occur leaves the file as it was, so the strings in the cases must match the
// shipped files down to the number of spaces.
void edit(const std::string& path, const std::string& from, const std::string& to)
{
    write_file(path, replace_first(read_file(path), from, to));
}

// This must stay equal to the record of IGE 3 in the root example, since cases search for it
// whole. The edits below rely on its places: φ is third (19), IL fifth (0.20) and the soil kind
// ninth (7).
const char* const kIge3 = "3   20.1   19   45   0.20   0.75   1.0   0   7   n";

struct message_case {
    const char* name;
    // It uses paths relative to the current directory, so the test steps into the copy before
    // calling it.
    std::function<void()> make;  // in a copy of the root example
    // Matched as a prefix, so that values further along the line need not be spelled out.
    const char* message;         // the start of the console line explained
    // Each entry must occur somewhere in the explanation, in no particular order.
    std::vector<const char*> says;  // what its explanation holds: values and the remedy
};

void PrintTo(const message_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportExplainsMessages : public ::testing::TestWithParam<message_case> {};

TEST_P(ReportExplainsMessages, EachMessageGetsASentenceWithItsValuesAndTheRemedy)
{
    const message_case& c = GetParam();
    ScopedWorkDir tmp;
    copy_shipped(".", "ref");
    fs::current_path("ref");
    // The edit is made before the directory is duplicated, so both programs start from the same
    // input and neither sees files the other has written.
    c.make();
    fs::current_path("..");
    fs::copy("ref", "work", fs::copy_options::recursive);
    CliResult ref = run_kestrolan_in("ref");
    // The exit status is not checked, because most cases make the calculation fail; the JSON has
    // to be readable all the same.
    CliResult r = run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    json_value j;
    std::string message;
    ASSERT_TRUE(read_json(read_file("r.json"), j, message)) << message;
    // The console is kestrolan's own, unchanged.
    std::vector<std::string> lines;
    for (const json_value& m : j.at("messages").items)
        lines.push_back(m.at("text").text);
    // The console output is in KOI8-R and the JSON in UTF-8, so it is converted before the lines
    // are compared in full and in order.
    EXPECT_EQ(lines, lines_of(koi8r_to_utf8(ref.out)));

    const json_value* found = nullptr;
    for (const json_value& m : j.at("messages").items) {
        const std::string& text = m.at("text").text;
        // rfind with position 0 tests for a prefix without searching the rest. Only the first
        // matching message is kept, and the pointer is valid as long as j is.
        if (text.rfind(c.message, 0) == 0 && !found)
            found = &m;
        // Every message that begins on its line is explained, by a known message.
        bool continued = text.rfind("reason: ", 0) == 0 || text.rfind("Diameter = ", 0) == 0 ||
                         text.rfind("Dimension ", 0) == 0 || text.rfind("is larger than", 0) == 0 ||
                         text.rfind("That is why", 0) == 0 ||
                         text.rfind("Molding index (IL) in bottom IGE", 0) == 0;
        if (!continued) {
            // The kind is asserted first, since a message without an explanation holds no text
            // worth searching.
            ASSERT_EQ(m.at("explanation").kind, json_value::string_kind) << text;
            EXPECT_EQ(m.at("explanation").text.find("not described here"), std::string::npos)
                << text;
        }
    }
    // The pointer is dereferenced just below, so the test has to stop here when the message never
    // appeared.
    ASSERT_NE(found, nullptr) << ref.out;
    const std::string explanation = found->at("explanation").text;
    for (const char* words : c.says)
        EXPECT_NE(explanation.find(words), std::string::npos)
            << "'" << words << "' not in: " << explanation;
    // The page shows the sentence under its message (the summary is shown as the result).
    if (!c.says.empty() && std::string(c.message).rfind("Calculating complete", 0) == 0)
        return;
    std::string shown = explanation;
    // The page writes an apostrophe as an entity, so quoted values such as '0,5' must be converted
    // before searching. Each call changes one, and the entity itself holds none, so the second
    // call reaches the second apostrophe.
    shown = replace_first(shown, "'", "&#39;");
    shown = replace_first(shown, "'", "&#39;");
    // Only the first 30 bytes are looked for, so later differences between the page and the plain
    // sentence do not matter.
    EXPECT_NE(read_file("r.html").find(shown.substr(0, 30)), std::string::npos) << shown;
}

const message_case kMessages[] = {
    {"column_too_short", [] { set_input_value(10, "129.8"); set_input_value(11, "129.5"); },
     "ERROR: Pile bottom is lower than geology depth.",
     {"lower tip level 129.5 m", "column at 130 m", "deepen the column or raise the tip"}},
    {"short_pile", [] { set_input_value(10, "147.5"); set_input_value(11, "147.2"); },
     "Pile length must be longer than 3 meters!",
     {"2.50 m", "(150 m)", "(147.5 m)", "more than 3 m", "lower the tip"}},
    {"no_column_file", [] { fs::remove("dan/geolvert.txt"); }, "File dan/geolvert.txt",
     {"dan/geolvert.txt", "value 4"}},
    {"no_input_data", [] { fs::remove("dan/inpdata.txt"); }, "File dan/inpdata.txt",
     {"dan/inpdata.txt", "kestrolan-init"}},
    {"no_soil_file", [] { fs::remove("dan/geolch1.txt"); }, "File dan/geolch1.txt",
     {"dan/geolch1.txt", "ten values per IGE"}},
    {"decimal_comma", [] { set_input_value(9, "0,5"); }, "ERROR: in file dan/inpdata.txt: value 9",
     {"Value 9", "elementary layer dz", "'0,5'", "decimal point"}},
    {"word_for_a_number", [] { set_input_value(16, "one"); }, "ERROR: in file dan/inpdata.txt: value 16",
     {"Value 16", "γk", "'one'", "plain number"}},
    {"gamma_k_zero", [] { set_input_value(16, "0"); }, "ERROR: in file dan/inpdata.txt: value 16",
     {"'0'", "above 0"}},
    {"sixteen_values", [] {
         // Cutting at the last "<" drops the seventeenth value and what follows it, which leaves
         // the 16 that the explanation counts.
         std::string t = read_file("dan/inpdata.txt");
         write_file("dan/inpdata.txt", t.substr(0, t.rfind('<')));
     },
     "ERROR: in file dan/inpdata.txt: only", {"holds 16 values", "all 17"}},
    {"soil_decimal_comma", [] { edit("dan/geolch1.txt", "19.2", "19,2"); },
     "ERROR: in file dan/geolch1.txt: record 1", {"Soil record 1", "unit weight", "decimal point"}},
    {"soil_negative", [] { edit("dan/geolch1.txt", "22   0.35", "-22   0.35"); },
     "ERROR: in file dan/geolch1.txt: record 1", {"cohesion", "negative"}},
    {"soil_record_cut", [] { edit("dan/geolch1.txt", kIge3, "3   20.1   19"); },
     "ERROR: in file dan/geolch1.txt", {"ten values", "}"}},
    {"repeated_ige", [] { edit("dan/geolch1.txt", kIge3, replace_first(kIge3, "3 ", "2 ")); },
     "Error in file dan/geolch1.txt Repeating", {"same IGE number"}},
    {"ige_without_record", [] { edit("dan/geolvert.txt", "3   130.0", "9   130.0"); },
     "ERROR: IGE 9", {"IGE 9", "dan/geolvert.txt", "add its record"}},
    {"column_rises", [] { edit("dan/geolvert.txt", "2   142.0", "2   147.0"); },
     "ERROR: in file dan/geolvert.txt: layer 2", {"Layer 2", "147 m", "146.5 m", "top down"}},
    {"column_word", [] { edit("dan/geolvert.txt", "2   142.0", "2   x142"); },
     "ERROR: in file dan/geolvert.txt: layer 2", {"Layer 2", "'x142'", "two plain numbers"}},
    {"dz_zero", [] { set_input_value(9, "0"); }, "Thickness of i-layer",
     {"dz (value 9) is 0 m", "above 0.01 m and at most 2 m"}},
    // The tip is evaluated up to IL 0.6 and gets no resistance from above 0.59999.
    {"soft_tip", [] { edit("dan/geolch1.txt", kIge3, replace_first(kIge3, "0.20", "0.60")); },
     "WARNING: When calculating pile bottom", {"IGE 3", "IL 0.6", "firmer layer"}},
    {"diameter_and_sides", [] { set_input_value(8, "0.4"); }, "ERROR: Pile dimentions is wrong",
     {"side 1 0.35 m", "diameter 0.4 m"}},
    {"section_too_large", [] { set_input_value(6, "35"); set_input_value(7, "35"); },
     "ERROR: Pile dimentions too high", {"side 1 35 m", "in metres"}},
    {"pile_type_five", [] { set_input_value(1, "5"); }, "ERROR: Pile data check failed.",
     {"pile type 5"}},
    {"il_beyond_table_2", [] {
         // Only the fifth value changes, IL from 0.35 to 1.2; the whole record is given so that no
         // other 0.35 in the file can be hit.
         edit("dan/geolch1.txt", "1   19.2   21   22   0.35   0.70   1.0   0   7   n",
              "1   19.2   21   22   1.2   0.70   1.0   0   7   n");
     },
     "ERROR: Molding index (IL) 1.2 of IGE 1", {"IGE 1 has IL 1.2", "value 10"}},
    {"no_such_soil_kind", [] {
         // The ninth value goes from 7 to 6, a kind outside the list that the explanation offers.
         edit("dan/geolch1.txt", "1   19.2   21   22   0.35   0.70   1.0   0   7   n",
              "1   19.2   21   22   0.35   0.70   1.0   0   6   n");
     },
     "ERROR: There are no such soil type.", {"IGE 1 has 6", "0, 1, 3, 4, 5"}},
    {"bored_sand_angle", [] {
         // Type 2 with both sides 0 and a diameter of 0.8 makes a round bored pile; turning IGE 3
         // into kind 3 then brings its φ of 19° up against the range from 23° to 39°.
         set_input_value(1, "2"); set_input_value(6, "0"); set_input_value(7, "0"); set_input_value(8, "0.8");
         edit("dan/geolch1.txt", kIge3, replace_first(kIge3, "0   7", "0   3"));
     },
     "Ygol vnytrennego treniya pod pyatoi svai menshe", {"φ 19°", "23° to 39°"}},
    {"bored_sand_without_diameter", [] {
         // Values 6 to 8 are left alone, so the diameter is still the 0 of the driven example.
         set_input_value(1, "2");
         edit("dan/geolch1.txt", kIge3, replace_first(kIge3, "0   7", "0   3"));
     },
     "ERROR: Pile diameter must be greater than 0", {"diameter 0 m", "value 8"}},
    {"bored_sand_shallow_for_its_diameter", [] {
         set_input_value(1, "2"); set_input_value(6, "0"); set_input_value(7, "0");
         set_input_value(8, "3.0");
         // φ is raised to 30°, inside the range of the angle case above, so the run gets as far as
         // the depth check, where a diameter of 3 m asks for 4 * 3 = 12 m.
         edit("dan/geolch1.txt", kIge3, "3   20.1   30   45   0.20   0.75   1.0   0   3   n");
     },
     "Otnoshenie glybini zalogeniya nignego konca svai k diametry menshe 4!",
     {"4 diameters", "diameter 3 m", "smaller diameter"}},
    {"table_7_incomplete", [] {
         // The soil keeps its kind 7 here, unlike in the bored sand cases, so the run goes to
         // table 7 instead of stopping at the angle or depth messages.
         set_input_value(1, "2"); set_input_value(6, "0"); set_input_value(7, "0");
         set_input_value(8, "0.8");
         write_file("tables/tabl7.txt", "1 2 3\n");
     },
     "WARNING: in file tables/tabl7.txt", {"tables/tabl7.txt", "shipped copy"}},
    {"driven_tip_il_negative",
     [] { edit("dan/geolch1.txt", kIge3, replace_first(kIge3, "0.20", "-0.20")); },
     "IL > 0.6 or lower than 0.0!", {"IGE 3", "IL -0.2", "from 0 to 0.6"}},
    {"levels_above_1000_m", [] {
         // The levels are lifted above 1000 m while dz is only 0.05 m, the combination this
         // message is about.
         set_input_value(9, "0.05"); set_input_value(10, "1540.0"); set_input_value(11, "1539.7");
         set_input_value(12, "1550"); set_input_value(13, "1550");
         // The column has to move with the levels: its bottom at 1530 stays below the tip at
         // 1539.7, so the message about a column that is too short does not come first.
         write_file("dan/geolvert.txt", "{\n1 1546.5\n2 1542\n3 1530\n}\n");
     },
     "ERROR: The elementary layer does not lower the level", {"0.05 m", "local datum"}},
    {"missing_table", [] { fs::remove("tables/tabl2_f.txt"); }, "File tables/tabl2_f.txt",
     {"tables/tabl2_f.txt", "kestrolan-init"}},
    {"damaged_table", [] { write_file("tables/tabl2_f.txt", "1 2 3\n"); },
     "ERROR: in file tables/tabl2_f.txt", {"tables/tabl2_f.txt", "shipped"}},
    {"soil_file_named_otherwise", [] { set_input_value(2, "dan/mysoil.txt"); },
     "WARNING: The soil characteristics file", {"dan/geolch1.txt"}},
    {"success", [] {}, "Calculating complete successfully", {"dan/report.txt", "unwritten"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReportExplainsMessages, ::testing::ValuesIn(kMessages),
                         [](const ::testing::TestParamInfo<message_case>& info) {
                             // The name is a C string in the case, while GoogleTest wants a
                             // std::string from the generator.
                             return std::string(info.param.name);
                         });

// A file that is there but cannot be opened (here a link that leads round in
// a loop): the message of a missing file and the system's reason below it;
// the explanation goes by the reason, not by a missing file.
struct unopened_case {
    const char* name;
    const char* file;
    // The complete line this time, compared for equality, because the wording differs from file to
    // file.
    const char* message;
};

void PrintTo(const unopened_case& c, std::ostream* os)
{
    *os << c.name;
}

class ReportExplainsUnopenedFiles : public ::testing::TestWithParam<unopened_case> {};

TEST_P(ReportExplainsUnopenedFiles, ByTheReasonBelowTheMessage)
{
    const unopened_case& c = GetParam();
    ScopedWorkDir tmp;
    copy_shipped(".", "work");
    const fs::path file = fs::path("work") / c.file;
    // The name must be free before the link is made, since create_symlink fails on an existing
    // one.
    fs::remove(file);
    // A relative target is resolved from the link's own directory, so the bare file name makes
    // dan/inpdata.txt point to itself, and opening it ends in a loop error.
    fs::create_symlink(file.filename(), file);
    run_report_cli({"-C", "work", "--json", "r.json", "--html", "r.html"});
    json_value j;
    std::string message;
    ASSERT_TRUE(read_json(read_file("r.json"), j, message)) << message;
    const std::vector<json_value>& said = j.at("messages").items;
    std::size_t at = 0;
    while (at < said.size() && said[at].at("text").text != c.message)
        ++at;
    // Testing at + 1 covers both a message that was not found and one that has no line after it to
    // hold the reason.
    ASSERT_LT(at + 1, said.size()) << read_file("r.json");
    EXPECT_EQ(said[at + 1].at("text").text, "reason: Too many levels of symbolic links");
    // The reason is used up in the explanation of the message above, so it gets none of its own.
    EXPECT_NE(said[at + 1].at("explanation").kind, json_value::string_kind);
    const std::string explanation = said[at].at("explanation").text;
    for (const std::string& words :
         {std::string(c.file) + " could not be opened (Too many levels of symbolic links)",
          std::string("need not be missing"), std::string("loop")})
        EXPECT_NE(explanation.find(words), std::string::npos)
            << "'" << words << "' not in: " << explanation;
    // This is the wording for a file that is absent; the link does exist, so such a sentence would
    // mislead the user.
    EXPECT_EQ(explanation.find("missing from"), std::string::npos) << explanation;
    // Nothing is converted here, so the first 40 bytes of the explanation must hold no character
    // that the page escapes.
    EXPECT_NE(read_file("r.html").find(explanation.substr(0, 40)), std::string::npos) << explanation;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReportExplainsUnopenedFiles,
    ::testing::Values(
        unopened_case{"input_data", "dan/inpdata.txt",
                      "File dan/inpdata.txt not found or directory not created."},
        unopened_case{"soil", "dan/geolch1.txt",
                      "File dan/geolch1.txt not found or such directory not created."},
        unopened_case{"column", "dan/geolvert.txt",
                      "File dan/geolvert.txt not found or such directory not created."},
        unopened_case{"side_table", "tables/tabl2_f.txt",
                      "File tables/tabl2_f.txt not found or directory not created."},
        unopened_case{"tip_table", "tables/tabl1svp.txt", "Can't open file tables/tabl1svp.txt"}),
    [](const ::testing::TestParamInfo<unopened_case>& info) {
        return std::string(info.param.name);
    });

}  // namespace
