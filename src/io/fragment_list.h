#ifndef KESTROLAN_IO_FRAGMENT_LIST_H
#define KESTROLAN_IO_FRAGMENT_LIST_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/fragment.h"

// An ordered list of report fragments: each a fixed text of the program or one
// number formatted by a printf-style format, written out in order with nothing
// between them. The fragments are kept as the bytes the report holds (KOI8-R,
// converted as they are appended) in one buffer, with the length of each;
// a heavy run appends some 70,000 numbers, which as a text object each would
// cost more memory and time than the whole calculation.
//
// The report reads the fragments as one run of bytes (bytes()); the tests
// read them one by one (fragment_list_reader, a friend).
class fragment_list {
public:
    fragment_list() = default;
    fragment_list(std::initializer_list<std::string> texts);
    fragment_list(const fragment_list& other);
    fragment_list(fragment_list&& other) noexcept;
    fragment_list& operator=(const fragment_list& other);
    fragment_list& operator=(fragment_list&& other) noexcept;
    fragment_list& operator=(std::initializer_list<std::string> texts);
    ~fragment_list();

    // A fixed text, in UTF-8.
    void push_back(const std::string& utf8);
    // One number, formatted straight into the list.
    void append(const fragment_format& format, double value);
    void append(const fragment_format& format, int value);
    // A fragment already in the report's bytes (the text of an earlier one).
    void append_bytes(std::string_view koi8r);
    // Several short fragments written straight into the buffer (a row of a
    // table): room_for_run gives the place for up to n bytes at the end, and
    // end_run then takes the fragments written there, `count` of them, each
    // below kLong bytes, one after the other from that place: fragment i
    // begins starts[i] bytes after it, with lengths[i] bytes, and
    // starts[count] is the length of the whole run.
    char* room_for_run(std::size_t n)
    {
        if (m_capacity - m_size < n)
            room(n);
        return m_data + m_size;
    }
    void end_run(const unsigned char* lengths, const std::uint16_t* starts, std::size_t count);

    std::size_t size() const { return m_lengths.size(); }
    bool empty() const { return m_lengths.empty(); }
    void clear();
    // Room for this many more fragments holding this many more bytes.
    void reserve(std::size_t fragments, std::size_t bytes);

    // All fragments as the report holds them, one after the other.
    std::string_view bytes() const { return std::string_view(m_data, m_size); }

private:
    friend class fragment_list_reader;

    // A length byte of kLong stands for a fragment of kLong bytes or more,
    // whose length is kept in m_long_lengths. Every kStride-th fragment's
    // offset is kept, so that fragment i is found without summing all before.
    static constexpr unsigned char kLong = 255;
    static constexpr std::size_t kStride = 16;

    std::size_t length(std::size_t i) const
    {
        return m_lengths[i] != kLong ? m_lengths[i] : long_length(i);
    }
    std::size_t long_length(std::size_t i) const;
    std::size_t offset(std::size_t i) const;
    char* room(std::size_t n);
    void end_fragment(std::size_t n);
    void end_fragment_kept(std::size_t n);
    template <typename T>
    void append_number(const fragment_format& format, T value);
    void swap(fragment_list& other) noexcept;

    // The bytes. A plain buffer grown by realloc: a large one grows in place
    // (the pages are remapped, not copied), so the peak memory of a run stays
    // at the size of its report instead of twice that while it is copied.
    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::vector<unsigned char> m_lengths;
    std::vector<std::pair<std::size_t, std::size_t>> m_long_lengths;  // index, length
    std::vector<std::size_t> m_offsets;  // offset of fragment k * kStride
};

// The path of every number of the side table, kept where the compiler sees it.
template <typename T>
inline void fragment_list::append_number(const fragment_format& format, T value)
{
    if (m_capacity - m_size < fragment_format::kFastRoom)
        room(fragment_format::kFastRoom);
    const std::size_t free = m_capacity - m_size;
    const std::size_t n = format.write(value, m_data + m_size, free);
    if (n > free)
        format.write(value, room(n), n);
    end_fragment(n);
}

inline void fragment_list::append(const fragment_format& format, double value)
{
    append_number(format, value);
}

inline void fragment_list::append(const fragment_format& format, int value)
{
    append_number(format, value);
}

inline void fragment_list::append_bytes(std::string_view koi8r)
{
    char* at = room(koi8r.size());
    if (!koi8r.empty())
        std::memcpy(at, koi8r.data(), koi8r.size());
    end_fragment(koi8r.size());
}

// The n bytes just written at the end of the buffer are the next fragment.
inline void fragment_list::end_fragment(std::size_t n)
{
    if (n < kLong && m_lengths.size() % kStride != 0) {
        m_lengths.push_back(static_cast<unsigned char>(n));
        m_size += n;
        return;
    }
    end_fragment_kept(n);
}

inline void fragment_list::end_run(const unsigned char* lengths, const std::uint16_t* starts,
                                   std::size_t count)
{
    const std::size_t first = m_lengths.size();
    m_lengths.insert(m_lengths.end(), lengths, lengths + count);
    // The offsets kept for the fragments of the run whose index is a multiple
    // of kStride.
    for (std::size_t i = (kStride - first % kStride) % kStride; i < count; i += kStride)
        m_offsets.push_back(m_size + starts[i]);
    m_size += starts[count];
}

#endif
