#ifndef KESTROLAN_REPORT_TIP_BLOCK_H
#define KESTROLAN_REPORT_TIP_BLOCK_H

#include <string>
#include <utility>
#include <vector>

namespace report {

// One block of the report's tip part: what one evaluation of the tip
// calculator wrote. Values are kept as the report prints them.
class tip_block {
public:
    // The value under a key (see tip_block.cpp for the keys), or nullptr.
    const std::string* find(const std::string& key) const;
    void add(const std::string& key, const std::string& text);

    bool get_deep_note() const { return deep_note; }
    void set_deep_note() { deep_note = true; }
    // 12 or 13: the code's formula of a bored pile in sand; 0 otherwise.
    int get_formula() const { return formula; }
    void set_formula(int f) { formula = f; }

    // The tip level the block was evaluated for, as the side table prints it;
    // empty when it is not known.
    const std::string& get_level() const { return level; }
    void set_level(const std::string& l) { level = l; }

private:
    std::vector<std::pair<std::string, std::string>> values;
    bool deep_note = false;
    int formula = 0;
    std::string level;
};

// The tip part of a report (UTF-8 text) as blocks. in_full: the input asked
// for the tip blocks in full; otherwise each block is only its depth line.
std::vector<tip_block> read_tip_blocks(const std::string& tip_part, bool in_full);

// The label of a key for people, with its unit ("" for a pure number).
struct tip_key_words {
    const char* key;
    const char* words;
    const char* unit;
};
const std::vector<tip_key_words>& tip_keys();

}  // namespace report

#endif
