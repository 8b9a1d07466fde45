#ifndef KESTROLAN_REPORT_TEXT_ESCAPE_H
#define KESTROLAN_REPORT_TEXT_ESCAPE_H

#include <string>

#include "io/json_text.h"

namespace report {

// The text machinery's UTF-8 cleaning and JSON strings (io/json_text.h).
using ::json_string;
using ::valid_utf8;

// A JSON number that reads back as the double (the shortest such digits).
std::string json_number(double x);
// A value read from an input file as the engineer wrote it: 12 significant
// digits, trailing zeros dropped. The readers' conversions leave an ulp or two
// of noise in a decimal such as 18.9 (and the rounding to five digits on
// reading adds its own); twelve digits keep every digit a survey gives and
// none of that noise. "null" when not finite.
std::string written_number(double x);
// The number as a report cell printed it, when that is a valid JSON number
// (it then reads back exactly as printed); otherwise the shortest digits of value.
std::string json_number(const std::string& printed, double value);

// The text for HTML content or an attribute value.
std::string html_text(const std::string& text);

}  // namespace report

#endif
