#ifndef KESTROLAN_SWEEP_INPUT_REWRITE_H
#define KESTROLAN_SWEEP_INPUT_REWRITE_H

#include <cstddef>
#include <string>

namespace sweep {

// The bytes of an input data file with some of its values replaced. The file
// is read as kestrolan reads it: tokens are runs of characters other than
// white space, a token that begins with '<' is a value token, and its value
// runs from the character after the '<' to the next '>' (looked for from the
// second character after the '<' on). Only the value bytes of the replaced
// values change; labels, line ends and all other values stay byte for byte.
class input_rewrite {
public:
    explicit input_rewrite(const std::string& bytes) : text(bytes) {}

    // The value with number n (counting value tokens from 1): 0 found, 1 not.
    int get_value(int n, std::string& value) const;
    // Replaces the value with number n by value: 0 done, 1 there is no such
    // value or the new value would not read back as one value (empty, or
    // holding white space, '<' or '>').
    int set_value(int n, const std::string& value);

    const std::string& get_text() const { return text; }

private:
    // Offset and length of the value with number n: 0 found, 1 not.
    int find_value(int n, std::size_t& at, std::size_t& length) const;

    std::string text;
};

// A level or length in metres as plain decimal text for the input file: at most
// six decimals (a micrometre), no trailing zeros, never "-0".
std::string level_text(double x);

}  // namespace sweep

#endif
