#include "tip/lob_r.h"
#include "tip/soft_tip_warning.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>

#include "files/open_error.h"
#include "io/fragment.h"

namespace {

// Tip depths of the table rows, m.
const double kDepths[10] = {3, 4, 5, 7, 10, 15, 20, 25, 30, 35};
// Liquidity index of the clay table columns.
const double kILColumns[7] = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

// Soil kind code of silty-clay soils; 0..6 are the sand columns.
const int kClay = 7;
// Dense sand under the tip takes 1.6 times the tabulated R.
const double kDenseSandFactor = 1.6;
// Upper limit of R under the tip of a driven pile, kPa.
const double kMaxR = 20000;

// Stands in the header for a value that is not known: the soil when no soil
// under the tip is found, a pile level that is not a number.
const char* const kUnknownValue = "      -\n";

const char* const kHeaderTitle =
    "*****************************************************************\n"
    "*Определение несущей способности грунтов основания под лбом сваи*\n"
    "*****************************************************************\n"
    "\n"
    "Вид сваи - забивная.\n"
    "Вид грунта: ";
const char* const kLabelNatural =
    "Глубина погружения нижнего конца сваи с учетом разницы между природной и "
    "спланированной отметками, м: ";
const char* const kLabelCut =
    "Срезка грунта более 3 м\n"
    "Глубина погружения нижнего конца сваи с учетом срезки более 3 м, м: ";
const char* const kLabelFill =
    "Подсыпка грунта более 3 м\n"
    "Глубина погружения нижнего конца сваи с учетом подсыпки более 3 м, м: ";
const char* const kDeepTipNote =
    "Глубина заложения нижнего конца сваи превышает 35 м. Расчет выходит\n"
    "за пределы, предусмотренные СНиП. Нормативные сопротивления грунтов основания\n"
    "для грунтов, расположенных на отметках, больших 35 м принимаются равными\n"
    "максимальным расчетным сопротивлениям предусмотренных СНиП (на глубине равной 35 м).\n";

// A pile level of the header; a level that is not a number is shown as unknown.
std::string level_fragment(double level)
{
    return std::isfinite(level) ? format_fragment("%7.3lf\n", level) : kUnknownValue;
}

}  // namespace

Lob_R::Lob_R(const misc_data& settings, const pile& pl, soil_records& soil, fragment_list& text,
             results& res, double& otm, std::ostream& diag, run_tables& tables)
    : m_settings(settings), m_pile(pl), m_soil(soil), m_text(text), m_results(res), m_diag(diag),
      m_tables(tables), otm_ostriya(otm)
{
    m_pile.get_area(area);  // a pile without a section was refused before the walk
    find_tip_soil();
    if (m_settings.get_printflag())
        append_header();
    set_glybina();
}

// The soil under the tip: the first layer whose bottom lies lower than the tip
// by more than 0.00001, so a tip standing on a layer's bottom (or a hair above
// it) rests on the layer below. What is wrong here is reported by Get_R.
void Lob_R::find_tip_soil()
{
    const data_geolvert* layer = m_soil.find_tip_layer(otm_ostriya);
    if (!layer) {
        tip_soil = soil_no_layer;
        return;
    }
    nazv_ige = layer->get_nazv_ige();
    const data_geolchar* soil = m_soil.find_geolchar(nazv_ige);
    if (!soil) {
        tip_soil = soil_no_record;
        return;
    }
    tip_soil = soil_found;
    vid_grynta = soil->get_vid_grynta();
    IL = soil->get_IL();
    plotn_peska = soil->get_plotn_peska();
}

void Lob_R::append_header()
{
    fragment_list& text = m_text;
    bool known = tip_soil == soil_found;
    text.push_back(kHeaderTitle);
    text.push_back(known ? format_fragment("%7d\n", vid_grynta) : kUnknownValue);
    text.push_back("Отметка природной поверхности грунта, м: ");
    text.push_back(level_fragment(m_pile.get_otm_prirodnaya()));
    // The pile's own tip level, whatever level this evaluation is made for.
    text.push_back("Отметка острия сваи, м: ");
    text.push_back(level_fragment(m_pile.get_otm_podoshvi_verh()));
    text.push_back("Отметка грунта у головы сваи, м: ");
    text.push_back(level_fragment(m_pile.get_otm_y_golovi_svai()));
    text.push_back("Показатель текучести: ");
    text.push_back(known ? format_fragment("%7.3lf\n", IL) : kUnknownValue);
    text.push_back("Плотность песка: ");
    text.push_back(known ? format_fragment("%7d\n", plotn_peska) : kUnknownValue);
    text.push_back("Площадь сечения сваи, м2: ");
    text.push_back(format_fragment("%7.3lf\n", area));
}

// Depth of the tip for Table 1. dh > 0 is a cut, dh < 0 a fill. Up to 3 m
// either way the depth counts from the natural ground; a cut of more than 3 m
// counts from 3 m above the planned ground at the pile head, a fill of 3 m or
// more from 3 m below it. The 0.00001 in the bounds makes a cut of exactly
// 3 m the first case and a fill of exactly 3 m the third.
void Lob_R::set_glybina()
{
    const double prir = m_pile.get_otm_prirodnaya();
    const double golova = m_pile.get_otm_y_golovi_svai();
    const double dh = prir - golova;

    const char* label = nullptr;
    double depth = 0;
    if ((-0.00001 < dh && dh < 3.00001) || (dh < 0.00001 && std::fabs(dh) < 2.99999) ||
        (-0.00001 < dh && dh < 0.00001)) {
        depth = prir - otm_ostriya;
        label = kLabelNatural;
    } else if (dh >= 2.99999) {
        depth = golova + 3 - otm_ostriya;
        label = kLabelCut;
    } else if (dh < 0.00001 && std::fabs(dh) >= 2.99999) {
        depth = golova - 3 - otm_ostriya;
        label = kLabelFill;
    }
    // No case holds only when a level is not a number; a tip level that is not
    // a number, or an infinite level, leaves a depth that is none either.
    glybina = 0;
    if (!label || !std::isfinite(depth)) {
        m_diag << "ERROR in lob_r constructor" << std::endl;
        return;
    }
    glybina = depth;
    glybina_known = true;
    fragment_list& text = m_text;
    if (m_settings.get_printflag())
        text.push_back(label);
    text.push_back(format_fragment("%7.3lf\n", glybina));
    text.push_back("\n");
}

int Lob_R::Get_R()
{
    r_computed = false;
    try {
        check_glybina_known();
        check_column();
        check_tip_soil();
        check_IL_bears();
        R = 0;
        check_soil_kind();
        check_IL_range();
        check_length_verbose();

        table1 t{};
        load_table(t);
        check_length();

        int lo = 0;
        int hi = 0;
        double d_lo = 0;
        double d_hi = 0;
        choose_depth_bracket(lo, hi, d_lo, d_hi);
        if (vid_grynta == kClay)
            R = interpolate_clay(t, lo, hi, d_lo, d_hi);
        else
            R = interpolate_sand(t, lo, hi, d_lo, d_hi);
    } catch (exError&) {
        return 1;
    } catch (ex_continue&) {
        return 2;
    }
    apply_dense_sand();
    apply_cap();
    m_results.set_r(R);
    r_computed = true;
    return 0;
}

// A pile level that is not a number leaves no depth; the constructor has said
// so, and no table row can serve such a tip.
void Lob_R::check_glybina_known() const
{
    if (!glybina_known) {
        m_diag << "ERROR: The depth of the pile tip cannot be computed: a pile level is not a number."
               << std::endl;
        throw exError();
    }
}

void Lob_R::check_column() const
{
    const std::vector<data_geolvert>& column = std::as_const(m_soil).getr_vec_geolvert();
    if (column.empty() || column.back().get_otm_podoshvi_ige() > otm_ostriya) {
        m_diag << "ERROR: Pile bottom is lower than geology depth.\n";
        throw exError();
    }
}

void Lob_R::check_tip_soil() const
{
    if (tip_soil == soil_no_layer) {
        // The tip stands on the bottom of the column: nothing is known of the soil under it.
        m_diag << "ERROR: There is no soil layer under the pile tip at level " << otm_ostriya
               << "; the geological column must reach below the tip." << std::endl;
        throw exError();
    }
    if (tip_soil == soil_no_record) {
        m_diag << "ERROR: IGE " << nazv_ige
               << " of the layer under the pile tip has no record in the soil characteristics."
               << std::endl;
        throw exError();
    }
}

// A soil softer than IL 0.6 carries nothing under the tip (0.59999 keeps IL 0.6
// itself on this side of the bound).
void Lob_R::check_IL_bears() const
{
    if (IL > 0.59999) {
        m_diag << kSoftTipWarning << std::endl;
        throw ex_continue();
    }
}

// Columns 2 and 6 of the sand table carry no sand kind.
void Lob_R::check_soil_kind() const
{
    if (vid_grynta < 0 || vid_grynta > kClay || vid_grynta == 2 || vid_grynta == 6) {
        m_diag << "ERROR: There are no such soil type." << std::endl;
        throw exError();
    }
}

// Written as "not at least 0" so that an IL that is not a number fails too.
void Lob_R::check_IL_range() const
{
    if (!(IL >= 0)) {
        m_diag << "IL > 0.6 or lower than 0.0!" << std::endl;
        throw exError();
    }
}

// The table starts at 3 m; with the report on, a tip up to 3.00001 m deep is refused.
void Lob_R::check_length_verbose() const
{
    if (m_settings.get_printflag() && !(glybina > 3.00001)) {
        m_diag << "Pile length must be higher than 3 meters!" << std::endl;
        throw exError();
    }
}

void Lob_R::require_open(code_table which) const
{
    if (!m_tables.can_open(which)) {
        m_diag << "Can't open file " << code_tables::path(which) << std::endl;
        write_open_reason(m_diag, m_tables.open_error(which));
        throw exError();
    }
}

// Both files must be there whatever the soil; only the soil's one is read.
// Every tip level of a pile's point needs the same table: the run's tables
// read it once, for the first level that needs it (a failed read ends the
// walk).
void Lob_R::load_table(table1& t)
{
    const code_table which = vid_grynta == kClay ? code_table::tabl1svg : code_table::tabl1svp;
    require_open(code_table::tabl1svp);
    require_open(code_table::tabl1svg);
    append_deep_tip_note();
    const table_reading& table = m_tables.take(which, m_diag);
    if (table.failed)
        throw exError();
    for (size_t i = 0; i < table.values.size(); ++i)
        t[i / kColumns][i % kColumns] = static_cast<int>(table.values[i]);
}

// Deeper than 35 m the code gives no values; its 35 m values are taken.
void Lob_R::append_deep_tip_note()
{
    if (glybina > 35 && m_settings.get_printflag())
        m_text.push_back(kDeepTipNote);
}

// Also refuses a tip at or above the ground the depth counts from (no row serves it).
void Lob_R::check_length() const
{
    if (glybina <= 3) {
        m_diag << "ERROR: Pile is lower than 3 meters!" << std::endl;
        throw exError();
    }
}

// Rows around the depth: each bracket excludes its lower depth and includes its
// upper one. Deeper than 35 m both rows are the 35 m row.
void Lob_R::choose_depth_bracket(int& lo, int& hi, double& d_lo, double& d_hi) const
{
    lo = kRows - 1;
    hi = kRows - 1;
    d_lo = kDepths[kRows - 2];
    d_hi = kDepths[kRows - 1];
    for (int i = 1; i < kRows; ++i) {
        if (glybina > kDepths[i - 1] && glybina <= kDepths[i]) {
            lo = i - 1;
            hi = i;
            d_lo = kDepths[i - 1];
            d_hi = kDepths[i];
            return;
        }
    }
}

double Lob_R::interpolate_sand(const table1& t, int lo, int hi, double d_lo, double d_hi) const
{
    const double v_lo = t[lo][vid_grynta];
    const double v_hi = t[hi][vid_grynta];
    return v_lo + (v_hi - v_lo) * (glybina - d_lo) / (d_hi - d_lo);
}

// First over the liquidity index within each of the two rows, then over depth.
// Each IL bracket excludes its lower bound (but 0 belongs to the first) and
// includes its upper one; IL above 0.59999 never gets here.
double Lob_R::interpolate_clay(const table1& t, int lo, int hi, double d_lo, double d_hi) const
{
    int a = kColumns - 2;
    for (int c = 1; c < kColumns; ++c) {
        if (IL <= kILColumns[c]) {
            a = c - 1;
            break;
        }
    }
    const int b = a + 1;
    const double t_a = kILColumns[a];
    const double t_b = kILColumns[b];
    const double lo_a = t[lo][a];
    const double lo_b = t[lo][b];
    const double hi_a = t[hi][a];
    const double hi_b = t[hi][b];
    const double v_lo = lo_a - (lo_a - lo_b) * (IL - t_a) / (t_b - t_a);
    const double v_hi = hi_a - (hi_a - hi_b) * (IL - t_a) / (t_b - t_a);
    return v_lo + (v_hi - v_lo) * (glybina - d_lo) / (d_hi - d_lo);
}

void Lob_R::apply_dense_sand()
{
    if (plotn_peska == 1 && vid_grynta >= 0 && vid_grynta <= 6)
        R *= kDenseSandFactor;
}

void Lob_R::apply_cap()
{
    if (R > kMaxR)
        R = kMaxR;
}

int Lob_R::Get_R_A(double& ra)
{
    if (!r_computed) {
        m_diag << "ERROR: The resistance under the pile tip has not been computed." << std::endl;
        ra = 0;
        return 1;
    }
    ra = R * area;
    m_results.set_ra(ra);
    if (m_settings.get_printflag()) {
        fragment_list& text = m_text;
        text.push_back("Величина расчетного сопротивления основания под нижним концом сваи, кПа: ");
        text.push_back(format_fragment("%10.3lf\n", R));
        text.push_back("Несущая способность основания под нижним концом сваи, кН: ");
        text.push_back(format_fragment("%10.3lf\n\n\n", ra));
    }
    return 0;
}
