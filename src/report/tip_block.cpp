/*
 * Reads the tip part of a report into blocks of keyed values, one block for each evaluation. Text
 * arrives through read in pieces of any size, and finish must follow the last piece to take in a
 * line left open. Each complete line goes to read_line, which opens a block or adds to the last
 * one. The values of all blocks share one list and their characters one string; a block knows just
 * its first value and their count, and tip_block looks values up through these.
 */
#include "report/tip_block.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/float_chars.h"
#include "io/koi8r.h"

namespace report {

namespace {

// The label of a line of the tip block (up to its colon) and the key its
// value goes under. Labels are matched from their start; the first match
// wins, so the longer of two labels with a common start stands first.
// The keys of the values, indexed by the labels below.
const char* const kKeys[] = {
    "soil_case", "soil_kind", "natural_level", "tip_level", "head_level", "IL", "dense_sand",
    "area", "diameter", "depth", "phi", "phi_min", "phi_max", "gamma", "ratio", "ratio_min",
    "ratio_max", "alpha1", "alpha2", "alpha3", "alpha4", "gamma_mean", "depth_min", "depth_max",
    "IL_min", "IL_max", "R", "RA",
};
// The order must match kKeys entry for entry, since find uses the stored number as an index into
// that array. A new key has to go in at the same place in both.
enum key_number : std::uint8_t {
    k_soil_case, k_soil_kind, k_natural_level, k_tip_level, k_head_level, k_IL, k_dense_sand,
    k_area, k_diameter, k_depth, k_phi, k_phi_min, k_phi_max, k_gamma, k_ratio, k_ratio_min,
    k_ratio_max, k_alpha1, k_alpha2, k_alpha3, k_alpha4, k_gamma_mean, k_depth_min, k_depth_max,
    k_IL_min, k_IL_max, k_R, k_RA,
};

struct label_key {
    const char* label;
    key_number key;
};

// Lines are compared untrimmed, so the tab that starts some labels is part of the match. Several
// wordings lead to k_R, because the resistance is worded differently from case to case.
const label_key kLabels[] = {
    {"Вид грунта под нижним концом сваи", k_soil_case},
    {"Вид грунта", k_soil_kind},
    {"Отметка природной поверхности грунта", k_natural_level},
    {"Отметка острия сваи", k_tip_level},
    {"Отметка грунта у головы сваи", k_head_level},
    {"Показатель текучести", k_IL},
    {"Плотность песка", k_dense_sand},
    {"Площадь сечения сваи", k_area},
    {"Диаметр сваи", k_diameter},
    {"Глубина погружения нижнего конца сваи", k_depth},
    {"Угол внутреннего трения под пятой сваи", k_phi},
    {"\tУгол минимальный", k_phi_min},
    {"\tУгол максимальный", k_phi_max},
    {"Удельный вес грунта под лбом сваи", k_gamma},
    {"Отношение глубины погружения сваи к диаметру", k_ratio},
    {"\tМинимальная величина отношения", k_ratio_min},
    {"\tМаксимальная величина отношения", k_ratio_max},
    {"Коэффициент альфа1", k_alpha1},
    {"Коэффициент альфа2", k_alpha2},
    {"Коэффициент альфа3", k_alpha3},
    {"Коэффициент альфа4", k_alpha4},
    {"Осредненное значение удельного веса грунта", k_gamma_mean},
    {"\tМинимум (глубина", k_depth_min},
    {"\tМаксимум (глубина", k_depth_max},
    {"\tМинимум (показатель текучести", k_IL_min},
    {"\tМаксимум (показатель текучести", k_IL_max},
    {"Величина расчетного сопротивления основания под нижним концом сваи", k_R},
    {"при песчаном грунте под лбом сваи (ф-ла (12)", k_R},
    {"при песчаном грунте под лбом сваи (ф-ла (13)", k_R},
    {"при пылевато-глинистом грунте под лбом сваи", k_R},
    {"Несущая способность основания под нижним концом сваи", k_RA},
};

const char* const kTitle = "*Определение несущей способности грунтов основания под лбом сваи*";
const char* const kDeepNote = "Глубина заложения нижнего конца сваи превышает 35 м";

bool starts_with(const std::string& s, const char* prefix)
{
    // A string shorter than the prefix compares unequal, so it needs no test of its own.
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

std::string trim(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t");
    if (from == std::string::npos)
        return "";
    return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

bool is_number(const std::string& text)
{
    if (text.empty())
        return false;
    double x = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    std::from_chars_result r = float_chars::from_chars(first, last, x, std::chars_format::fixed);
    // The number must fill the whole text: 12 followed by a unit is refused because the end is not
    // reached. Exponents are not accepted in the fixed format.
    return r.ec == std::errc() && r.ptr == last && std::isfinite(x);
}

}  // namespace

// A labelled line: its value goes under the label's key.
void tip_blocks::read_labelled_line(const std::string& line)
{
    // Needs an open block, which read_line makes sure of.
    block& b = m_blocks.back();
    if (starts_with(line, kDeepNote)) {
        b.deep_note = true;
        return;
    }
    // The value is what follows the last colon and blank, so a colon earlier in the line does no
    // harm. A line whose remainder is not a number adds nothing.
    std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos)
        return;
    std::string value = trim(line.substr(colon + 2));
    if (!is_number(value))
        return;
    for (const label_key& l : kLabels) {
        if (!starts_with(line, l.label))
            continue;
        add(l.key, value);
        // Both sand formulas store their result under the same key, so the formula number is kept
        // apart: 12 if the line names it, else 13.
        if (starts_with(line, "при песчаном"))
            b.formula = line.find("(12)") != std::string::npos ? 12 : 13;
        return;
    }
}

std::size_t tip_blocks::keep(std::string_view text)
{
    // Returns an offset and not a pointer, because a later append may move the characters.
    const std::size_t from = m_texts.size();
    m_texts.append(text);
    return from;
}

void tip_blocks::add(std::uint8_t key, const std::string& text)
{
    // A value is one number of a line: far shorter than the length field holds.
    const std::size_t length = std::min<std::size_t>(text.size(), UINT16_MAX);
    // A block's values must lie side by side in m_values, so a value can be added to the last
    // block only.
    m_values.push_back({keep(std::string_view(text).substr(0, length)),
                        static_cast<std::uint16_t>(length), key});
    ++m_blocks.back().count;
}

void tip_blocks::set_level(std::size_t i, std::string_view level)
{
    // Works for any block, not just the last: the level goes into the shared text alone and leaves
    // the list of values and its order untouched.
    const std::size_t length = std::min<std::size_t>(level.size(), UINT16_MAX);
    // The level may be a value of this store, which the keeping may move.
    const std::string text(level.substr(0, length));
    m_blocks[i].level_from = keep(text);
    m_blocks[i].level_length = static_cast<std::uint16_t>(length);
}

void tip_blocks::read_line(const std::string& koi8r_line, bool in_full)
{
    const std::string line = koi8r_to_utf8(koi8r_line);
    if (!in_full) {
        // Each evaluation wrote only its depth, one number to a line.
        std::string value = trim(line);
        if (is_number(value)) {
            // The block must be opened before add, which counts the value in the last block. Here
            // each line that is a number makes a block of its own with a single depth; other lines
            // are passed over.
            m_blocks.push_back({m_values.size()});
            add(k_depth, value);
        }
        return;
    }
    // The title must match the whole line. Lines before the first title belong to no block and are
    // dropped.
    if (line == kTitle)
        m_blocks.push_back({m_values.size()});
    else if (!m_blocks.empty())
        read_labelled_line(line);
}

void tip_blocks::read(std::string_view tip_part, bool in_full)
{
    // Line by line, each converted to UTF-8 on its own: the part may be far
    // larger than any copy of it should be.
    for (std::size_t from = 0; from < tip_part.size();) {
        std::size_t end = tip_part.find('\n', from);
        if (end == std::string_view::npos) {
            // A piece may end in the middle of a line. The rest waits in m_partial, and the next
            // call appends to it before the line is read, so a split KOI8-R line is converted
            // whole.
            m_partial.append(tip_part.substr(from));
            return;
        }
        m_partial.append(tip_part.substr(from, end - from));
        read_line(m_partial, in_full);
        m_partial.clear();
        from = end + 1;
    }
}

void tip_blocks::finish(bool in_full)
{
    // io/text_lines cuts a last line without its line end as a line.
    if (!m_partial.empty())
        read_line(m_partial, in_full);
    m_partial.clear();
}

std::optional<std::string_view> tip_block::find(std::string_view key) const
{
    const tip_blocks::block& b = m_all->m_blocks[m_i];
    // The scan goes in the order of reading, so if a block holds a key twice, the first value is
    // returned. A key that was not read gives nullopt.
    for (std::size_t i = b.first; i < b.first + b.count; ++i) {
        const tip_blocks::value& v = m_all->m_values[i];
        if (key == kKeys[v.key])
            return m_all->kept(v.from, v.length);
    }
    return std::nullopt;
}

bool tip_block::get_deep_note() const
{
    return m_all->m_blocks[m_i].deep_note;
}

int tip_block::get_formula() const
{
    return m_all->m_blocks[m_i].formula;
}

std::string_view tip_block::get_level() const
{
    const tip_blocks::block& b = m_all->m_blocks[m_i];
    return m_all->kept(b.level_from, b.level_length);
}

const std::vector<tip_key_words>& tip_keys()
{
    // Built once, on the first call. The names match kKeys except for level, which no label yields
    // and which get_level supplies. The natural, tip and head levels can be found by key but are
    // not listed here.
    static const std::vector<tip_key_words> keys = {
        {"level", "Tip level evaluated", "m"},
        {"depth", "Depth of the tip for the table", "m"},
        {"soil_kind", "Soil kind under the tip", ""},
        {"soil_case", "Soil case (2, 3 sand by formula (12), (13); 4 silty clay)", ""},
        {"IL", "Liquidity index IL", ""},
        {"dense_sand", "Dense sand (1 yes)", ""},
        {"area", "Section area A", "m²"},
        {"diameter", "Diameter d", "m"},
        {"phi", "Angle of internal friction φ", "°"},
        {"phi_min", "φ bracket, lower", "°"},
        {"phi_max", "φ bracket, upper", "°"},
        {"gamma", "Unit weight under the tip γ1", "kN/m³"},
        {"ratio", "Depth to diameter h/d", ""},
        {"ratio_min", "h/d bracket, lower", ""},
        {"ratio_max", "h/d bracket, upper", ""},
        {"alpha1", "α1", ""},
        {"alpha2", "α2", ""},
        {"alpha3", "α3", ""},
        {"alpha4", "α4", ""},
        {"gamma_mean", "Mean unit weight above the tip γ", "kN/m³"},
        {"depth_min", "Depth bracket, lower", "m"},
        {"depth_max", "Depth bracket, upper", "m"},
        {"IL_min", "IL bracket, lower", ""},
        {"IL_max", "IL bracket, upper", ""},
        {"R", "Design resistance under the tip R", "kPa"},
        {"RA", "Bearing resistance under the tip R·A", "kN"},
    };
    return keys;
}

}  // namespace report
