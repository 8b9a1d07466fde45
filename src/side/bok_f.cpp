#include "side/bok_f.h"

#include <cmath>
#include <ostream>
#include <memory>
#include <vector>
#include <utility>

#include "io/fragment.h"
#include "io/fragment_list.h"
#include "io/koi8r.h"
#include "io/okryglenie.h"
#include "side/side_rounding.h"
#include "side/side_table_header.h"
#include "side/walk_step.h"
#include "tip/lob_r.h"
#include "tip/lob_r_byr.h"

using namespace side_rounding;

namespace {
// The shortest pile the code's tables cover, from the ground at the head to
// the upper tip level, m.
const double kMinLength = 3.0;
// The elementary layer: thicker than the first, not thicker than the second, m.
const double kMinDz = 0.01;
const double kMaxDz = 2.0;
// Deepest tip the code's tables reach below the ground at the head, with the
// tolerance taken off, m.
const double kMaxDepth = 34.99999;
// A soil softer than this under the tip takes no load (IL 0.6 and the tolerance).
const double kMaxTipIL = 0.6 + kTol;
// A row of the side table: its cells, and its bytes when every value fits
// its field.
const size_t kRowCells = 22;
const size_t kRowBytes = 8 * 5 + 11 * 7 + 8 * 3 + 11 * 7;

// Every layer and every tip element of the walk looks its records up: for as
// long as the walk lasts they are found through an index (a column of a
// million layers would otherwise be scanned for each element). An index that
// stands already (a calculation in memory, on records indexed once read) is
// the same and is kept.
class records_indexed {
public:
    explicit records_indexed(soil_records& soil) : m_soil(soil), m_own(!soil.is_indexed())
    {
        if (m_own)
            m_soil.index_records();
    }
    ~records_indexed()
    {
        if (m_own)
            m_soil.drop_index();
    }
    records_indexed(const records_indexed&) = delete;
    records_indexed& operator=(const records_indexed&) = delete;

private:
    soil_records& m_soil;
    const bool m_own;
};

const char* const kDistanceLabel =
    "Расстояние от пяты сваи до отметки, от которой определяются глубины заложения i-х слоев, м: ";
}

Bok_f::exError::exError(std::ostream& diag)
{
    diag << "ERROR (EXCEPTION)";
}

Bok_f::Bok_f(const misc_data& settings, pile& pl, soil_records& soil, report_text& text,
             walk_series& series, results& res, int& result, std::ostream& diag,
             run_tables& tables)
    : m_settings(settings), m_pile(pl), m_soil(soil), m_text(text), m_series(series),
      m_results(res), m_diag(diag), m_tables(tables), m_result(result)
{
    try {
        double perimeter = 0;
        if (m_pile.get_perimeter(perimeter) != 0 || !std::isfinite(perimeter) ||
            perimeter < kTol) {
            if (m_settings.get_verbose())
                m_diag << "ERROR: In perimeter value! (Bok_f constructor)." << std::endl;
            throw exError(m_diag);
        }
        append_parameters(perimeter);
        if (set_planning() != 0)
            throw exError(m_diag);
        m_result = 0;
    } catch (exError&) {
        m_result = 1;
    }
}

void Bok_f::append_parameters(double perimeter)
{
    const std::string stars(79, '*');
    fragment_list& out = m_text.side;
    out.push_back(stars + "\n" +
                  "*Определение несущей способности грунтов основания по боковой поверхности сваи*\n" +
                  stars + "\n" +
                  "\n"
                  "Параметры расчета:\n"
                  "Отметка природной поверхности грунта, м: ");
    out.push_back(format_fragment("%7.3lf", m_pile.get_otm_prirodnaya()));
    out.push_back("\nВерхняя отметка острия сваи, м: ");
    out.push_back(format_fragment("%7.3lf", m_pile.get_otm_podoshvi_verh()));
    out.push_back("\nНижняя отметка острия сваи, м: ");
    out.push_back(format_fragment("%7.3lf", m_pile.get_otm_podoshvi_niz()));
    out.push_back("\nОтметка грунта у головы сваи, м: ");
    out.push_back(format_fragment("%7.3lf", m_pile.get_otm_y_golovi_svai()));
    out.push_back("\n Величина элементарного слоя dz, м: ");
    out.push_back(format_fragment("%7.3lf", m_settings.get_dz()));
    out.push_back("\nПериметр сваи, м: ");
    out.push_back(format_fragment("%7.3lf\n", perimeter));
}

int Bok_f::set_planning()
{
    const pile& p = m_pile;
    if (!std::isfinite(p.get_otm_prirodnaya()) || !std::isfinite(p.get_otm_y_golovi_svai()) ||
        !std::isfinite(p.get_otm_podoshvi_verh()) || !std::isfinite(p.get_otm_podoshvi_niz())) {
        m_diag << "ERROR: A pile level is not a number." << std::endl;
        return 1;
    }
    fragment_list& out = m_text.side;
    // Planning difference: positive where the ground was cut down to the
    // level at the head, negative where it was filled up.
    double d = p.get_otm_prirodnaya() - p.get_otm_y_golovi_svai();
    if (d >= kPlanningLimit) {
        // Depths are counted from 3 m above the cut.
        rasst_ot_pyaty = p.get_otm_y_golovi_svai() + kPlanningLimit - p.get_otm_podoshvi_verh();
        srezka_bolee_3m = true;
        out.push_back(std::string("Срезка грунта более 3 м.\n") + kDistanceLabel);
    } else if (d <= -kPlanningLimit) {
        // Depths are counted from 3 m below the fill surface.
        rasst_ot_pyaty = p.get_otm_y_golovi_svai() - kPlanningLimit - p.get_otm_podoshvi_verh();
        podsypka_bolee_3m = true;
        out.push_back(std::string("Подсыпка грунта более 3 м.\n") + kDistanceLabel);
    } else {
        // Depths are counted from the natural surface.
        rasst_ot_pyaty = p.get_otm_prirodnaya() - p.get_otm_podoshvi_verh();
        out.push_back("Подсыпка или срезка меньше 3 метров.\n");
        out.push_back(kDistanceLabel);
    }
    out.push_back(format_fragment("%7.3lf\n", rasst_ot_pyaty));
    return 0;
}

int Bok_f::Get_f()
{
    try {
        if (m_tables.check_opens(code_table::tabl2_f, m_diag) != 0)
            throw exError(m_diag);
        m_pile.get_perimeter(u);
        round_levels();
        if (check_length() != 0)
            throw exError(m_diag);
        if (check_dz() != 0)
            throw exError(m_diag);
        append_depth_warning();
        append_table_header();
        const table_reading& table = m_tables.take(code_table::tabl2_f, m_diag);
        if (table.failed)
            throw exError(m_diag);
        m_tabl2.set_values(table.values);
        set_start_level();
        if (walk() != 0)
            throw exError(m_diag);
    } catch (exError&) {
        return 1;
    }
    return 0;
}

void Bok_f::round_levels()
{
    // From here on every step, the tip calculators included, works with the
    // levels as the report shows them: five significant digits.
    pile& p = m_pile;
    p.set_otm_y_golovi_svai(rounded(p.get_otm_y_golovi_svai()));
    p.set_otm_podoshvi_verh(rounded(p.get_otm_podoshvi_verh()));
    p.set_otm_podoshvi_niz(rounded(p.get_otm_podoshvi_niz()));
    p.set_otm_prirodnaya(rounded(p.get_otm_prirodnaya()));
}

int Bok_f::check_length()
{
    if (m_pile.get_otm_y_golovi_svai() - m_pile.get_otm_podoshvi_verh() <= kMinLength) {
        m_diag << "Pile length must be longer than 3 meters!" << std::endl;
        return 1;
    }
    return 0;
}

int Bok_f::check_dz()
{
    double dz = m_settings.get_dz();
    // Written so that a dz that is not a number fails too.
    if (!(dz > kMinDz && dz <= kMaxDz)) {
        m_diag << "Thickness of i-layer must be bigger than CD_MIN_THICKNESS and not bigger "
                  "than CD_MAX_THICKNESS meters!"
               << std::endl;
        return 1;
    }
    return 0;
}

void Bok_f::append_depth_warning()
{
    if (m_pile.get_otm_y_golovi_svai() - m_pile.get_otm_podoshvi_niz() > kMaxDepth)
        m_text.side.push_back(
            "Глубина заложения нижнего конца сваи превышает CD_MAX_DEPTH м.\n"
            "Расчет выходит за пределы, предусмотренные СНиП. Нормативные сопротивления грунтов "
            "основания\n"
            "для грунтов, расположенных на отметках ниже 35 м от острия сваи принимаются равными\n"
            "максимальным расчетным сопротивлениям предусмотренных СНиП (на глубине равной 35 м).\n");
}

void Bok_f::append_table_header()
{
    // The same head in every report: formed once, kept as the report's bytes
    // (a sweep forms a report for each of its levels).
    static const std::string head = koi8r(side_table_header());
    m_text.side.append_bytes(head);
}

void Bok_f::set_start_level()
{
    const pile& p = m_pile;
    const walk_origin origin = origin_of_walk(srezka_bolee_3m, podsypka_bolee_3m,
                                              p.get_otm_prirodnaya(), p.get_otm_y_golovi_svai());
    otm_nachala = origin.level;
    smeshenie_glybiny = origin.depth_offset;
}

int Bok_f::check_column()
{
    const data_geolvert* layer = m_soil.first_layer_without_record();
    if (layer == nullptr)
        return 0;
    m_diag << "ERROR: IGE " << layer->get_nazv_ige()
           << " of the geological column has no record in the soil characteristics file."
           << std::endl;
    return 1;
}

// Room for the side table before the walk: one row of 22 fragments per
// element, about (start level - lower tip level) / dz elements plus a short one
// at each layer bottom and tip level. Growing the list row by row would copy
// it again and again. The estimate is capped: it only saves copying.
void Bok_f::reserve_rows(fragment_list& out, size_t layers) const
{
    const size_t kMaxRows = 10000;
    double length = otm_nachala - m_pile.get_otm_podoshvi_niz();
    double dz = m_settings.get_dz();
    if (!(length > 0) || !(dz > 0))
        return;
    double estimate = length / dz + static_cast<double>(layers) + 3;
    size_t rows = estimate < static_cast<double>(kMaxRows) ? static_cast<size_t>(estimate) : kMaxRows;
    out.reserve(kRowCells * rows + layers + 1, kRowBytes * rows);
}

int Bok_f::walk()
{
    records_indexed index(m_soil);
    if (check_column() != 0)
        return 1;
    const std::vector<data_geolvert>& column = std::as_const(m_soil).getr_vec_geolvert();
    m_last_row_only = m_series.last_row_only;
    if (!m_last_row_only)
        reserve_rows(m_text.side, column.size());
    m_bounds = bounds_of_walk();
    m_walk = walk_state{};
    m_walk.otm_tekushaya = otm_nachala;
    if (m_last_row_only)
        resume_walk();
    if (walk_column(column) != 0)
        return 1;
    return finish_walk();
}

walk_pile Bok_f::bounds_of_walk() const
{
    const pile& p = m_pile;
    walk_pile b;
    b.head = p.get_otm_y_golovi_svai();
    b.tip_top = p.get_otm_podoshvi_verh();
    b.tip_bottom = p.get_otm_podoshvi_niz();
    b.dz = m_settings.get_dz();
    b.perimeter = u;
    return b;
}

// Layer after layer down to the lower tip level, or to the column's end.
int Bok_f::walk_column(const std::vector<data_geolvert>& column)
{
    walk_state& s = m_walk;
    for (; s.layer < column.size() && !s.zakoncheno; ++s.layer, s.in_layer = false) {
        // A walk that goes on from a point stands within a layer entered already.
        if (!s.in_layer) {
            const data_geolvert& layer = column[s.layer];
            if (layer_above_head(layer, m_bounds)) {
                warn_layer_above_head();
                ++s.layers_above_head;
                continue;
            }
            if (!enter_layer(s, column, *m_soil.find_geolchar(layer.get_nazv_ige()), m_bounds))
                continue;
        }
        if (walk_layer() != 0)
            return 1;
    }
    return 0;
}

// Element after element down to the layer's bottom, or to the tip.
int Bok_f::walk_layer()
{
    for (;;) {
        if (m_last_row_only)
            note_step();
        const walk_step step = step_down(m_walk, m_bounds);
        if (step.kind == walk_step::no_side) {
            m_diag << "ERROR: The upper tip level is at the level where the side friction "
                      "starts: the pile has no side to calculate."
                   << std::endl;
            return 1;
        }
        if (step.kind == walk_step::layer_done)
            return 0;
        if (!step.lowered) {
            report_level_not_lowered(step.h);
            return 1;
        }
        if (form_row(step.h) != 0)
            return 1;
        if (step.layer_ended)
            return 0;
    }
}

// Five significant digits of a level such as 1523.5 leave 0.1 m: a thinner
// element does not move the level, and the walk would not end.
void Bok_f::report_level_not_lowered(double h) const
{
    m_diag << "ERROR: The elementary layer does not lower the level, which is kept to five "
              "significant digits (level "
           << m_walk.otm_tekushaya << ", element " << h
           << " m). Give the levels relative to a local datum (for instance the ground at "
              "the pile head as 0) to avoid it."
           << std::endl;
}

int Bok_f::finish_walk()
{
    // A walk that fails leaves no row where only the last one is kept.
    if (m_last_row_only && m_walk.zakoncheno && m_walk.poslednii_u_pyaty)
        append_kept_row();
    m_text.side.push_back(std::string(175, '-') + "\n");
    if (!m_walk.zakoncheno) {
        // The column ends above the lower tip level (or holds no layer): the
        // pile has no bottom element, and no capacity may be reported.
        m_diag << "ERROR: Pile bottom is lower than geology depth." << std::endl;
        return 1;
    }
    if (!m_walk.poslednii_u_pyaty) {
        // A tip level finer than the rounding of a long element down to it
        // (a level such as -0.00012345 with dz above 1 m): the last element
        // stops more than the tolerance above the tip and carries no capacity.
        m_diag << "ERROR: The last element ends above the upper tip level, so the pile has no "
                  "capacity to give. Give the tip levels to 0.0001 m."
               << std::endl;
        return 1;
    }
    return 0;
}

void Bok_f::warn_layer_above_head()
{
    m_diag << "WARNING: The pile bottom level is higher than IGE bottom level." << std::endl;
    m_text.side.push_back(
        "ВНИМАНИЕ! Отметка подошвы верхнего ИГЭ выше отметки грунта у головы сваи!\n");
}

walk_point::pile_values Bok_f::point_pile() const
{
    walk_point::pile_values v;
    v.otm_prirodnaya = m_pile.get_otm_prirodnaya();
    v.otm_y_golovi_svai = m_pile.get_otm_y_golovi_svai();
    v.perimeter = u;
    v.dz = m_settings.get_dz();
    v.otm_nachala = otm_nachala;
    v.smeshenie_glybiny = smeshenie_glybiny;
    v.vid_svai = m_pile.get_vid_svai();
    return v;
}

// Before each element: the last element that keeps away from the tips is
// noted; before the first that may not, the walk so far is left as the point
// for the next calculation.
void Bok_f::note_step()
{
    if (m_point_kept)
        return;
    if (!near_tips(m_bounds, m_walk.otm_tekushaya)) {
        m_walk.element_made = true;
        m_walk.last_element_top = m_walk.otm_tekushaya;
        return;
    }
    m_point_kept = true;
    if (m_walk.element_made)
        keep_point();
}

void Bok_f::keep_point()
{
    auto point = std::make_shared<walk_point>();
    point->pile = point_pile();
    point->state = m_walk;
    m_series.memo = std::move(point);
}

// Goes on from the point an earlier calculation left, when it was walked for
// this pile and every element above it keeps away from this pile's tips:
// what the walk printed and appended down to there is given again, and the
// state taken over.
void Bok_f::resume_walk()
{
    const std::shared_ptr<const walk_point>& memo = m_series.memo;
    if (!memo)
        return;
    const walk_point& w = *memo;
    if (!(w.pile == point_pile()) || near_tips(m_bounds, w.state.last_element_top) ||
        !(m_pile.get_otm_podoshvi_niz() < w.state.lowest_entered_bottom) ||
        w.state.layer >= std::as_const(m_soil).getr_vec_geolvert().size())
        return;
    for (int k = 0; k < w.state.layers_above_head; ++k)
        warn_layer_above_head();
    m_walk = w.state;
}

// The row of the element just laid: its side friction from the table, the
// tip where the element ends at the tip, and the capacity.
int Bok_f::form_row(double h)
{
    side_row row;
    row.h = h;
    double z_exact = 0;
    row.z = element_depth(m_walk, smeshenie_glybiny, z_exact);
    if (lookup_friction(row.z, z_exact, h, row.fr) != 0)
        return 1;
    m_walk.summa_fh = m_walk.summa_fh + row.fr.fh;
    m_walk.summa_fh_cf = m_walk.summa_fh_cf + row.fr.fh * m_walk.ige.gamma_cf;
    round_shown(row);
    if (m_walk.poslednii_u_pyaty && tip_soil_carries_load())
        if (evaluate_tip(row.tip) != 0)
            return 1;
    add_capacity(row);
    if (check_row_finite(row) != 0)
        return 1;
    nes_spos_snip = row.fd_snip;
    nes_spos_kylon = row.fd_kylon;
    m_results.set_nes_spos_svai_snip(nes_spos_snip);
    m_results.set_nes_spos_svai_kylon(nes_spos_kylon);
    if (m_last_row_only) {
        m_row_kept = true;
        m_kept_row = row;
    } else {
        append_row(row);
    }
    return 0;
}

// The shown values; szg, the two plain sums and the level are carried on in
// this rounded form, the sums with gamma_cf are never rounded. The depth and
// the level are rounded already: a rounding of five significant digits gives
// a rounded value back to the last bit (the value is r / 1e5 scaled back
// decade by decade, and scaling it again errs by far less than half a unit
// of the fifth digit), so they are not rounded again.
void Bok_f::round_shown(side_row& row)
{
    walk_state& s = m_walk;
    m_repeats.h.okr(row.h, kDigits);
    m_repeats.fmin.okr(row.fr.fmin, kDigits);
    m_repeats.fmax.okr(row.fr.fmax, kDigits);
    m_repeats.f.okr(row.fr.f, kDigits);
    round5(row.fr.fh);
    round5(s.summa_fh);
    round5(s.szg);
    m_repeats.xi.okr(s.ige.koef_bok_davl, kDigits);
    m_repeats.tay.okr(s.tay, kDigits);
    round5(s.summa_tay);
}

void Bok_f::add_capacity(side_row& row) const
{
    double gamma_c = m_settings.get_gamma_c();
    double gamma_cr = m_settings.get_gamma_cr();
    double gamma_k = m_settings.get_gamma_k();
    row.fd_kylon = gamma_c * (gamma_cr * row.tip + m_walk.summa_tay_cf);
    row.fd_snip = gamma_c * (gamma_cr * row.tip + m_walk.summa_fh_cf * u);
    row.n_snip = row.fd_snip / gamma_k;
    row.n_kylon = row.fd_kylon / gamma_k;
    // Above the upper tip level the pile does not end yet: no capacity.
    if (m_walk.otm_tekushaya > m_bounds.tip_top + kTol) {
        row.fd_snip = 0;
        row.fd_kylon = 0;
        row.n_snip = 0;
        row.n_kylon = 0;
    }
}

// One test for the whole row: a value times zero is zero for a finite number
// and not a number otherwise, so the sum of the products is zero exactly when
// every value is finite. Summed in four groups of their own: one chain of 23
// dependent additions would hold the row up.
bool Bok_f::row_finite(const side_row& row) const
{
    const walk_state& s = m_walk;
    const tabl2_f::friction& fr = row.fr;
    const double side_snip = s.summa_fh * u;
    const double side_snip_cf = s.summa_fh_cf * u;
    const double probe =
        (row.h * 0 + row.z * 0 + s.otm_tekushaya * 0 + fr.fmin * 0 + fr.fmax * 0 + fr.f * 0) +
        (fr.fh * 0 + s.summa_fh * 0 + s.summa_fh_cf * 0 + side_snip * 0 + side_snip_cf * 0 +
         s.szg * 0) +
        (s.ige.fi1 * 0 + s.ige.c1 * 0 + s.ige.koef_bok_davl * 0 + s.tay * 0 + s.summa_tay * 0 +
         s.summa_tay_cf * 0) +
        (row.tip * 0 + row.fd_snip * 0 + row.fd_kylon * 0 + row.n_snip * 0 + row.n_kylon * 0);
    return probe == 0;
}

// Soil values or coefficients near the top of the double range overflow the
// products and sums of the walk. A value that is not a finite number is no
// result: the row is refused before anything of it is shown or kept, naming
// the first such value in the order the walk forms them.
int Bok_f::check_row_finite(const side_row& row) const
{
    if (row_finite(row))
        return 0;
    const walk_state& s = m_walk;
    const tabl2_f::friction& fr = row.fr;
    struct shown {
        const char* name;
        double value;
    };
    const shown values[] = {
        {"element thickness", row.h},
        {"depth of the element's middle", row.z},
        {"level of the element's bottom", s.otm_tekushaya},
        {"side friction from the table (f min)", fr.fmin},
        {"side friction from the table (f max)", fr.fmax},
        {"side friction from the table (f)", fr.f},
        {"side friction of the element (f*h)", fr.fh},
        {"sum of f*h", s.summa_fh},
        {"sum of f*h with gamma_cf", s.summa_fh_cf},
        {"side resistance by SNiP", s.summa_fh * u},
        {"side resistance by SNiP with gamma_cf", s.summa_fh_cf * u},
        {"stress of the soil's own weight", s.szg},
        {"angle of internal friction", s.ige.fi1},
        {"cohesion", s.ige.c1},
        {"lateral pressure coefficient", s.ige.koef_bok_davl},
        {"shear stress on the side", s.tay},
        {"side resistance by Coulomb friction", s.summa_tay},
        {"side resistance by Coulomb friction with gamma_cf", s.summa_tay_cf},
        {"tip resistance", row.tip},
        {"bearing resistance", row.fd_snip},
        {"bearing resistance by Coulomb friction", row.fd_kylon},
        {"design load", row.n_snip},
        {"design load by Coulomb friction", row.n_kylon},
    };
    for (const shown& v : values)
        if (!std::isfinite(v.value)) {
            m_diag << "ERROR: The " << v.name
                   << " is too large to compute (not a finite number) at level "
                   << s.otm_tekushaya
                   << "; check the soil characteristics and the coefficients." << std::endl;
            return 1;
        }
    return 0;
}

int Bok_f::lookup_friction(double z, double z_exact, double h, tabl2_f::friction& fr)
{
    tabl2_f::soil s;
    s.vid_grynta = m_walk.ige.vid_grynta;
    s.IL = m_walk.ige.IL;
    s.plotn_peska = m_walk.ige.plotn_peska;
    s.f_given = m_walk.ige.f_given;
    s.f = m_walk.ige.f;
    switch (m_tabl2.evaluate(z, z_exact, h, s, fr)) {
    case tabl2_f::found:
        return 0;
    case tabl2_f::no_soil_column:
        m_diag << "ERROR: There are no such soil type." << std::endl;
        return 1;
    default:
        m_diag << "ERROR: Molding index (IL) " << m_walk.ige.IL << " of IGE " << m_walk.ige.nazv
               << " is beyond the side friction table (IL up to 1.0); give f in the soil "
                  "characteristics for such a layer."
               << std::endl;
        return 1;
    }
}

bool Bok_f::tip_soil_carries_load()
{
    // The soil that carries the tip is the one under it, which need not be
    // the element's own: a tip standing on a layer's bottom rests on the
    // layer below. Where there is none, the tip calculator reports it.
    const data_geolvert* layer = m_soil.find_tip_layer(m_walk.otm_tekushaya);
    if (layer == nullptr)
        return true;
    const data_geolchar* soil = m_soil.find_geolchar(layer->get_nazv_ige());
    if (soil == nullptr)
        return true;
    return rounded(soil->get_IL()) <= kMaxTipIL;
}

int Bok_f::evaluate_tip(double& tip)
{
    const int status = run_tip_calculator(tip);
    m_text.hand_on_tip();
    return status;
}

int Bok_f::run_tip_calculator(double& tip)
{
    tip = 0;
    double level = m_walk.otm_tekushaya;
    int vid_svai = m_pile.get_vid_svai();
    if (vid_svai == 1) {
        int r = 0;
        {
            Lob_R lob(m_settings, m_pile, m_soil, m_text.tip, m_results,
                      level, m_diag, m_tables);
            r = lob.Get_R();
            if (r == 0 && lob.Get_R_A(tip) != 0)
                r = 1;
        }
        // 2: the soil under the tip carries no load, the tip term is 0.
        if (r == 2)
            tip = 0;
        else if (r != 0) {
            tip = 0;
            return 1;
        }
    } else if (vid_svai >= 2 && vid_svai <= 4) {
        int tip_kod = 0;
        int tip_status = 0;
        {
            Lob_R_Byr byr(m_settings, m_pile, m_soil, m_text.tip,
                          m_results, level, tip_kod, tip_status, m_diag, m_tables);
            if (tip_status == 0)
                tip = byr.Get_R_A();
        }
        if (tip_status == 2)
            tip = 0;
        else if (tip_status != 0) {
            tip = 0;
            m_diag << "ERROR in lob_R_byr constructor" << std::endl;
            return 1;
        }
    }
    return 0;
}

void Bok_f::append_row(const side_row& r)
{
    static_assert(row_columns::kCells == kRowCells && row_columns::kRowBytes == kRowBytes,
                  "the room reserved for the table is that of its rows");
    const walk_state& s = m_walk;
    m_columns.append(m_text.side, s.ige.nazv, r.z, s.otm_tekushaya, r.h,
                     s.ige.vid_grynta, r.fr.fmin, r.fr.fmax, r.fr.f, r.fr.fh, s.summa_fh * u,
                     s.summa_fh_cf * u, s.szg, s.ige.fi1, s.ige.c1, s.ige.koef_bok_davl, s.tay,
                     s.summa_tay, r.tip, r.fd_snip, r.fd_kylon, r.n_snip, r.n_kylon);
}

// The last row, formatted as every row is: the walk has ended right after
// it, so the walk's state still holds that row's values.
void Bok_f::append_kept_row()
{
    if (m_row_kept)
        append_row(m_kept_row);
}
