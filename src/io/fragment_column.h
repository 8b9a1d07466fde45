#ifndef KESTROLAN_IO_FRAGMENT_COLUMN_H
#define KESTROLAN_IO_FRAGMENT_COLUMN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "io/fragment.h"
#include "io/fragment_list.h"

// One column of a table of numbers in the report: its format, and the text of
// the value before. A column often shows the same value row after row (the
// soil's values within a layer, the thickness dz, the capacity of 0 above the
// tip); a value equal to the one before, to the bit, has the same text, which
// is copied instead of formatted again.
class fragment_column {
public:
    explicit fragment_column(const char* format) : m_format(format) {}

    void append(fragment_list& out, double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        append_value(out, value, bits);
    }
    void append(fragment_list& out, int value)
    {
        append_value(out, value, static_cast<std::uint32_t>(value));
    }

private:
    static constexpr std::size_t kKept = fragment_list::kShort;
    static_assert(kKept <= fragment_format::kFastRoom, "a kept text is read as a block");

    template <typename T>
    void append_value(fragment_list& out, T value, std::uint64_t bits)
    {
        if (m_length != 0 && bits == m_bits) {
            out.append_short(m_text, m_length);
            return;
        }
        out.append(m_format, value);
        // A text this short was written with room to spare after it, so a
        // block of kKept bytes can be taken from its start.
        const std::string_view text = out.last_bytes();
        m_bits = bits;
        m_length = text.size() <= kKept ? text.size() : 0;
        if (m_length != 0)
            std::memcpy(m_text, text.data(), kKept);
    }

    fragment_format m_format;
    std::uint64_t m_bits = 0;  // the value before
    std::size_t m_length = 0;  // 0: no text kept
    char m_text[kKept] = {};
};

#endif
