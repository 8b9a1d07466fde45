#include "report/tip_block.h"

#include <charconv>
#include <cmath>

#include "io/float_chars.h"
#include "io/text_lines.h"

namespace report {

namespace {

// The label of a line of the tip block (up to its colon) and the key its
// value goes under. Labels are matched from their start; the first match
// wins, so the longer of two labels with a common start stands first.
struct label_key {
    const char* label;
    const char* key;
};

const label_key kLabels[] = {
    {"Вид грунта под нижним концом сваи", "soil_case"},
    {"Вид грунта", "soil_kind"},
    {"Отметка природной поверхности грунта", "natural_level"},
    {"Отметка острия сваи", "tip_level"},
    {"Отметка грунта у головы сваи", "head_level"},
    {"Показатель текучести", "IL"},
    {"Плотность песка", "dense_sand"},
    {"Площадь сечения сваи", "area"},
    {"Диаметр сваи", "diameter"},
    {"Глубина погружения нижнего конца сваи", "depth"},
    {"Угол внутреннего трения под пятой сваи", "phi"},
    {"\tУгол минимальный", "phi_min"},
    {"\tУгол максимальный", "phi_max"},
    {"Удельный вес грунта под лбом сваи", "gamma"},
    {"Отношение глубины погружения сваи к диаметру", "ratio"},
    {"\tМинимальная величина отношения", "ratio_min"},
    {"\tМаксимальная величина отношения", "ratio_max"},
    {"Коэффициент альфа1", "alpha1"},
    {"Коэффициент альфа2", "alpha2"},
    {"Коэффициент альфа3", "alpha3"},
    {"Коэффициент альфа4", "alpha4"},
    {"Осредненное значение удельного веса грунта", "gamma_mean"},
    {"\tМинимум (глубина", "depth_min"},
    {"\tМаксимум (глубина", "depth_max"},
    {"\tМинимум (показатель текучести", "IL_min"},
    {"\tМаксимум (показатель текучести", "IL_max"},
    {"Величина расчетного сопротивления основания под нижним концом сваи", "R"},
    {"при песчаном грунте под лбом сваи (ф-ла (12)", "R"},
    {"при песчаном грунте под лбом сваи (ф-ла (13)", "R"},
    {"при пылевато-глинистом грунте под лбом сваи", "R"},
    {"Несущая способность основания под нижним концом сваи", "RA"},
};

const char* const kTitle = "*Определение несущей способности грунтов основания под лбом сваи*";
const char* const kDeepNote = "Глубина заложения нижнего конца сваи превышает 35 м";

bool starts_with(const std::string& s, const char* prefix)
{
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
    return r.ec == std::errc() && r.ptr == last && std::isfinite(x);
}

// A labelled line: its value goes under the label's key.
void read_line(const std::string& line, tip_block& block)
{
    if (starts_with(line, kDeepNote)) {
        block.set_deep_note();
        return;
    }
    std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos)
        return;
    std::string value = trim(line.substr(colon + 2));
    if (!is_number(value))
        return;
    for (const label_key& l : kLabels) {
        if (!starts_with(line, l.label))
            continue;
        block.add(l.key, value);
        if (starts_with(line, "при песчаном"))
            block.set_formula(line.find("(12)") != std::string::npos ? 12 : 13);
        return;
    }
}

}  // namespace

const std::string* tip_block::find(const std::string& key) const
{
    for (const auto& v : values)
        if (v.first == key)
            return &v.second;
    return nullptr;
}

void tip_block::add(const std::string& key, const std::string& text)
{
    values.emplace_back(key, text);
}

std::vector<tip_block> read_tip_blocks(const std::string& tip_part, bool in_full)
{
    std::vector<tip_block> blocks;
    for (const std::string& line : lines_of(tip_part)) {
        if (!in_full) {
            // Each evaluation wrote only its depth, one number to a line.
            std::string value = trim(line);
            if (is_number(value)) {
                blocks.emplace_back();
                blocks.back().add("depth", value);
            }
            continue;
        }
        if (line == kTitle)
            blocks.emplace_back();
        else if (!blocks.empty())
            read_line(line, blocks.back());
    }
    return blocks;
}

const std::vector<tip_key_words>& tip_keys()
{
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
