/*
 * Keeps fragments back to back in one realloc-grown buffer and finds each again from its recorded
 * length. An append takes space from room, writes there, then closes the fragment, which records
 * the length and advances m_size; until then the bytes do not count. Because room may move the
 * buffer, earlier pointers and views into it do not outlast it. Assignment from a list or from
 * texts builds the new contents first and swaps them in, so a failed allocation leaves the old
 * ones intact.
 */
#include "io/fragment_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "io/koi8r.h"

fragment_list::fragment_list(std::initializer_list<std::string> texts)
{
    for (const std::string& t : texts)
        push_back(t);
}

fragment_list::fragment_list(const fragment_list& other)
    : m_lengths(other.m_lengths), m_long_lengths(other.m_long_lengths), m_offsets(other.m_offsets)
{
    if (other.m_size != 0) {
        std::memcpy(room(other.m_size), other.m_data, other.m_size);
        m_size = other.m_size;
    }
}

fragment_list::fragment_list(fragment_list&& other) noexcept
{
    swap(other);
}

fragment_list& fragment_list::operator=(const fragment_list& other)
{
    if (this != &other) {
        fragment_list copy(other);
        swap(copy);
    }
    return *this;
}

fragment_list& fragment_list::operator=(fragment_list&& other) noexcept
{
    swap(other);
    return *this;
}

fragment_list& fragment_list::operator=(std::initializer_list<std::string> texts)
{
    fragment_list list(texts);
    swap(list);
    return *this;
}

fragment_list::~fragment_list()
{
    std::free(m_data);
}

void fragment_list::swap(fragment_list& other) noexcept
{
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
    m_lengths.swap(other.m_lengths);
    m_long_lengths.swap(other.m_long_lengths);
    m_offsets.swap(other.m_offsets);
}

void fragment_list::clear()
{
    m_size = 0;
    m_lengths.clear();
    m_long_lengths.clear();
    m_offsets.clear();
}

void fragment_list::reserve(std::size_t fragments, std::size_t bytes)
{
    m_lengths.reserve(m_lengths.size() + fragments);
    m_offsets.reserve(m_offsets.size() + fragments / kStride + 1);
    room(bytes);
}

// Room for n more bytes at the end of the buffer.
char* fragment_list::room(std::size_t n)
{
    // Subtracting cannot wrap, since m_size never exceeds m_capacity.
    if (m_capacity - m_size < n) {
        std::size_t want = std::max({m_size + n, m_capacity + m_capacity / 2, std::size_t(4096)});
        void* p = std::realloc(m_data, want);
        // A failed realloc leaves the old block valid and still owned by m_data.
        if (p == nullptr)
            throw std::bad_alloc();
        m_data = static_cast<char*>(p);
        m_capacity = want;
    }
    return m_data + m_size;
}

// A fragment whose offset is kept, or whose length needs more than a byte.
void fragment_list::end_fragment_kept(std::size_t n)
{
    // Must run before m_size grows, while it is still this fragment's start.
    if (m_lengths.size() % kStride == 0)
        m_offsets.push_back(m_size);
    if (n >= kLong) {
        m_long_lengths.emplace_back(m_lengths.size(), n);
        m_lengths.push_back(kLong);
    } else {
        m_lengths.push_back(static_cast<unsigned char>(n));
    }
    m_size += n;
}

void fragment_list::push_back(const std::string& utf8)
{
    end_fragment(koi8r_into(utf8, room(utf8.size())));
}

std::size_t fragment_list::long_length(std::size_t i) const
{
    // Indexes are appended in ascending order, so a binary search works; pairing i with 0 lands on
    // its entry whatever the length.
    auto at = std::lower_bound(m_long_lengths.begin(), m_long_lengths.end(),
                               std::make_pair(i, std::size_t(0)));
    return at->second;
}

std::size_t fragment_list::offset(std::size_t i) const
{
    // For i = 37, first is 32: start from m_offsets[2] and add the lengths of fragments 32 to 36.
    std::size_t first = i - i % kStride;
    std::size_t off = m_offsets[i / kStride];
    for (std::size_t j = first; j < i; ++j)
        off += length(j);
    return off;
}
