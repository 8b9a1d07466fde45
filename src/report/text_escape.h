#ifndef KESTROLAN_REPORT_TEXT_ESCAPE_H
#define KESTROLAN_REPORT_TEXT_ESCAPE_H

#include <string>

namespace report {

// Texts from the input files (file names, the readers' quotes of what they
// refused) are bytes of any kind; the outputs are UTF-8. A valid UTF-8
// sequence stays, every other byte becomes U+FFFD.
std::string valid_utf8(const std::string& bytes);

// A JSON string literal of the text, quotes included.
std::string json_string(const std::string& text);
// A JSON number that reads back as the double (the shortest such digits).
std::string json_number(double x);
// The number as a report cell printed it, when that is a valid JSON number
// (it then reads back exactly as printed); otherwise the shortest digits of value.
std::string json_number(const std::string& printed, double value);

// The text for HTML content or an attribute value.
std::string html_text(const std::string& text);

}  // namespace report

#endif
