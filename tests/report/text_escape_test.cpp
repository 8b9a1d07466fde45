#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "report/json_reader.h"
#include "report/text_escape.h"

namespace {

using namespace report;

// A file name in the input data file may be any bytes: the outputs stay
// valid UTF-8, each stray byte one replacement character.
TEST(ReportTextEscape, BytesThatAreNoUtf8AreReplaced)
{
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"dan/geolvert.txt", "dan/geolvert.txt"},
        {"dan/\xD0\xB3\xD0\xB5\xD0\xBE.txt", "dan/гео.txt"},  // UTF-8 stays
        {"dan/\xE7\xC5\xCF.txt", "dan/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.txt"},  // KOI8-R
        {"a\xC0\xAF", "a\xEF\xBF\xBD\xEF\xBF\xBD"},      // an overlong '/'
        {"a\xED\xA0\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"end\xE2\x82", "end\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(valid_utf8(c.bytes), c.text) << c.bytes;
}

TEST(ReportTextEscape, JsonStringsReadBack)
{
    const std::string text = "a\"b\\c\nd\te\x01f\x7Fg";
    report_testing::json_value v;
    std::string message;
    ASSERT_TRUE(report_testing::read_json(json_string(text), v, message)) << message;
    EXPECT_EQ(v.text, text);
}

// A report cell goes out with its printed digits; what is no JSON number
// goes out as the shortest digits of its value, and those read back exactly.
TEST(ReportTextEscape, NumbersReadBackExactly)
{
    EXPECT_EQ(json_number("0.250", 0.25), "0.250");
    EXPECT_EQ(json_number("-0.000", 0.0), "-0.000");
    EXPECT_EQ(json_number("1287.16", 1287.16), "1287.16");
    EXPECT_EQ(json_number("+5", 5), "5");
    EXPECT_EQ(json_number("05", 5), "5");
    EXPECT_EQ(json_number(".5", 0.5), "0.5");
    EXPECT_EQ(json_number(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(json_number(1e-5), "1e-05");
    EXPECT_EQ(json_number(1.0 / 0.0), "null");
    for (double x : {0.35, 139.7, 1e-5, 123456789.125, -2.5e-300})
        EXPECT_EQ(std::strtod(json_number(x).c_str(), nullptr), x);
}

// A value of an input file goes out with twelve significant digits and no
// trailing zeros: what the engineer wrote, without the reader's last-bit noise.
TEST(ReportTextEscape, WrittenNumbersDropTheReadersNoise)
{
    EXPECT_EQ(written_number(18.900000000000002), "18.9");
    EXPECT_EQ(written_number(28.000000000000004), "28");
    EXPECT_EQ(written_number(0.1 + 0.2), "0.3");
    EXPECT_EQ(written_number(139.7), "139.7");
    EXPECT_EQ(written_number(123456.789012345), "123456.789012");
    EXPECT_EQ(written_number(-0.0), "0");
    EXPECT_EQ(written_number(-1.5), "-1.5");
    EXPECT_EQ(written_number(1e-5), "1e-05");
    EXPECT_EQ(written_number(1.0 / 0.0), "null");
}

TEST(ReportTextEscape, HtmlTextHoldsNoMarkup)
{
    EXPECT_EQ(html_text("<script>a & 'b' \"c\"</script>"),
              "&lt;script&gt;a &amp; &#39;b&#39; &quot;c&quot;&lt;/script&gt;");
    EXPECT_EQ(html_text("x\x01y"), "x\xEF\xBF\xBDy");
}

}  // namespace
