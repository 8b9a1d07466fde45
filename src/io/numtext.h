#ifndef KESTROLAN_IO_NUMTEXT_H
#define KESTROLAN_IO_NUMTEXT_H

#include <cstddef>
#include <string>

// Numbers written as text in the input files. A value is read the way atoi and
// atof read it: the longest leading part that forms a decimal number is taken
// and whatever follows is ignored ('0.45m' is 0.45, '2.7' as an integer is 2).
// On top of that, four kinds of value are refused, because reading them would
// put a wrong number into the calculation without a word:
// - a text with no leading number at all ('one', '-', '}'), which atoi and
//   atof would read as 0;
// - a leading number followed directly by a comma and a digit ('0,7'): a
//   decimal comma, which atof would silently cut down to its integer part;
// - a real that is not finite ('nan', 'inf', or digits beyond the range of a
//   double);
// - an integer outside the range of int (where atoi has no defined result).
enum class numtext_status {
    ok,
    not_a_number,
    decimal_comma,
    not_finite,
    out_of_range,
};

// The leading decimal integer of text, as atoi gives it. A refused text leaves
// value 0 (so a caller that takes a word as 0 may use it for not_a_number).
numtext_status numtext_int(const std::string& text, int& value);
// The leading decimal number of text, as atof gives it; value 0 when refused.
numtext_status numtext_real(const std::string& text, double& value);

// How many characters of text the leading number takes, as numtext_int and
// numtext_real read it (0 when there is none). Less than the text's length
// when text follows the number ('40cm', '2/3', '1.5D-2'): the rest is ignored.
std::size_t numtext_int_length(const std::string& text);
std::size_t numtext_real_length(const std::string& text);

// The end of a console message that tells what is wrong with a refused value,
// e.g. "has a decimal comma; write a decimal point". Empty for ok.
std::string numtext_problem(numtext_status status);

// A whole token as a decimal integer: an optional sign, digits and nothing
// else, within int. Stricter than numtext_int: a table cell must be the number
// and only the number ('12x' and a NUL inside the token are refused).
bool numtext_whole_int(const std::string& token, int& value);

// A byte as two upper-case hexadecimal digits ("1B").
std::string numtext_hex(unsigned char byte);

// A token as the messages show it: every control byte (below 0x20, and 0x7F)
// written as \xNN, so that a message never carries a NUL or a terminal
// control sequence to the console, and a UTF-8 byte-order mark, which shows
// as nothing, written as \xEF\xBB\xBF. Other bytes are left as they are.
std::string numtext_shown(const std::string& token);

#endif
