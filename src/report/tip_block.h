#ifndef KESTROLAN_REPORT_TIP_BLOCK_H
#define KESTROLAN_REPORT_TIP_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class tip_blocks;

// One block of the report's tip part: what one evaluation of the tip
// calculator wrote, seen in the blocks that hold it. Values are kept as the
// report prints them.
class tip_block {
public:
    tip_block(const tip_blocks& all, std::size_t i) : m_all(&all), m_i(i) {}
    // The value under a key (see tip_block.cpp for the keys); none when the
    // block does not give it.
    std::optional<std::string_view> find(std::string_view key) const;
    bool get_deep_note() const;
    // 12 or 13: the code's formula of a bored pile in sand; 0 otherwise.
    int get_formula() const;
    // The tip level the block was evaluated for, as the side table prints it;
    // empty when it is not known.
    std::string_view get_level() const;

private:
    const tip_blocks* m_all;
    std::size_t m_i;
};

// The blocks of the tip part of a report, their values in one store: a long
// pile evaluates its tip at hundreds of thousands of elements, whose blocks
// as text objects each would take more than the report.
class tip_blocks {
public:
    // The tip part of a report, KOI8-R bytes, read on: the part may come in
    // pieces, cut anywhere; finish() reads a last line without its line end.
    // in_full: the input asked for the tip blocks in full; otherwise each
    // block is only its depth line.
    void read(std::string_view tip_part, bool in_full);
    void finish(bool in_full);

    std::size_t size() const { return m_blocks.size(); }
    bool empty() const { return m_blocks.empty(); }
    tip_block operator[](std::size_t i) const { return tip_block(*this, i); }
    void set_level(std::size_t i, std::string_view level);

private:
    friend class tip_block;
    struct value {
        std::size_t from;
        std::uint16_t length;
        std::uint8_t key;
    };
    struct block {
        std::size_t first = 0;  // its first value
        std::uint32_t count = 0;
        std::size_t level_from = 0;
        std::uint16_t level_length = 0;
        std::uint8_t formula = 0;
        bool deep_note = false;
    };
    void read_line(const std::string& line, bool in_full);
    void read_labelled_line(const std::string& line);
    void add(std::uint8_t key, const std::string& text);
    std::size_t keep(std::string_view text);
    std::string_view kept(std::size_t from, std::size_t length) const
    {
        return std::string_view(m_texts).substr(from, length);
    }

    std::string m_partial;  // the start of a line that the next piece goes on with
    std::string m_texts;
    std::vector<value> m_values;
    std::vector<block> m_blocks;
};

// The label of a key for people, with its unit ("" for a pure number).
struct tip_key_words {
    const char* key;
    const char* words;
    const char* unit;
};
const std::vector<tip_key_words>& tip_keys();

}  // namespace report

#endif
