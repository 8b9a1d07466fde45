#ifndef KESTROLAN_TESTS_SUPPORT_FRAGMENT_READER_H
#define KESTROLAN_TESTS_SUPPORT_FRAGMENT_READER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/fragment_list.h"

// The fragments of a list one by one, for the tests of what each step
// appends: the report itself only ever reads the list's bytes whole.
class fragment_list_reader {
public:
    // Fragment i as the report holds it (KOI8-R).
    static std::string_view bytes(const fragment_list& list, std::size_t i);
    // Fragment i as the program's text (UTF-8; a raw byte such as the 0xB9
    // of the side table's caption comes back as it was appended).
    static std::string text(const fragment_list& list, std::size_t i);
    // Every fragment as the program's text, in order.
    static std::vector<std::string> texts(const fragment_list& list);
};

namespace testing_support {

inline std::string_view fragment_bytes(const fragment_list& list, std::size_t i)
{
    return fragment_list_reader::bytes(list, i);
}
inline std::string fragment_text(const fragment_list& list, std::size_t i)
{
    return fragment_list_reader::text(list, i);
}
inline std::vector<std::string> fragment_texts(const fragment_list& list)
{
    return fragment_list_reader::texts(list);
}

}  // namespace testing_support

#endif
