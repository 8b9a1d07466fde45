#ifndef KESTROLAN_IO_FLOAT_CHARS_H
#define KESTROLAN_IO_FLOAT_CHARS_H

#include <charconv>

// The floating-point conversions of <charconv> that the program uses, in one
// place. Some standard libraries (the WebAssembly toolchain's libc++ among
// them) have only the integer overloads; built with
// KESTROLAN_FLOAT_CHARS_FALLBACK the program takes the C library's conversions
// instead, shaped to give exactly the same characters, the same end pointer
// and the same error as the standard ones.
namespace float_chars {

// std::to_chars(first, last, value, std::chars_format::fixed, precision).
std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision);
// std::to_chars(first, last, value): the shortest text that reads back as value.
std::to_chars_result to_chars_shortest(char* first, char* last, double value);
// std::from_chars(first, last, value, format), for fixed and general.
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format);

// The C library's versions, whichever the build takes (for the tests that
// hold them to the standard ones).
namespace by_c_library {
std::to_chars_result to_chars_fixed(char* first, char* last, double value, int precision);
std::to_chars_result to_chars_shortest(char* first, char* last, double value);
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format);
}  // namespace by_c_library

}  // namespace float_chars

#endif
