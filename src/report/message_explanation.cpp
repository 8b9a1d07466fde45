/*
 * Turns the message lines of a run into sentences of advice that quote the run's own values.
 * explain_messages hands every line with its two neighbours to explain, which leaves continuation
 * lines without advice and otherwise searches five tables of explainer rows for the first whose
 * start opens the line. That row's function receives a message_context, through which it reads
 * numbers and quoted text out of the line and values out of the run_view. Since the first match
 * wins, the order of the tables and of the rows inside them decides which advice a line gets.
 */
#include "report/message_explanation.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "files/open_error.h"
#include "report/input_fields.h"
#include "report/text_escape.h"

namespace report {

namespace {

// What the explanations look at: the line, and the run's inputs as read.
class message_context {
public:
    // Keeps references only, so the run and both strings must outlive the context. That holds
    // because explain builds one per line and returns the advice by value.
    message_context(const run_view& v, const std::string& line, const std::string& next)
        : v(v), line(line), next(next)
    {
    }

    const std::string& text() const { return line; }
    // The system's reason on the line after the message ("" when none follows).
    std::string reason_below() const
    {
        static const std::string kReason = "reason: ";
        // Compares the first eight characters; a shorter or empty next line simply differs.
        // 'reason: Permission denied' gives 'Permission denied'.
        return next.compare(0, kReason.size(), kReason) == 0 ? next.substr(kReason.size()) : "";
    }
    bool has(const char* words) const { return line.find(words) != std::string::npos; }
    const pile& input() const { return v.input_pile; }
    const misc_data& misc() const { return v.misc; }
    // The input was read, so the pile's levels are known.
    bool levels_known() const { return v.input_read; }

    // The number that follows words in the line (0 when not there).
    double number_after(const char* words) const
    {
        // The first occurrence counts, so words must be long enough to pick the right one: in
        // 'layer 3 ... layer above it at 6', 'layer ' finds the 3 and 'layer above it at ' the 6.
        std::size_t at = line.find(words);
        // atof stops at the first character that cannot belong to the number, so '12: bad' gives
        // 12. Text that is no number gives 0, which callers cannot tell from missing words.
        return at == std::string::npos ? 0 : std::atof(line.c_str() + at + std::char_traits<char>::length(words));
    }
    // The text between the first quote after words and the next quote.
    std::string quoted_after(const char* words) const
    {
        std::size_t at = line.find(words);
        // npos is carried through each step: missing words, no opening quote and no closing quote
        // all leave close at npos, and thus give an empty string.
        std::size_t open = at == std::string::npos ? at : line.find('\'', at);
        std::size_t close = open == std::string::npos ? open : line.find('\'', open + 1);
        // Both quotes are left out: with quotes at positions 20 and 25 the result is the four
        // characters from 21 to 24.
        return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
    }
    // The lowest bottom of the geological column; NaN without a column.
    double column_bottom() const
    {
        // NaN is the start value because no ordering comparison with it holds, so the negated test
        // below accepts the first layer whatever its level. Bottoms of 95, 90 and 85 take it from
        // NaN to 95, 90 and 85; with a plain less-than it would stay NaN.
        double lowest = std::numeric_limits<double>::quiet_NaN();
        const soil_records& all = v.soils();
        for (const data_geolvert& l : all.getr_vec_geolvert())
            if (!(l.get_otm_podoshvi_ige() >= lowest))
                lowest = l.get_otm_podoshvi_ige();
        return lowest;
    }
    // The soil under a tip at the level, nullptr where there is none.
    const data_geolchar* soil_under(double level) const
    {
        // Two lookups: the level selects a layer of the column, and that layer's IGE number
        // selects the soil record. Callers must test the result for nullptr.
        const data_geolvert* layer = v.soils().find_tip_layer(level);
        return layer ? v.soils().find_geolchar(layer->get_nazv_ige()) : nullptr;
    }
    const soil_records& soils() const { return v.soils(); }

private:
    const run_view& v;
    const std::string& line;
    const std::string& next;
};

std::string m(double level)
{
    return written_number(level) + " m";
}

std::string length_words(const message_context& c)
{
    const pile& p = c.input();
    // Measured from the ground at the pile head, not from the natural ground. Levels fall with
    // depth, so a head at 100 and a tip at 92.5 give 7.50 m, and a tip above the head gives a
    // negative length.
    double length = p.get_otm_y_golovi_svai() - p.get_otm_podoshvi_verh();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", length);
    return std::string(buf) + " m from the ground at the pile head (" + m(p.get_otm_y_golovi_svai()) +
           ") to the upper tip level (" + m(p.get_otm_podoshvi_verh()) + ")";
}

// Quotes all three dimensions for either shape of pile, since a refusal may come from one that had
// to be 0.
std::string section_words(const message_context& c)
{
    const pile& p = c.input();
    return "side 1 " + written_number(p.get_razmer1()) + " m, side 2 " +
           written_number(p.get_razmer2()) + " m, diameter " + written_number(p.get_diameter()) +
           " m (values 6 to 8 of dan/inpdata.txt)";
}

// Returns a sentence without its end: callers append the remedy, beginning with a colon or a
// comma.
std::string column_end_words(const message_context& c)
{
    double bottom = c.column_bottom();
    std::string lower = "The lower tip level " + m(c.input().get_otm_podoshvi_niz());
    // An empty column has no bottom to quote, so the sentence says so instead of naming a level.
    if (std::isnan(bottom))
        return lower + " lies below the geological column, which has no layer";
    return lower + " lies below the bottom of the geological column at " + m(bottom);
}

// Describes the soil at the upper tip level as a phrase that fits into the middle of a sentence;
// the fallback without a record must therefore stay a plain noun phrase too.
std::string tip_soil_words(const message_context& c)
{
    double level = c.input().get_otm_podoshvi_verh();
    const data_geolchar* soil = c.soil_under(level);
    if (!soil)
        return "the soil under the tip";
    return "the soil under the tip (IGE " + std::to_string(soil->get_nazv()) + ", IL " +
           written_number(soil->get_IL()) + ", φ " + written_number(soil->get_fi1()) + "°)";
}

// Builds one opening from the value's number, its words and the text that was read, then picks the
// remedy by a phrase in the line. A line with 'value 14' and 'must be greater than 0' names γc and
// asks for a coefficient above 0.
std::string input_value_advice(const message_context& c)
{
    int n = static_cast<int>(c.number_after("value "));
    // The number comes from message text, so it can be 0 or beyond 17; the lookup then gives
    // nullptr and the words fall back to 'a value'.
    const input_field* f = input_field_at(n);
    std::string what = "Value " + std::to_string(n) + " of dan/inpdata.txt (" +
                       (f ? f->words : "a value") + ") reads '" + c.quoted_after(") ") + "'";
    if (c.has("decimal comma"))
        return what + ": write the number with a decimal point (0.35, not 0,35).";
    if (c.has("must be greater than 0"))
        return what + ": the coefficient must be above 0 (1.0 where the code gives none).";
    if (c.has("must not be negative"))
        return what + ": give a coefficient of 0 or more.";
    if (c.has("control byte"))
        return what + ": retype the file name without control characters.";
    if (c.has("range of an integer"))
        return what + ": give a whole number of ordinary size.";
    return what + ": write a plain number between < and > (a decimal point, no words).";
}

std::string soil_value_advice(const message_context& c)
{
    // In the order of a record's ten values; token counts from 1, so token 3 reads index 2, the
    // friction angle. Other advice in the tables below names these positions by number (2 for γ, 3
    // for φ, 9 for the soil kind, 10 for f), so a change of order must reach it too.
    static const char* const kTokens[10] = {
        "the IGE number", "the unit weight γ, kN/m³", "the angle of internal friction φ, degrees",
        "the cohesion c, kPa", "the liquidity index IL", "the coefficient of lateral pressure ξ",
        "the coefficient γcf", "the dense-sand flag (1 or 0)", "the soil kind",
        "the side friction f, kPa, or n"};
    int record = static_cast<int>(c.number_after("record "));
    int token = static_cast<int>(c.number_after("token "));
    // The range test guards the array index, because token is read from text: 0 or 11 gives 'a
    // value'.
    std::string what = "Soil record " + std::to_string(record) + " of dan/geolch1.txt, value " +
                       std::to_string(token) + " (" +
                       (token >= 1 && token <= 10 ? kTokens[token - 1] : "a value") + ")";
    if (c.has("decimal comma"))
        return what + ", has a decimal comma: write a decimal point.";
    if (c.has("less than 90"))
        return what + ", must lie from 0 up to 90 degrees: give the angle in degrees.";
    if (c.has("must not be negative"))
        return what + ", is negative: give the survey's value, 0 or more.";
    return what + ", is not a number: write ten plain numbers per record, the last one n where "
                  "Table 2 gives f.";
}

// Cuts the path out of the message, from 'tables/' up to the next blank or colon, or to the end of
// the line: 'ERROR: in file tables/x.txt: bad' gives 'tables/x.txt'.
std::string table_name(const message_context& c)
{
    std::size_t at = c.text().find("tables/");
    if (at == std::string::npos)
        return "the code table";
    std::size_t end = c.text().find_first_of(" :", at);
    return c.text().substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Serves two tables: kInputMessages for lines whose file name begins with tables/, and
// kColumnMessages for lines that hold tables/ further on.
std::string damaged_table(const message_context& c)
{
    return "The code table " + table_name(c) + " is damaged or not the shipped one: replace it "
           "with the copy under the installation's share/kestrolan/tables (kestrolan-init makes a "
           "working directory with them).";
}

// The file named by "File NAME not found ..." or "Can't open file NAME".
std::string unopened_name(const message_context& c)
{
    // Relies on the two starts that lead to missing_file: the line is then at least as long as the
    // prefix cut off, whereas substr throws when asked to begin beyond the end.
    const std::string& t = c.text();
    if (t.rfind("Can't open file ", 0) == 0)
        return t.substr(std::char_traits<char>::length("Can't open file "));
    const std::size_t from = std::char_traits<char>::length("File ");
    // For 'File a.txt not found here' from is 5 and end is 10, which leaves the five characters
    // 'a.txt'. Without ' not found' the rest of the line is taken.
    const std::size_t end = t.find(" not found", from);
    return t.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// A file that may well be there but could not be opened: the reason below
// the message names the cause, and the remedy is the cause's, not a new file.
std::string unopened_file(const message_context& c, const std::string& reason)
{
    std::string what = unopened_name(c) + " could not be opened (" + reason +
                       "); it need not be missing: ";
    // The cause arrives only as text, so it is compared with the text system_reason gives for each
    // error number. The branches work only while the reason line uses that same wording; otherwise
    // the general advice at the end applies.
    if (reason == system_reason(EMFILE) || reason == system_reason(ENFILE))
        return what + "the program may open too few files at once; raise the limit "
                      "(ulimit -n) and run again.";
    // Opening a file also needs search permission on each directory of its path, hence the mention
    // of directories.
    if (reason == system_reason(EACCES) || reason == system_reason(EPERM))
        return what + "give the user permission to read it and to enter its directories.";
    if (reason == system_reason(ELOOP))
        return what + "a symbolic link on its path leads round in a loop; make it name the file.";
    return what + "remove that cause and run again.";
}

std::string missing_file(const message_context& c)
{
    const std::string reason = c.reason_below();
    // Must come before the tests by name, whose advice is to create or copy a file that may in
    // fact exist.
    if (!reason.empty())
        return unopened_file(c, reason);
    if (c.has("File dan/inpdata.txt"))
        return "There is no readable input data file dan/inpdata.txt here: run the program in a "
               "working directory (kestrolan-init DIR makes one) or create the file.";
    if (c.has("dan/geolch1.txt"))
        return "The soil characteristics are always read from dan/geolch1.txt, which is missing "
               "or unreadable: create it, one record of ten values per IGE between { and }.";
    if (c.has("tables/"))
        return "The code table " + table_name(c) + " is missing from the working directory: copy "
               "the shipped tables/ into it (kestrolan-init makes a working directory with them).";
    // What is left is taken to be the column file; its name comes from value 4 as read, not from
    // the message line.
    const misc_data& mi = c.misc();
    return "The geological column file " + mi.getr_filename_geolvert() + " (value 4 of "
           "dan/inpdata.txt) is missing or unreadable: create it or correct value 4.";
}

// One row of a table. start is compared character for character, so its spelling has to follow the
// message's, oddities included. say is a plain function pointer: a lambda in a row can capture
// nothing and gets all it needs through the message_context.
struct explainer {
    const char* start;  // the message's first line begins so
    std::string (*say)(const message_context&);
};

// Where rows share a beginning, the longer start stands first: 'ERROR: in file dan/geolch1.txt:
// record ' must precede 'ERROR: in file dan/geolch1.txt', or a refused value would get the advice
// about an unfinished soil block.
const explainer kInputMessages[] = {
        {"File ", missing_file},
        {"Can't open file ", missing_file},
        {"ERROR: in file dan\\inptdata.txt", [](const message_context&) {
             return std::string("A value of dan/inpdata.txt is not closed by '>' within its word, "
                                "or a word is longer than 256 characters: write each value as "
                                "<value> with no blank inside.");
         }},
        {"ERROR: in file dan/inpdata.txt: only ", [](const message_context& c) {
             // The count found is read from the line, but the 17 is spelled out in the text and
             // must follow kInputFields if that changes.
             return "dan/inpdata.txt holds " + written_number(c.number_after("only ")) +
                    " values between < and >, the calculation needs all 17: add the missing "
                    "ones in their order (the pile type first, print_tip_blocks last).";
         }},
        {"ERROR: in file dan/inpdata.txt: value ", input_value_advice},
        {"ERROR: in file dan/geolch1.txt: record ", soil_value_advice},
        {"ERROR: in file dan/geolch1.txt", [](const message_context&) {
             return std::string("The soil block of dan/geolch1.txt ends inside a record, or a word "
                                "is longer than 99 characters: give every IGE its ten values "
                                "before the closing }.");
         }},
        {"Error in file dan/geolch1.txt Repeating of ige number!", [](const message_context&) {
             return std::string("Two records of dan/geolch1.txt carry the same IGE number: give "
                                "each IGE a number of its own (the column refers to them).");
         }},
        {"ERROR: in file tables/", damaged_table},
        {"WARNING: in file tables/", [](const message_context& c) {
             return "The code table " + table_name(c) + " is incomplete, so the results that use "
                    "it are not the code's: replace it with the shipped copy.";
         }},
};

// The first row starts with no more than 'ERROR: in file ', because the column file's name is the
// user's choice. It would also match the lines about dan/ and tables/ files, so kInputMessages has
// to be searched earlier.
const explainer kColumnMessages[] = {
        {"ERROR: in file ", [](const message_context& c) {
             // Several kinds of line share this start and are told apart by words inside them. The
             // bottom test goes first, since such a line names its layer as well. With layer 3 at
             // 45 and the layer above it at 6, the advice quotes 3, 45 m and 6 m.
             if (c.has(" has its bottom at "))
                 return "Layer " + written_number(c.number_after("layer ")) + " lies at " +
                        m(c.number_after("has its bottom at ")) + ", above the bottom of the "
                        "layer before it at " + m(c.number_after("layer above it at ")) +
                        ": list the layers from the top down (a slip such as 45 for 4.5 raises "
                        "a bottom).";
             if (c.has(": layer "))
                 return "Layer " + written_number(c.number_after("layer ")) + " of the column "
                        "file reads '" + c.quoted_after(", ") + "': write each layer as its IGE "
                        "number and the level of its bottom, two plain numbers.";
             if (c.text().find("tables/") != std::string::npos)
                 return damaged_table(c);
             return std::string("A word of the column file is longer than 127 characters: the "
                                "file holds nothing but pairs of IGE number and bottom level.");
         }},
        {"ERROR: IGE ", [](const message_context& c) {
             std::string ige = written_number(c.number_after("ERROR: IGE "));
             const misc_data& mi = c.misc();
             return "IGE " + ige + " stands in the column file " + mi.getr_filename_geolvert() +
                    " but dan/geolch1.txt has no record for it: add its record or correct the "
                    "IGE number in the column.";
         }},
        {"ERROR: No soil characteristics for IGE ", [](const message_context& c) {
             std::string ige = written_number(c.number_after("IGE "));
             return "IGE " + ige + " of the column has no record in dan/geolch1.txt: add a "
                    "record for IGE " + ige + " or correct the column.";
         }},
        {"ERROR: Pile bottom is lower than geology depth.", [](const message_context& c) {
             return column_end_words(c) + ": deepen the column or raise the tip.";
         }},
        {"ERROR: No soil layer under the pile tip", [](const message_context& c) {
             return column_end_words(c) + ": deepen the column (a layer under the tip) or raise "
                    "the tip.";
         }},
        {"ERROR: There is no soil layer under the pile tip at level ", [](const message_context& c) {
             return column_end_words(c) + ", so the tip at " +
                    m(c.number_after("at level ")) + " stands on no soil: deepen the column or "
                    "raise the tip.";
         }},
        {"WARNING: The pile bottom level is higher than IGE bottom level.",
         [](const message_context& c) {
             return "A layer at the top of the column ends above the ground at the pile head (" +
                    m(c.input().get_otm_y_golovi_svai()) + ") and is left out: the column starts "
                    "at the ground at the pile head, so check its first layers against that level.";
         }},
        {"ERROR: There are no such soil type.", [](const message_context& c) {
             std::string bad;
             const soil_records& all = c.soils();
             // The records are searched, not the line, so that all offending soils are listed at
             // once: IGE 3 with kind 2 and IGE 5 with kind 9 give 'IGE 3 has 2, IGE 5 has 9'.
             for (const data_geolchar& g : all.getr_vec_geolchar()) {
                 int k = g.get_vid_grynta();
                 // Lets 0, 1, 3, 4, 5 and 7 pass, the same set as the sentence below; the two must
                 // change together.
                 if (k < 0 || k > 7 || k == 2 || k == 6)
                     bad += (bad.empty() ? "" : ", ") + std::string("IGE ") +
                            std::to_string(g.get_nazv()) + " has " + std::to_string(k);
             }
             return "The soil kind (value 9 of a soil record) must be 0, 1, 3, 4, 5 (sands) or 7 "
                    "(silty-clay soil)" + (bad.empty() ? std::string() : "; " + bad) + ": correct it.";
         }},
        {"ERROR: Molding index (IL) ", [](const message_context& c) {
             // One start serves two code tables: with ' of IGE ' the line concerns the side
             // friction of a layer (Table 2), without it the soil under the tip (Table 7).
             if (c.has(" of IGE "))
                 return "IGE " + written_number(c.number_after(" of IGE ")) + " has IL " +
                        written_number(c.number_after("(IL) ")) + ", beyond Table 2 (silty clay up "
                        "to IL 1.0): give its side friction f from the survey as value 10 of its "
                        "record.";
             return "Table 7 covers silty clay with IL from 0 to 0.6 under the tip; " +
                    tip_soil_words(c) + " is outside: correct IL or put the tip into another layer.";
         }},
};

// A new row that begins with 'ERROR: The ' must stand above the last one here. Searching this
// table before kTipMessages would give 'ERROR: The resistance under the pile tip has not been
// computed.' the advice about an overflow.
const explainer kPileMessages[] = {
        {"ERROR: The report file ", [](const message_context&) {
             return std::string("Value 5 of dan/inpdata.txt must name the report as a file of "
                                "its own (a new or a regular file, not an input): change it.");
         }},
        {"WARNING: The soil characteristics file named in dan/inpdata.txt", [](const message_context&) {
             return std::string("Only dan/geolch1.txt is read: put the soil records there, or "
                                "write dan/geolch1.txt as value 2 of dan/inpdata.txt.");
         }},
        {"ERROR: Pile data check failed.", [](const message_context& c) {
             return "The pile type or section was refused (the line above says which): pile type " +
                    std::to_string(c.input().get_vid_svai()) + ", " + section_words(c) + ".";
         }},
        {"Error in pile type.", [](const message_context& c) {
             return "The pile type (value 1) is " + std::to_string(c.input().get_vid_svai()) +
                    ": write 1 for a driven pile, or 2, 3 or 4 for a bored one.";
         }},
        {"ERROR: Pile type ", [](const message_context& c) {
             return "The pile type (value 1) is " + std::to_string(c.input().get_vid_svai()) +
                    ": write 1 for a driven pile, or 2, 3 or 4 for a bored one.";
         }},
        {"ERROR: Pile dimentions is wrong", [](const message_context& c) {
             return "A rectangular pile gives two sides above 0 and a diameter of 0, a round pile "
                    "a diameter and two sides of 0; here " + section_words(c) + ".";
         }},
        {"ERROR: Pile dimentions too high", [](const message_context& c) {
             return "A dimension of the section is above 10 m (" + section_words(c) +
                    "): give the dimensions in metres.";
         }},
        {"ERROR: In perimeter value!", [](const message_context& c) {
             return "The section has no perimeter (" + section_words(c) + "): give its sides or "
                    "its diameter.";
         }},
        {"ERROR: Pile cross-section area cannot be found", [](const message_context& c) {
             return "The section has no area (" + section_words(c) + "): give its sides or its "
                    "diameter.";
         }},
        {"Pile length must be", [](const message_context& c) {
             return "The pile is " + length_words(c) + "; the code needs more than 3 m: lower the "
                    "tip levels or raise the pile head.";
         }},
        {"ERROR: Pile is lower than 3 meters!", [](const message_context& c) {
             // Quotes the natural ground as well, while the length advice in the row above
             // measures from the ground at the pile head.
             return "Table 1 starts at a tip depth of 3 m and the tip lies higher (upper tip level " +
                    m(c.input().get_otm_podoshvi_verh()) + ", natural ground " +
                    m(c.input().get_otm_prirodnaya()) + "): lower the tip levels.";
         }},
        {"Thickness of i-layer", [](const message_context& c) {
             const misc_data& mi = c.misc();
             return "The elementary layer dz (value 9) is " + m(mi.get_dz()) + "; it must be above "
                    "0.01 m and at most 2 m: give it in metres, 0.1 to 0.5 m as a rule.";
         }},
        {"ERROR: The elementary layer does not lower the level", [](const message_context& c) {
             // With five digits, 1500 less an element of 0.04 m is 1499.96, which rounds back to
             // 1500.0, so the level would never fall. The blank in 'element ' keeps the search
             // from stopping at 'elementary' earlier in the line.
             return "Levels keep five significant digits, 0.1 m from 1000 m on, and the element "
                    "of " + m(c.number_after("element ")) + " is finer: subtract the same amount "
                    "from every level, layer bottoms included (a local datum).";
         }},
        {"ERROR: The last element ends above the upper tip level", [](const message_context& c) {
             return "The upper tip level " + m(c.input().get_otm_podoshvi_verh()) + " is finer "
                    "than the levels' five significant digits: give the tip levels to 0.01 m.";
         }},
        {"ERROR: The upper tip level is at the level where the side friction starts",
         [](const message_context& c) {
             return "The upper tip level " + m(c.input().get_otm_podoshvi_verh()) + " is where "
                    "the side friction starts (the ground at the pile head " +
                    m(c.input().get_otm_y_golovi_svai()) + ", or below a fill): lower the tip.";
         }},
        {"ERROR: A pile level is not a number.", [](const message_context&) {
             return std::string("A level of dan/inpdata.txt (values 10 to 13) gives no number: "
                                "write every level as a plain number.");
         }},
        {"ERROR: The depth of the pile tip cannot be computed", [](const message_context&) {
             return std::string("A level of dan/inpdata.txt (values 10 to 13) gives no number: "
                                "write every level as a plain number.");
         }},
        {"ERROR: The ", [](const message_context& c) {
             return "A sum of the side walk overflows at level " + m(c.number_after("at level ")) +
                    ": look in dan/geolch1.txt and the coefficients for a misplaced decimal point "
                    "(γ, φ, c, ξ, γcf).";
         }},
};

// 'ERROR in ' further down has no colon, so it does not take the 'ERROR: in file ' lines, although
// this table is searched before kColumnMessages.
const explainer kTipMessages[] = {
        {"WARNING: When calculating pile bottom bearing resistance", [](const message_context& c) {
             // explain gives the line after this one no text of its own, so the advice here has to
             // name the soil and its IL itself.
             return "The code gives no resistance under a tip in soil softer than IL 0.6, so R·A "
                    "is 0 here (" + tip_soil_words(c) + "): put the tip into a firmer layer to "
                    "count it.";
         }},
        {"Molding index (IL) in bottom IGE", [](const message_context& c) {
             return "Table 7 has no resistance for silty clay softer than IL 0.6 under a bored "
                    "pile (" + tip_soil_words(c) + "): put the tip into a firmer layer.";
         }},
        {"IL > 0.6 or lower than 0.0!", [](const message_context& c) {
             return "Table 1 covers IL from 0 to 0.6 under the tip; " + tip_soil_words(c) +
                    " is outside: correct IL or put the tip into another layer.";
         }},
        {"ERROR: Pile diameter must be greater than 0 for a bored pile in sand",
         [](const message_context& c) {
             return "A bored pile with its tip in sand takes Table 6 by the ratio of tip depth to "
                    "diameter: give the diameter (value 8) and sides of 0; here " +
                    section_words(c) + ".";
         }},
        {"Otnoshenie glybini zalogeniya nignego konca svai k diametry menshe 4!",
         [](const message_context& c) {
             // With a diameter of 1.2 m, for example, the table starts at a depth of 4.8 m.
             return "Table 6 starts at a tip depth of 4 diameters; with the diameter " +
                    m(c.input().get_diameter()) + " the tip lies higher: lower the tip or take a "
                    "smaller diameter.";
         }},
        {"Otnoshenie glybini zalogeniya nignego konca svai k diametry bolshe 50!",
         [](const message_context& c) {
             return "The tip lies deeper than Table 6's largest ratio of depth to diameter "
                    "(diameter " + m(c.input().get_diameter()) + "): the table's last row is "
                    "taken; nothing to change unless the pile should be shorter.";
         }},
        {"Ygol vnytrennego treniya pod pyatoi svai", [](const message_context& c) {
             return "Table 6 covers sand with φ from 23° to 39° under the tip; " + tip_soil_words(c) +
                    " is outside: check φ in dan/geolch1.txt or put the tip into another layer.";
         }},
        {"ERROR: Angle of internal friction under the pile tip is not a number.",
         [](const message_context& c) {
             return "φ of " + tip_soil_words(c) + " gives no number: correct value 3 of its "
                    "record in dan/geolch1.txt.";
         }},
        {"Диаметр больше 4 м!", [](const message_context& c) {
             // The start of this row is Cyrillic. explain compares bytes and takes the length in
             // bytes too, so it needs no special case as long as the message and this source use
             // the same encoding.
             return "Table 6's coefficient α4 goes up to a diameter of 4 m and the diameter is " +
                    m(c.input().get_diameter()) + ": take a diameter of 4 m or less.";
         }},
        {"ERROR: Mean unit weight above the pile tip is undefined", [](const message_context& c) {
             return "No layer lies between the ground at the pile head (" +
                    m(c.input().get_otm_y_golovi_svai()) + ") and the tip: the column must start "
                    "at the ground at the pile head or above it.";
         }},
        {"ERROR: Mean unit weight above the pile tip is not a number", [](const message_context&) {
             return std::string("A unit weight γ of a layer above the tip gives no number: "
                                "correct value 2 of that record in dan/geolch1.txt.");
         }},
        {"ERROR: Design resistance under the pile tip is not a number", [](const message_context& c) {
             return "The resistance under the tip could not be formed from " + tip_soil_words(c) +
                    " and the tables: check the soil record and compare tables/ with the shipped "
                    "ones.";
         }},
        {"ERROR: Depth of the pile tip in silty clay is less than 3 m", [](const message_context& c) {
             return "Table 7 starts at a tip depth of 3 m and the tip at " +
                    m(c.input().get_otm_podoshvi_verh()) + " lies higher: lower the tip levels.";
         }},
        {"ERROR: The resistance under the pile tip has not been computed.",
         [](const message_context&) {
             // Like the rows below for stopped steps, this names no value: the cause stands in an
             // earlier message, which is explained by itself.
             return std::string("The tip calculation stopped before its result; the message "
                                "above names the cause.");
         }},
        {"ERROR: Bored-pile tip calculation stopped", [](const message_context&) {
             return std::string("The bored-pile tip calculation stopped; the message above names "
                                "the cause, correct the value it names.");
         }},
        {"ERROR in ", [](const message_context&) {
             return std::string("A step of the calculation stopped; the message above names the "
                                "cause, correct the value it names.");
         }},
        {"ERROR (EXCEPTION)", [](const message_context&) {
             return std::string("The walk down the pile side stopped; the message above names "
                                "the cause.");
         }},
        {"ERROR calculating bearing resistance of side face", [](const message_context&) {
             return std::string("The walk down the pile side stopped; the message above names "
                                "the cause.");
         }},
        {"ERROR creating file ", [](const message_context&) {
             return std::string("The report could not be written: check that its directory "
                                "exists and is writable and that the disk has room.");
         }},
        {"ERROR: Not enough memory for the calculation.", [](const message_context&) {
             return std::string("The machine ran out of memory: a larger dz or a shorter column "
                                "needs less.");
         }},
};

// These lines carry results, so the rows give formulas where the other tables give remedies. As an
// example of the last step, Fd = 1400 kN with γk = 1.4 gives N = 1000 kN.
const explainer kSummaryMessages[] = {
        {"Calculating complete successfully. Results in ", [](const message_context& c) {
             const misc_data& mi = c.misc();
             return "kestrolan -c writes its report to " + mi.getr_filename_report() +
                    "; this program leaves it unwritten (--text gives the same text).";
         }},
        {"Pile bearing resistance by SNiP 2.02.03-85, kN: ", [](const message_context&) {
             return std::string("Fd by the code's side friction table, to six significant digits: "
                                "γc·(γcR·R·A + u·Σγcf·f·h); the design load is N = Fd / γk.");
         }},
        {"Pile bearing resistance by Kylon, kN: ", [](const message_context&) {
             return std::string("Fd with the side shear by Coulomb's law, to six significant "
                                "digits: γc·(γcR·R·A + Σγcf·τ·h·u); N = Fd / γk.");
         }},
};

// Lines that continue the message of the line before them.
bool continues_a_message(const std::string& line)
{
    // These lines get an empty explanation, which the JSON shows as null. The text of a reason
    // line is still used: missing_file reads it through the context of the line before.
    for (const char* start : {"reason: ", "Diameter = ", "Dimension 1 = ", "Dimension 2 = ",
                              "is larger than 0.6.", "That is why, Lob_R"})
        if (line.compare(0, std::char_traits<char>::length(start), start) == 0)
            return true;
    return false;
}

std::string explain(const run_view& v, const std::string& line, const std::string& before,
                    const std::string& next)
{
    // Has to precede the search: no table start fits these lines, so they would get the general
    // sentence at the end.
    if (continues_a_message(line))
        return "";
    // The soft-tip warning names the IL in its second line.
    if (before.rfind("WARNING: When calculating pile bottom", 0) == 0)
        return "";
    message_context c(v, line, next);
    // The lists are tried in this order: a reader's message names its file,
    // and "ERROR: The " (an overflow) comes last, after every longer start.
    struct table {
        const explainer* begin;
        const explainer* end;
    };
    for (const table& t : {table{std::begin(kSummaryMessages), std::end(kSummaryMessages)},
                           table{std::begin(kInputMessages), std::end(kInputMessages)},
                           table{std::begin(kTipMessages), std::end(kTipMessages)},
                           table{std::begin(kColumnMessages), std::end(kColumnMessages)},
                           table{std::begin(kPileMessages), std::end(kPileMessages)}})
        for (const explainer* e = t.begin; e != t.end; ++e)
            if (line.compare(0, std::char_traits<char>::length(e->start), e->start) == 0)
                return e->say(c);
    // No start matched. An empty string here would make an unknown message look like the
    // continuation of another.
    return "A message of the calculation not described here: the README's sections on the input "
           "files say what each value may be.";
}

}  // namespace

// Keeps one entry per message in the same order, empty ones included, because the JSON writer
// pairs the two lists by index.
std::vector<std::string> explain_messages(const run_view& v)
{
    std::vector<std::string> out;
    out.reserve(v.messages.size());
    // Takes the place of the missing neighbour of the first and the last line; as a named string
    // it lets both conditionals yield a reference without a copy.
    static const std::string kNone;
    // The index is unsigned, so i - 1 is formed only above 0, and i + 1 is compared with the size
    // because size - 1 would wrap round on an empty list.
    for (std::size_t i = 0; i < v.messages.size(); ++i)
        out.push_back(explain(v, v.messages[i], i > 0 ? v.messages[i - 1] : kNone,
                              i + 1 < v.messages.size() ? v.messages[i + 1] : kNone));
    return out;
}

}  // namespace report
