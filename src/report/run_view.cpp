#include "report/run_view.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "files/open_error.h"
#include "files/vectors.h"
#include "io/koi8r.h"
#include "io/text_lines.h"
#include "report/side_columns.h"

namespace report {

namespace {

double printed(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", x);
    return std::atof(buf);
}

// Whether the evaluation of the tip at this element wrote a block. The side
// calculation evaluates the tip for every element from the upper tip level
// down whose soil under the tip (the layer below the element's bottom) has an
// IL of at most 0.6 + 0.00001; a driven pile's calculator then always writes
// its block, a bored pile's writes none when that IL is above 0.59999.
bool wrote_tip_block(const run_view& v, const side_row& row)
{
    double upper = printed(v.used_pile.get_otm_podoshvi_verh());
    double level = row.value(col_bottom - 1);
    if (level > upper)
        return false;
    const soil_records& soils = v.soils();
    const data_geolvert* layer = soils.find_tip_layer(level);
    const data_geolchar* soil = layer ? soils.find_geolchar(layer->get_nazv_ige()) : nullptr;
    if (soil && soil->get_IL() > 0.6 + 0.00001)
        return false;
    int kind = v.input_pile.get_vid_svai();
    if (kind == 1)
        return true;
    return kind >= 2 && kind <= 4 && (!soil || soil->get_IL() <= 0.59999);
}

// The depth of every tip is measured from one level, so a level and depth
// that belong together add up to the same figure for every block (within the
// report's three decimals).
bool consistent(const tip_blocks& tips)
{
    bool first = true;
    double sum = 0;
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const tip_block b = tips[i];
        const std::optional<std::string_view> depth = b.find("depth");
        if (b.get_level().empty() || !depth)
            continue;
        double s = std::atof(std::string(b.get_level()).c_str()) +
                   std::atof(std::string(*depth).c_str());
        if (first)
            sum = s;
        else if (std::fabs(s - sum) > 0.0015)
            return false;
        first = false;
    }
    return true;
}

// Each tip block gets the level it was evaluated for. A bored pile's block
// prints it. A driven pile's block prints the pile's upper tip level instead,
// and no block prints it when the blocks are not in full: the level is then
// that of the element the block belongs to, the blocks following in order the
// elements that wrote one. Where that does not add up, no level is given
// rather than a wrong one.
void place_tip_blocks(run_view& v)
{
    std::size_t next = 0;
    for (std::size_t i = 0; i < v.elements.size(); ++i) {
        if (next >= v.tips.size())
            break;
        const side_row row = v.elements[i];
        if (wrote_tip_block(v, row))
            v.tips.set_level(next++, row.text(col_bottom - 1));
    }
    int kind = v.input_pile.get_vid_svai();
    for (std::size_t i = 0; i < v.tips.size(); ++i) {
        const std::optional<std::string_view> own = v.tips[i].find("tip_level");
        if (kind >= 2 && kind <= 4 && own)
            v.tips.set_level(i, *own);
    }
    if (!consistent(v.tips))
        for (std::size_t i = 0; i < v.tips.size(); ++i)
            v.tips.set_level(i, "");
}

void read_messages(run_view& v, const std::string& console)
{
    for (const std::string& line : lines_of(koi8r_to_utf8(console)))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            v.messages.push_back(line);
}

}  // namespace

const soil_records& run_view::soils() const
{
    static const soil_records none;
    return soil_source ? *soil_source : none;
}

namespace {

// The report holds the words (in either part: no text runs across the two).
bool report_says(const report_text& report, const char* utf8)
{
    const std::string words = koi8r(utf8);
    return report.tip.bytes().find(words) != std::string_view::npos ||
           report.side.bytes().find(words) != std::string_view::npos;
}

}  // namespace

std::string run_view::planning_words() const
{
    std::string d_words;
    double d = input_pile.get_otm_prirodnaya() - input_pile.get_otm_y_golovi_svai();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(d));
    if (d > 0)
        d_words = "a cut of " + std::string(buf) + " m";
    else if (d < 0)
        d_words = "a fill of " + std::string(buf) + " m";
    else
        d_words = "no cut or fill";
    if (report_says(report, "Подсыпка или срезка меньше 3 метров."))
        return d_words + ", under 3 m: depths are measured from the natural ground level";
    if (report_says(report, "Срезка грунта более 3 м."))
        return d_words + ", 3 m or more: depths are measured from 3 m above the ground at the "
                         "pile head";
    if (report_says(report, "Подсыпка грунта более 3 м."))
        return d_words + ", 3 m or more: no side friction in the top 3 m of the fill";
    return "";
}

run_view make_run_view(const workdir_input& input, int read_status,
                       const calculation_outcome& outcome, report_text&& text)
{
    return make_run_view(input, read_status, outcome, std::move(text), tip_blocks());
}

run_view make_run_view(const workdir_input& input, int read_status,
                       const calculation_outcome& outcome, report_text&& text, tip_blocks&& tips)
{
    run_view v;
    v.input_read = read_status == 0;
    if (!v.input_read) {
        read_messages(v, input.get_console());
        return v;
    }
    v.geology_read = !input.geology_failed();
    v.ok = outcome.is_ok();
    v.misc = input.get_misc();
    v.input_pile = input.get_pile();
    input_value_texts(v.input_texts, &v.input_texts_error);
    v.used_pile = outcome.pl;
    if (v.geology_read)
        v.soil_source = &input.get_soil();
    v.report = std::move(text);
    v.report.tip_sink = nullptr;
    v.elements.read(v.report.side.bytes());
    const bool in_full = v.misc.get_printflag() != 0;
    v.tips = std::move(tips);
    v.tips.read(v.report.tip.bytes(), in_full);
    v.tips.finish(in_full);
    place_tip_blocks(v);
    read_messages(v, outcome.console);
    return v;
}

std::string unread_texts_message(const run_view& v)
{
    if (!open_error_tells_more(v.input_texts_error))
        return "";
    return "cannot read dan/inpdata.txt again for its values as written, so none is flagged" +
           open_reason_suffix(v.input_texts_error);
}

std::string soil_kind_words(int vid_grynta)
{
    switch (vid_grynta) {
    case 0: return "gravelly sand";
    case 1: return "coarse sand";
    case 3: return "medium sand";
    case 4: return "fine sand";
    case 5: return "silty sand";
    case 7: return "silty-clay soil";
    default: return "soil kind " + std::to_string(vid_grynta) + " (no such kind)";
    }
}

std::string pile_type_words(int vid_svai)
{
    switch (vid_svai) {
    case 1: return "driven pile";
    case 2: return "bored pile (type 2, formula (12) over sand)";
    case 3: return "bored pile (type 3, formula (13) over sand)";
    case 4: return "bored pile (type 4, formula (12) over sand)";
    default: return "pile type " + std::to_string(vid_svai) + " (no such type)";
    }
}

bool is_summary_line(const std::string& line)
{
    return line.compare(0, 46, "Calculating complete successfully. Results in ") == 0 ||
           line.compare(0, 48, "Pile bearing resistance by SNiP 2.02.03-85, kN: ") == 0 ||
           line.compare(0, 38, "Pile bearing resistance by Kylon, kN: ") == 0;
}

}  // namespace report
