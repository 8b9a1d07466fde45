#ifndef KESTROLAN_IO_FIXED_ROW_H
#define KESTROLAN_IO_FIXED_ROW_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "io/fixed_field.h"
#include "io/fragment.h"
#include "io/fragment_list.h"

// A row of a table of numbers, one fixed field per cell (fixed_field.h), each
// cell a fragment of its own in the list. The side table appends some 3,000
// rows of 22 cells in a heavy run, and the row is its hot path: it is written
// in one pass, with one check of the room for the whole row, every cell at an
// offset known when compiled (every field that fits has its one length), and
// the 22 lengths recorded together.
//
// A column often shows the same value row after row (the soil's values
// within a layer, the thickness dz, the capacity of 0 above the tip): a value
// equal to the column's value in the row before, to the bit, has the same
// text, which is copied as one block instead of formatted again.
//
// A row with a value that does not fit its field (too wide, not finite) is
// written again cell by cell by the general formatter, which follows printf
// in every case; its bytes are the same either way.
template <class... Fields>
class fixed_row {
public:
    static constexpr std::size_t kCells = sizeof...(Fields);
    // The bytes of a row whose every value fits its field.
    static constexpr std::size_t kRowBytes = (Fields::kBytes + ...);

    void append(fragment_list& out, typename Fields::value_type... values)
    {
        char* at = out.room_for_run(kRowBytes + kFixedBlock);
        if (write_cells(at, std::index_sequence_for<Fields...>(), values...))
            out.end_run(kLengths, kStarts.data(), kCells);
        else
            (out.append(general<Fields>(), values), ...);
    }

private:
    template <class Field>
    class column {
    public:
        // The text of 0 to begin with: no flag is needed for "nothing kept".
        column()
        {
            const typename Field::value_type zero{};
            m_bits = fixed_field_detail::bits_of(zero);
            Field::write(zero, m_text);
        }

        bool write(typename Field::value_type value, char* out)
        {
            const std::uint64_t bits = fixed_field_detail::bits_of(value);
            if (bits == m_bits) {
                std::memcpy(out, m_text, kFixedBlock);
                return true;
            }
            if (Field::write(value, out) == 0)
                return false;
            m_bits = bits;
            std::memcpy(m_text, out, kFixedBlock);
            return true;
        }

    private:
        std::uint64_t m_bits = 0;    // the value before
        char m_text[kFixedBlock];    // its field, as one block
    };

    static constexpr unsigned char kLengths[] = {static_cast<unsigned char>(Fields::kBytes)...};
    static_assert(((Fields::kBytes < 255) && ...), "each length fits the list's byte");

    static constexpr std::size_t offset(std::size_t cell)
    {
        std::size_t sum = 0;
        for (std::size_t i = 0; i < cell; ++i)
            sum += kLengths[i];
        return sum;
    }
    template <std::size_t... I>
    static constexpr std::array<std::uint16_t, kCells + 1> starts(std::index_sequence<I...>)
    {
        return {static_cast<std::uint16_t>(offset(I))...};
    }
    static constexpr std::array<std::uint16_t, kCells + 1> kStarts =
        starts(std::make_index_sequence<kCells + 1>());
    static_assert(kRowBytes < 65536, "a row's offsets fit 16 bits");

    // In cell order: each field's block overlaps the start of the next, which
    // must come after it.
    template <std::size_t... I>
    bool write_cells(char* at, std::index_sequence<I...>, typename Fields::value_type... values)
    {
        bool fits = true;
        ((fits &= std::get<I>(m_columns).write(values, at + offset(I))), ...);
        return fits;
    }

    template <class Field>
    static const fragment_format& general()
    {
        static const fragment_format format(Field::format().c_str());
        return format;
    }

    std::tuple<column<Fields>...> m_columns;
};

#endif
