/*
 * Checks how read_input takes seventeen values, written as <value> among free words, from
 * dan/inpdata.txt and stores them in the pile and run records. Most inputs start from one list of
 * good values: good_values supplies it, with_value replaces one entry and input_text renders the
 * file text. One table holds unusual but accepted tokens, another the refused texts with their
 * exact messages. Single tests cover file names, the longest tokens, a file that can't be read,
 * and the input file staying as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/run_records.h"
#include "files/vectors.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

using Records = io_testing::RunRecords;

// The position is the meaning: entry i is value i + 1 of the file, in the order the reader
// expects. The numbers from value 6 to value 16 all differ, as do the four file names, so a value
// stored in a neighbour's field shows up in the field checks. Each value passes the reader's
// checks, so a case that changes one entry fails for that entry alone.
std::vector<std::string> good_values()
{
    return {"1",   "dan/geolch1.txt", "dan/geolch2.txt", "dan/geolvert.txt", "dan/report.txt",
            "0.35", "0.3",  "0",     "0.5",   "140.0", "139.7", "150.0", "149.5",
            "1.1",  "1.2",  "1.4",   "1"};
}

// An input data file with a label before each value, one value a line.
std::string input_text(const std::vector<std::string>& values)
{
    // The words of this heading, like the labels below, don't begin with '<', so the reader passes
    // over them. The sixth value comes out as "value_6 <0.35>".
    std::string text = "Input data of a test pile\n";
    for (size_t i = 0; i < values.size(); ++i)
        text += "value_" + std::to_string(i + 1) + " <" + values[i] + ">\n";
    return text;
}

// n counts from 1, as the reader's messages do, and must lie between 1 and 17 because it is used
// as an index without a check. with_value(16, "1,4") changes v[15], which is gamma_k.
std::vector<std::string> with_value(int n, const std::string& value)
{
    std::vector<std::string> v = good_values();
    v[n - 1] = value;
    return v;
}

// The doubles are compared exactly. This works because the reader has to turn the text 139.7 into
// the same double as the literal in the test, with no arithmetic in between.
TEST(InputData, StoresTheSeventeenValuesInTheirFields)
{
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", input_text(good_values()));
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_input(), 0);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(r.pl->get_vid_svai(), 1);
    EXPECT_EQ(r.md->getr_filename_geolchar1(), "dan/geolch1.txt");
    EXPECT_EQ(r.md->getr_filename_geolchar2(), "dan/geolch2.txt");
    EXPECT_EQ(r.md->getr_filename_geolvert(), "dan/geolvert.txt");
    EXPECT_EQ(r.md->getr_filename_report(), "dan/report.txt");
    EXPECT_EQ(r.pl->get_razmer1(), 0.35);
    EXPECT_EQ(r.pl->get_razmer2(), 0.3);
    EXPECT_EQ(r.pl->get_diameter(), 0.0);
    EXPECT_EQ(r.md->get_dz(), 0.5);
    EXPECT_EQ(r.pl->get_otm_podoshvi_verh(), 140.0);
    EXPECT_EQ(r.pl->get_otm_podoshvi_niz(), 139.7);
    EXPECT_EQ(r.pl->get_otm_prirodnaya(), 150.0);
    EXPECT_EQ(r.pl->get_otm_y_golovi_svai(), 149.5);
    EXPECT_EQ(r.md->get_gamma_c(), 1.1);
    EXPECT_EQ(r.md->get_gamma_cr(), 1.2);
    EXPECT_EQ(r.md->get_gamma_k(), 1.4);
    EXPECT_EQ(r.md->get_printflag(), 1);
}

// The token rules, seen through one field of a file that is otherwise good.
struct TokenCase {
    const char* name;
    // The whole file text, since these cases vary the spacing and the words between values, which
    // input_text would fix.
    std::string text;
    double razmer1;  // value 6
    int vid_svai;    // value 1
    int printflag;   // value 17
};

// Gives GoogleTest the case's name to print in place of the raw bytes of the struct.
void PrintTo(const TokenCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class InputTokens : public ::testing::TestWithParam<TokenCase> {};

// Looking at values 1, 6 and 17 covers an integer at either end and a double between them. A token
// wrongly taken or skipped would shift the later values into other fields.
TEST_P(InputTokens, ValuesAreTakenFromTheirTokens)
{
    const TokenCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", c.text);
    Records r;
    CaptureStdout out;
    // Standard output is captured, so the reader's message would be lost on a failure unless it is
    // added here.
    ASSERT_EQ(r.read_input(), 0) << out.text();
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(r.pl->get_razmer1(), c.razmer1);
    EXPECT_EQ(r.pl->get_vid_svai(), c.vid_svai);
    EXPECT_EQ(r.md->get_printflag(), c.printflag);
}

// Values 7 to 16 of a file whose other values a case writes itself.
const std::string kRest = " <0.3> <0> <0.5> <1> <2> <3> <4> <1> <1> <1.4>";

// Each text has five values, then value 6, then the ten of kRest, then value 17. In "x<5> <2>" the
// first token doesn't begin with '<', so value 1 is 2. Integers stop at the first character that
// can't continue them: <2.7> gives 2 and <1e3> gives 1, while the double <7.5e-1> gives 0.75. A
// comma counts as a decimal comma only before a digit, so <2,x> is 2 and <5,> is 5. Text after the
// closing '>' is dropped, which is why "<0.5>nan,5" is accepted.
INSTANTIATE_TEST_SUITE_P(Table, InputTokens, ::testing::Values(
    TokenCase{"words_around_a_value", std::string("type <1> of pile <a> <b> <c> <d> size <0.45>m") +
              kRest + " <1>", 0.45, 1, 1},
    TokenCase{"inner_angle_is_no_value", std::string("x<5> <2> <a> <b> <c> <d> <0.45>") + kRest +
              " <0>", 0.45, 2, 0},
    TokenCase{"all_on_one_line_and_tabs", std::string("<3>\t<a>\t<b>\t<c>\t<d>\t<7.5e-1>") + kRest +
              "\t<1>", 0.75, 3, 1},
    TokenCase{"crlf_and_form_feed", std::string("<4>\r\n<a>\f<b>\v<c>\r<d>\r\n<1e-1>") + kRest +
              "\r\n<1>\r\n", 0.1, 4, 1},
    TokenCase{"leading_numbers_only", std::string("<2.7> <a> <b> <c> <d> <0.45m>") + kRest +
              " <1e3>", 0.45, 2, 1},
    TokenCase{"comma_not_before_a_digit", std::string("<2,x> <a> <b> <c> <d> <2,x>") + kRest +
              " <5,>", 2.0, 2, 5},
    TokenCase{"after_the_closing_angle_ignored", std::string("<1>1,5 <a> <b> <c> <d> <0.5>nan,5") +
              kRest + " <1>,7", 0.5, 1, 1},
    // Values after the seventeenth are not read as numbers at all.
    TokenCase{"eighteenth_value_ignored", std::string("<1> <a> <b> <c> <d> <0.4>") + kRest +
              " <1> <1,5> <nan> <99999999999> <one> <da\x01>", 0.4, 1, 1}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// The decimal comma rule is for numbers only. The report name has a comma between letters and
// digits and another between two digits, the form that would be refused in a numeric value, and
// both must come back unchanged.
TEST(InputData, TextValuesKeepTheirCommasAndPoints)
{
    ScopedWorkDir dir;
    std::vector<std::string> v = good_values();
    v[3] = "dan/col,1.txt";
    v[4] = "dan/report,2,5.txt";
    write_file("dan/inpdata.txt", input_text(v));
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_input(), 0);
    EXPECT_EQ(r.md->getr_filename_geolvert(), "dan/col,1.txt");
    EXPECT_EQ(r.md->getr_filename_report(), "dan/report,2,5.txt");
}

// Only control bytes are refused in a file name: letters of any alphabet
// (bytes from 0x80 up) and punctuation are kept as written.
TEST(InputData, FileNamesKeepNonAsciiLettersAndPunctuation)
{
    ScopedWorkDir dir;
    std::vector<std::string> v = good_values();
    // The name must come back byte for byte. Its letters are stored as bytes above 0x7F, so a test
    // for control bytes done on a signed char would wrongly see them as below 0x20.
    v[1] = "dan/грунты.txt";
    v[4] = "dan/~report#1!.txt";
    write_file("dan/inpdata.txt", input_text(v));
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_input(), 0) << out.text();
    EXPECT_EQ(r.md->getr_filename_geolchar1(), "dan/грунты.txt");
    EXPECT_EQ(r.md->getr_filename_report(), "dan/~report#1!.txt");
}

// 256 characters is the limit for a label as well as for a value with its angle brackets, and the
// text has one of each. The refusal table holds the same two tokens one character longer.
TEST(InputData, LongestTokensOfTheFormatAreRead)
{
    ScopedWorkDir dir;
    std::vector<std::string> v = good_values();
    v[4] = std::string(254, 'r');  // '<' + 254 + '>' = 256 characters
    std::string text = std::string(256, 'L') + "\n" + input_text(v);
    write_file("dan/inpdata.txt", text);
    Records r;
    CaptureStdout out;
    ASSERT_EQ(r.read_input(), 0) << out.text();
    // Compared in full, so a name cut short by a buffer would fail here.
    EXPECT_EQ(r.md->getr_filename_report(), std::string(254, 'r'));
}

// Has the same name as a struct in the layer tests; the unnamed namespace keeps the two apart when
// both are linked into one program.
struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << "'" << c.name << "'";
}

class InputRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The message is the whole output, so a second complaint about the same file would fail the case:
// the read has to end at the first error. What the records hold after a refusal is not checked.
TEST_P(InputRefusals, BadInputEndsTheReadWithItsMessage)
{
    const RefusalCase& c = GetParam();
    ScopedWorkDir dir;
    write_file("dan/inpdata.txt", c.text);
    Records r;
    CaptureStdout out;
    EXPECT_EQ(r.read_input(), 1);
    EXPECT_EQ(out.text(), c.message);
}

// Printed for a token with no closing '>', with nothing between its brackets, or over 256
// characters. It gives no value number and is compared byte for byte, so it must stay equal to
// what the reader prints.
const std::string kMalformed = "ERROR: in file dan\\inptdata.txt\n";
// Starts the messages that go on to give a count or to name a value by number and field.
const std::string kIn = "ERROR: in file dan/inpdata.txt: ";

// A malformed token wins over a wrong count: "<1>" and "<x" give kMalformed, not "only 1 of the
// 17". The scan also runs past value 17, so a trailing "<>" is refused although other extra values
// are ignored. Text that isn't a number is reported as such before any range rule, so gamma_k
// 'one' is not called too small. 1e999 overflows a double and counts as not finite; -2147483649 is
// one below the smallest 32-bit integer. Names with a NUL are built with an explicit length, 14
// and 17, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(Table, InputRefusals, ::testing::Values(
    RefusalCase{"empty_marker", input_text(with_value(8, "")), kMalformed},
    RefusalCase{"no_closing_angle", "<1> <dan/a.txt\n" + input_text(good_values()), kMalformed},
    RefusalCase{"angle_only_first", "<1>\n<x\n", kMalformed},
    RefusalCase{"malformed_after_seventeen", input_text(good_values()) + "<>\n", kMalformed},
    RefusalCase{"label_of_257", std::string(257, 'L') + "\n" + input_text(good_values()), kMalformed},
    RefusalCase{"value_token_of_257", input_text(with_value(5, std::string(255, 'r'))), kMalformed},
    RefusalCase{"token_of_1000", "<1>" + std::string(997, '9'), kMalformed},
    RefusalCase{"empty_file", "", kIn + "only 0 of the 17 values found.\n"},
    RefusalCase{"no_value_tokens", "just words\nx<1> y<2>\n", kIn + "only 0 of the 17 values found.\n"},
    RefusalCase{"sixteen_values", input_text({"1", "a", "b", "c", "d", "0.3", "0.3", "0", "0.5", "1",
                "0", "2", "2", "1", "1", "1.4"}), kIn + "only 16 of the 17 values found.\n"},
    RefusalCase{"comma_gamma_k", input_text(with_value(16, "1,4")),
                kIn + "value 16 (gamma_k) '1,4' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"comma_razmer1", input_text(with_value(6, "0,35")),
                kIn + "value 6 (razmer1) '0,35' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"comma_level", input_text(with_value(11, "-10,3")),
                kIn + "value 11 (otm_podoshvi_niz) '-10,3' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"comma_gamma_cr", input_text(with_value(15, "1,0")),
                kIn + "value 15 (gamma_cr) '1,0' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"comma_vid_svai", input_text(with_value(1, "1,0")),
                kIn + "value 1 (vid_svai) '1,0' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"comma_printflag", input_text(with_value(17, "1,0")),
                kIn + "value 17 (printflag) '1,0' has a decimal comma; write a decimal point.\n"},
    RefusalCase{"nan_level", input_text(with_value(10, "nan")),
                kIn + "value 10 (otm_podoshvi_verh) 'nan' is not a finite number.\n"},
    RefusalCase{"inf_ground", input_text(with_value(12, "-inf")),
                kIn + "value 12 (otm_prirodnaya) '-inf' is not a finite number.\n"},
    RefusalCase{"overflow_dz", input_text(with_value(9, "1e999")),
                kIn + "value 9 (dz) '1e999' is not a finite number.\n"},
    RefusalCase{"nan_gamma_k", input_text(with_value(16, "NaN")),
                kIn + "value 16 (gamma_k) 'NaN' is not a finite number.\n"},
    RefusalCase{"int_range_vid_svai", input_text(with_value(1, "3000000000")),
                kIn + "value 1 (vid_svai) '3000000000' is outside the range of an integer.\n"},
    RefusalCase{"int_range_printflag", input_text(with_value(17, "-2147483649")),
                kIn + "value 17 (printflag) '-2147483649' is outside the range of an integer.\n"},
    RefusalCase{"gamma_k_zero", input_text(with_value(16, "0")),
                kIn + "value 16 (gamma_k) '0' must be greater than 0.\n"},
    RefusalCase{"gamma_k_words", input_text(with_value(16, "one")),
                kIn + "value 16 (gamma_k) 'one' is not a number.\n"},
    RefusalCase{"gamma_c_zero", input_text(with_value(14, "0")),
                kIn + "value 14 (gamma_c) '0' must be greater than 0.\n"},
    RefusalCase{"gamma_cr_negative", input_text(with_value(15, "-1")),
                kIn + "value 15 (gamma_cr) '-1' must not be negative.\n"},
    RefusalCase{"gamma_k_negative", input_text(with_value(16, "-1.4")),
                kIn + "value 16 (gamma_k) '-1.4' must be greater than 0.\n"},
    // A word where a number stands would read as 0.
    RefusalCase{"word_vid_svai", input_text(with_value(1, "driven")),
                kIn + "value 1 (vid_svai) 'driven' is not a number.\n"},
    RefusalCase{"minus_razmer1", input_text(with_value(6, "-")),
                kIn + "value 6 (razmer1) '-' is not a number.\n"},
    RefusalCase{"brace_dz", input_text(with_value(9, "}")),
                kIn + "value 9 (dz) '}' is not a number.\n"},
    RefusalCase{"word_level", input_text(with_value(13, "abc")),
                kIn + "value 13 (otm_y_golovi_svai) 'abc' is not a number.\n"},
    RefusalCase{"point_only_gamma_c", input_text(with_value(14, ".")),
                kIn + "value 14 (gamma_c) '.' is not a number.\n"},
    RefusalCase{"word_printflag", input_text(with_value(17, "yes")),
                kIn + "value 17 (printflag) 'yes' is not a number.\n"},
    // The character after '<' belongs to the value, even a '>'.
    RefusalCase{"angle_as_first_value_character", input_text(with_value(17, ">1")),
                kIn + "value 17 (printflag) '>1' is not a number.\n"},
    // A control byte is shown as \xNN, never sent to the console as it is.
    RefusalCase{"escape_sequence_as_a_level", input_text(with_value(10, "\x1b[2J")),
                kIn + "value 10 (otm_podoshvi_verh) '\\x1B[2J' is not a number.\n"},
    // A control byte in a file name: a NUL cut the name short, so another file
    // was opened or created than the one the messages named.
    RefusalCase{"nul_in_report_name", input_text(with_value(5, std::string("da\0/report.txt", 14))),
                kIn + "value 5 (filename_report) 'da\\x00/report.txt' holds the control byte 0x00; "
                      "a file name must be printable text.\n"},
    RefusalCase{"nul_at_end_of_column_name",
                input_text(with_value(4, std::string("dan/geolvert.txt\0", 17))),
                kIn + "value 4 (filename_geolvert) 'dan/geolvert.txt\\x00' holds the control byte "
                      "0x00; a file name must be printable text.\n"},
    RefusalCase{"control_byte_in_unused_name", input_text(with_value(2, "dan/g\x01.txt")),
                kIn + "value 2 (filename_geolchar1) 'dan/g\\x01.txt' holds the control byte 0x01; "
                      "a file name must be printable text.\n"},
    RefusalCase{"unit_separator_in_second_name", input_text(with_value(3, "dan/g\x1f")),
                kIn + "value 3 (filename_geolchar2) 'dan/g\\x1F' holds the control byte 0x1F; "
                      "a file name must be printable text.\n"},
    RefusalCase{"delete_byte_in_report_name", input_text(with_value(5, "dan/r\x7f.txt")),
                kIn + "value 5 (filename_report) 'dan/r\\x7F.txt' holds the control byte 0x7F; "
                      "a file name must be printable text.\n"},
    // The first of two control bytes is named.
    RefusalCase{"two_control_bytes", input_text(with_value(5, "\x02r\x03")),
                kIn + "value 5 (filename_report) '\\x02r\\x03' holds the control byte 0x02; "
                      "a file name must be printable text.\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The inner blocks end the capture, the records and the work directory of the first half before
// the second half makes its own.
TEST(InputData, MissingFileOrDirectory)
{
    const std::string message = "File dan/inpdata.txt not found or directory not created.\n";
    {
        ScopedWorkDir dir;  // no dan at all
        Records r;
        CaptureStdout out;
        EXPECT_EQ(r.read_input(), 1);
        EXPECT_EQ(out.text(), message);
    }
    {
        // On Linux a directory can often be opened for reading and fails only at the first read,
        // so checking the open alone may not be enough. The message has to be the same as for a
        // missing file.
        ScopedWorkDir dir;  // a directory where the file should be
        std::filesystem::create_directories("dan/inpdata.txt");
        Records r;
        CaptureStdout out;
        EXPECT_EQ(r.read_input(), 1);
        EXPECT_EQ(out.text(), message);
    }
}

// Uses a text that is refused for its decimal comma, the case where a reader might be tempted to
// rewrite "1,4" as "1.4". The return value is ignored because the refusal table already checks it.
TEST(InputData, FileIsNotChanged)
{
    ScopedWorkDir dir;
    const std::string text = input_text(with_value(16, "1,4"));
    write_file("dan/inpdata.txt", text);
    Records r;
    CaptureStdout out;
    r.read_input();
    EXPECT_EQ(read_file("dan/inpdata.txt"), text);
}

}  // namespace
