/*
 * Cuts a fragment list's joined bytes back into single fragments for tests, converting them from
 * KOI8-R where text is asked for.
 */
#include "support/fragment_reader.h"

#include "io/koi8r.h"

std::string_view fragment_list_reader::bytes(const fragment_list& list, std::size_t i)
{
    return std::string_view(list.m_data + list.offset(i), list.length(i));
}

std::string fragment_list_reader::text(const fragment_list& list, std::size_t i)
{
    return koi8r_to_program_text(bytes(list, i));
}

std::vector<std::string> fragment_list_reader::texts(const fragment_list& list)
{
    std::vector<std::string> out;
    out.reserve(list.size());
    // The start is summed along the way: lengths 3 and 5 put fragment 2 at byte 8.
    std::size_t at = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t n = list.length(i);
        out.push_back(koi8r_to_program_text(std::string_view(list.m_data + at, n)));
        at += n;
    }
    return out;
}
