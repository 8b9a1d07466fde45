#include "tip/lob_r_byr.h"
#include "tip/soft_tip_warning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <ostream>
#include <vector>
#include <utility>

#include "io/fragment.h"
#include "io/koi8r.h"
#include "records/weight_above.h"

namespace {

// The soil kind code of silty-clay soil; every other code is treated as sand.
const int kSiltyClay = 7;

// Soil cases after the constructor has settled them.
const int kCaseSand12 = 2;  // sand, formula (12): pile kinds 2 and 4
const int kCaseSand13 = 3;  // sand, formula (13): pile kind 3
const int kCaseClay = 4;    // silty clay, Table 7: any bored kind

const char* const kHeaderTitle =
    "*****************************************************************\n"
    "*Определение несущей способности грунтов основания под лбом сваи*\n"
    "*****************************************************************\n"
    "\n"
    "Вид грунта: ";

// How the ground at the pile head was planned against the natural ground,
// dh = natural level - level at the head (a cut is positive, a fill negative).
enum Planning { kNoPlanning, kLevel, kCutUnder3, kFillUnder3, kCut3OrMore, kFill3OrMore };

// The cases are tested in this order and the first that holds applies; a
// hair of cut or fill (under 0.00001 m) is level ground. None holds only
// when dh is not a number.
Planning planning_of(double dh)
{
    if (-0.00001 < dh && dh < 0.00001)
        return kLevel;
    if (0 < dh && dh < 3)
        return kCutUnder3;
    if (dh < 0 && std::fabs(dh) < 3)
        return kFillUnder3;
    if (dh > 0 && dh >= 3)
        return kCut3OrMore;
    if (dh < 0 && std::fabs(dh) >= 3)
        return kFill3OrMore;
    return kNoPlanning;
}

// A cut or fill under 3 m is measured from the natural surface or from the
// filled-up level at the head; one of 3 m or more from 3 m above the cut
// level or 3 m below the fill level.
double tip_depth(Planning planning, double prirodnaya, double golova, double tip)
{
    switch (planning) {
    case kLevel:
    case kCutUnder3:
        return prirodnaya - tip;
    case kFillUnder3:
        return golova - tip;
    case kCut3OrMore:
        return golova + 3 - tip;
    default:
        return golova - 3 - tip;
    }
}

// The report's labels of the tip depth, by planning case: a note on a deep
// cut or fill (or none), then the label of the depth itself.
struct DepthLabels {
    const char* note;
    const char* label;
};
const DepthLabels kDepthLabels[] = {
    {nullptr, nullptr},  // kNoPlanning
    {nullptr, "Глубина погружения нижнего конца сваи, м: "},
    {nullptr, "Глубина погружения нижнего конца сваи с учетом срезки менее 3 м, м: "},
    {nullptr, "Глубина погружения нижнего конца сваи с учетом подсыпки менее 3 м, м: "},
    {"Срезка грунта более 3 м\n",
     "Глубина погружения нижнего конца сваи при срезке более 3 м, м: "},
    {"Подсыпка грунта более 3 м\n",
     "Глубина погружения нижнего конца сваи при подсыпке более 3 м, м: "},
};

// One bracket of a table lookup: a value in (low, high] (the first bracket of
// a table also takes low itself) is interpolated between the table's rows or
// columns index_lo and index_hi, which stand for the breakpoints at_lo and
// at_hi. An at_hi of kValueItself stands for the value looked up.
struct Bracket {
    double low;
    double high;
    int index_lo;
    int index_hi;
    double at_lo;
    double at_hi;
};

const double kNoLimit = std::numeric_limits<double>::infinity();
const double kValueItself = std::numeric_limits<double>::quiet_NaN();

// The brackets are tested in order and each that holds overwrites what an
// earlier one chose, so at a breakpoint shared by two brackets the later one
// wins. False, and the outputs untouched, when none holds.
template <size_t N>
bool last_bracket(const Bracket (&table)[N], double x, int& index_lo, int& index_hi,
                  double& at_lo, double& at_hi)
{
    bool found = false;
    for (size_t i = 0; i < N; ++i) {
        const Bracket& b = table[i];
        const bool above_low = i == 0 ? x >= b.low : x > b.low;
        if (above_low && x <= b.high) {
            index_lo = b.index_lo;
            index_hi = b.index_hi;
            at_lo = b.at_lo;
            at_hi = std::isnan(b.at_hi) ? x : b.at_hi;
            found = true;
        }
    }
    return found;
}

// Table 6 rows of alpha3 by the ratio h/d, each bracket with a tolerance of
// 0.00001. Past 25 the table ends: the ratio-25 row stands, and the report
// shows the ratio itself as the upper bound up to 50, and 25 beyond.
const Bracket kRatioBrackets[] = {
    {3.99999, 5.00001, 2, 3, 4.0, 5.0},
    {4.99999, 7.50001, 3, 4, 5.0, 7.5},
    {7.49999, 10.00001, 4, 5, 7.5, 10.0},
    {9.99999, 12.50001, 5, 6, 10.0, 12.5},
    {12.49999, 15.00001, 6, 7, 12.5, 15.0},
    {14.99999, 17.50001, 7, 8, 15.0, 17.5},
    {17.49999, 20.00001, 8, 9, 17.5, 20.0},
    {19.99999, 22.50001, 9, 10, 20.0, 22.5},
    {22.49999, 25.00001, 10, 11, 22.5, 25.0},
    {24.99999, 50.00001, 11, 11, 25.0, kValueItself},
    {49.99999, kNoLimit, 11, 11, 25.0, 25.0},
};

// Table 6 columns by the angle of internal friction, every 2 degrees from
// 23 to 39, with the same tolerance.
const Bracket kAngleBrackets[] = {
    {22.99999, 25.00001, 0, 1, 23, 25},
    {24.99999, 27.00001, 1, 2, 25, 27},
    {26.99999, 29.00001, 2, 3, 27, 29},
    {28.99999, 31.00001, 3, 4, 29, 31},
    {30.99999, 33.00001, 4, 5, 31, 33},
    {32.99999, 35.00001, 5, 6, 33, 35},
    {34.99999, 37.00001, 6, 7, 35, 37},
    {36.99999, 39.00001, 7, 8, 37, 39},
};

// Table 7 rows by the tip depth, with the same tolerance. Below 40 m the 40 m
// row stands.
const Bracket kDepthBrackets[] = {
    {2.99999, 5.00001, 0, 1, 3.0, 5.0},
    {4.99999, 7.00001, 1, 2, 5.0, 7.0},
    {6.99999, 10.00001, 2, 3, 7.0, 10.0},
    {9.99999, 12.00001, 3, 4, 10.0, 12.0},
    {11.99999, 15.00001, 4, 5, 12.0, 15.0},
    {14.99999, 18.00001, 5, 6, 15.0, 18.0},
    {17.99999, 20.00001, 6, 7, 18.0, 20.0},
    {19.99999, 30.00001, 7, 8, 20.0, 30.0},
    {29.99999, 40.00001, 8, 9, 30.0, 40.0},
    {39.99999, kNoLimit, 8, 9, 40.0, 40.0},
};

// Table 7 columns by the liquidity index, every 0.1, without tolerance.
const Bracket kILBrackets[] = {
    {0.0, 0.1, 0, 1, 0.0, 0.1},
    {0.1, 0.2, 1, 2, 0.1, 0.2},
    {0.2, 0.3, 2, 3, 0.2, 0.3},
    {0.3, 0.4, 3, 4, 0.3, 0.4},
    {0.4, 0.5, 4, 5, 0.4, 0.5},
    {0.5, 0.6, 5, 6, 0.5, 0.6},
};

}  // namespace

Lob_R_Byr::Lob_R_Byr(const misc_data& settings, const pile& pl, soil_records& soil,
                     fragment_list& text, results& res, double& otm, int& pod_koncom, int& st,
                     std::ostream& diag, run_tables& tables)
    : m_settings(settings), m_pile(pl), m_soil(soil), m_text(text), m_results(res), m_diag(diag),
      m_tables(tables), otm_ostriya(otm), status(st),
      vid_grynta_pod_koncom(pod_koncom)
{
    try {
        take_area();
        vid_grynta_pod_koncom = m_pile.get_vid_svai();
        find_tip_soil();
        adjust_soil_case();
        check_tip_soil_bears();
        check_bored_kind();
        if (printing())
            append_header();
        // A tip depth that could not be formed fails the calculation in the
        // end, but the remaining steps still run and report what they find.
        const bool depth_found = set_glybina();
        read_tables();
        if (vid_grynta_pod_koncom == kCaseClay)
            clay_branch();
        else
            sand_branch();
        status = depth_found ? 0 : 1;
    } catch (exError&) {
        status = 1;
    } catch (ex_continue&) {
        status = 2;
    } catch (std::bad_alloc&) {
        throw;  // the run ends with its out-of-memory message
    } catch (...) {
        m_diag << "ERROR: Bored-pile tip calculation stopped by an unexpected failure."
               << std::endl;
        status = 1;
    }
}

// A pile without a cross-section has no area to carry a tip resistance.
void Lob_R_Byr::take_area()
{
    if (m_pile.get_area(area) != 0) {
        m_diag << "ERROR: Pile cross-section area cannot be found (check the pile dimensions)."
               << std::endl;
        throw exError();
    }
}

// The soil under the tip: a tip standing on a layer bottom, or a hair above
// it, bears on the layer below.
void Lob_R_Byr::find_tip_soil()
{
    const data_geolvert* layer = m_soil.find_tip_layer(otm_ostriya);
    if (layer == nullptr) {
        m_diag << "ERROR: No soil layer under the pile tip: the geological column ends"
                  " above the tip level."
               << std::endl;
        throw exError();
    }
    const data_geolchar* soil = m_soil.find_geolchar(layer->get_nazv_ige());
    if (soil == nullptr) {
        m_diag << "ERROR: No soil characteristics for IGE " << layer->get_nazv_ige()
               << " under the pile tip." << std::endl;
        throw exError();
    }
    vid_grynta = soil->get_vid_grynta();
    IL = soil->get_IL();
    plotn_peska = soil->get_plotn_peska();
    plotnost1 = soil->get_plotnost1();
    fi1 = soil->get_fi1();
}

// The soil under the tip decides the branch, whatever the pile kind promised:
// silty clay takes Table 7 under every pile kind, and kind 4 over sand is
// computed by formula (12).
void Lob_R_Byr::adjust_soil_case()
{
    if (vid_grynta == kSiltyClay && vid_grynta_pod_koncom >= 1 && vid_grynta_pod_koncom <= 3)
        vid_grynta_pod_koncom = kCaseClay;
    if (vid_grynta != kSiltyClay && vid_grynta_pod_koncom == kCaseClay)
        vid_grynta_pod_koncom = kCaseSand12;
}

// Soft soil (IL above 0.6, with its tolerance) takes no load under the tip.
void Lob_R_Byr::check_tip_soil_bears() const
{
    if (IL > 0.59999) {
        m_diag << kSoftTipWarning << std::endl;
        throw ex_continue();
    }
}

// Only the bored kinds have a formula here; a driven pile in sand has none.
void Lob_R_Byr::check_bored_kind() const
{
    if (vid_grynta_pod_koncom < kCaseSand12 || vid_grynta_pod_koncom > kCaseClay) {
        m_diag << "ERROR: Pile type " << m_pile.get_vid_svai()
               << " is not a bored pile (2, 3 or 4)." << std::endl;
        throw exError();
    }
}

void Lob_R_Byr::append_header()
{
    append(kHeaderTitle);
    append_value("%-5d\n", vid_grynta);
    append("Отметка природной поверхности грунта, м: ");
    append_value("%7.3lf\n", m_pile.get_otm_prirodnaya());
    append("Отметка острия сваи, м: ");
    append_value("%7.3lf\n", otm_ostriya);
    append("Отметка грунта у головы сваи, м: ");
    append_value("%7.3lf\n", m_pile.get_otm_y_golovi_svai());
    append("Показатель текучести: ");
    append_value("%7.3lf\n", IL);
    append("Плотность песка: ");
    append_value("%-7d\n", plotn_peska);
    append("Площадь сечения сваи, м2: ");
    append_value("%7.3lf\n", area);
    append("Диаметр сваи, м: ");
    append_value("%7.3lf\n", m_pile.get_diameter());
    append("Вид грунта под нижним концом сваи: ");
    append_value("%-7d\n", vid_grynta_pod_koncom);
}

// The depth of the tip and its labels; false (a depth of 0 written, no label)
// when a level is not a number.
bool Lob_R_Byr::set_glybina()
{
    const double prirodnaya = m_pile.get_otm_prirodnaya();
    const double golova = m_pile.get_otm_y_golovi_svai();
    Planning planning = kNoPlanning;
    double depth = 0;
    if (std::isfinite(prirodnaya) && std::isfinite(golova) && std::isfinite(otm_ostriya)) {
        planning = planning_of(prirodnaya - golova);
        if (planning != kNoPlanning)
            depth = tip_depth(planning, prirodnaya, golova, otm_ostriya);
    }
    const bool found = planning != kNoPlanning && std::isfinite(depth);
    if (!found) {
        m_diag << "ERROR in Lob_R_Byr constructor." << std::endl;
    } else {
        glybina = depth;
        if (printing()) {
            const DepthLabels& labels = kDepthLabels[planning];
            if (labels.note != nullptr)
                append(labels.note);
            append(labels.label);
        }
    }
    // The tip depth is written whatever printflag says.
    append_value("%7.3lf\n", glybina);
    return found;
}

// Runs one step; when it fails, writes `failure` (when there is one) and
// ends the calculation.
void Lob_R_Byr::run_step(int (Lob_R_Byr::*step)(), const char* failure)
{
    if ((this->*step)() != 0) {
        if (failure != nullptr)
            m_diag << failure << std::endl;
        throw exError();
    }
}

// Both tables are read whatever the soil, Table 6 first.
void Lob_R_Byr::read_tables()
{
    run_step(&Lob_R_Byr::SetAlpha, "ERROR in SetAlpha()");
    run_step(&Lob_R_Byr::SetR_byr_Massiv, "ERROR in SetR_byr_Massiv ()");
}

// The interpolation step writes its own message; the mean unit weight and R
// write theirs.
void Lob_R_Byr::sand_branch()
{
    run_step(&Lob_R_Byr::SetPesokInterpolationParam, nullptr);
    run_step(&Lob_R_Byr::SetAlpha1, "ERROR in SetAlpha1()");
    run_step(&Lob_R_Byr::SetAlpha2, "ERROR in SetAlpha2()");
    run_step(&Lob_R_Byr::SetAlpha3, "ERROR in SetAlpha3()");
    run_step(&Lob_R_Byr::SetAlpha4, "ERROR in SetAlpha4()");
    run_step(&Lob_R_Byr::SetGammaSredn, nullptr);
    run_step(&Lob_R_Byr::SetRByrPesok, nullptr);
}

// The mean unit weight is worked out and reported for clay too, though
// Table 7 does not use it.
void Lob_R_Byr::clay_branch()
{
    run_step(&Lob_R_Byr::SetPilGlinInterpolationParam, nullptr);
    run_step(&Lob_R_Byr::SetGammaSredn, nullptr);
    run_step(&Lob_R_Byr::SetRByrPilGlin, nullptr);
}

double Lob_R_Byr::Get_R_A()
{
    double ra = R * area;
    m_results.set_ra(ra);
    // R near the top of the double range times the area may overflow: such a
    // value is no result and is not shown; the side walk refuses its row.
    if (printing() && std::isfinite(ra)) {
        append("Несущая способность основания под нижним концом сваи, кН: ");
        append_value("%10.3lf\n\n\n", ra);
    }
    return ra;
}

// Every tip level of a pile's point needs the same tables: the run's tables
// read each once, for the first level that needs it.
int Lob_R_Byr::take_table(code_table which, double* cells)
{
    if (m_tables.check_opens(which, m_diag) != 0)
        return 1;
    const table_reading& table = m_tables.take(which, m_diag);
    if (table.failed)
        return 1;
    std::copy(table.values.begin(), table.values.end(), cells);
    return 0;
}

int Lob_R_Byr::SetAlpha()
{
    return take_table(code_table::tabl6, &alpha_massiv[0][0]);
}

int Lob_R_Byr::SetR_byr_Massiv()
{
    return take_table(code_table::tabl7, &R_byr_Massiv[0][0]);
}

int Lob_R_Byr::SetPesokInterpolationParam()
{
    try {
        set_ratio_bracket();
        set_angle_bracket();
        if (printing())
            append_sand_interpolation();
    } catch (exError&) {
        return 1;
    }
    return 0;
}

void Lob_R_Byr::set_ratio_bracket()
{
    const double d = m_pile.get_diameter();
    // The ratio h/d needs a real diameter; without one it is unbounded and
    // the diameter term of the formula would silently vanish.
    if (!(d > 0) || !std::isfinite(d) || !std::isfinite(glybina / d)) {
        m_diag << "ERROR: Pile diameter must be greater than 0 for a bored pile in sand"
                  " (ratio of tip depth to diameter)."
               << std::endl;
        throw exError();
    }
    otnoshenie = glybina / d;
    if (!(otnoshenie >= 3.99999)) {
        m_diag << "Otnoshenie glybini zalogeniya nignego konca svai k diametry menshe 4!"
               << std::endl;
        throw exError();
    }
    // Not a failure: the ratio-25 row serves any deeper tip.
    if (otnoshenie > 49.99999)
        m_diag << "Otnoshenie glybini zalogeniya nignego konca svai k diametry bolshe 50!"
               << std::endl;
    last_bracket(kRatioBrackets, otnoshenie, row_min, row_max, otnoshenie_min, otnoshenie_max);
}

void Lob_R_Byr::set_angle_bracket()
{
    if (!std::isfinite(fi1)) {
        m_diag << "ERROR: Angle of internal friction under the pile tip is not a number."
               << std::endl;
        throw exError();
    }
    if (fi1 < 22.99999) {
        m_diag << "Ygol vnytrennego treniya pod pyatoi svai menshe 23 gradysov!" << std::endl;
        throw exError();
    }
    if (fi1 > 39.00001) {
        m_diag << "Ygol vnytrennego treniya pod pyatoi svai bolshe 39 gradysov!" << std::endl;
        throw exError();
    }
    last_bracket(kAngleBrackets, fi1, col_min, col_max, ygol_min, ygol_max);
}

void Lob_R_Byr::append_sand_interpolation()
{
    append("Угол внутреннего трения под пятой сваи, град: ");
    append_value("%7.3lf\n", fi1);
    append("Интерполируем между:\n");
    append("\tУгол минимальный: ");
    append_value("%7.3lf\n", ygol_min);
    append("\tУгол максимальный: ");
    append_value("%7.3lf\n", ygol_max);
    append("Удельный вес грунта под лбом сваи: ");
    append_value("%7.3lf\n", plotnost1);
    append("Отношение глубины погружения сваи к диаметру: ");
    append_value("%7.3lf\n", otnoshenie);
    append("Интерполируем между:\n");
    append("\tМинимальная величина отношения глубины погружения сваи к диаметру: ");
    append_value("%7.3lf\n", otnoshenie_min);
    append("\tМаксимальная величина отношения глубины погружения сваи к диаметру: ");
    append_value("%7.3lf\n", otnoshenie_max);
}

double Lob_R_Byr::alpha_at_angle(int k) const
{
    const double a1 = alpha_massiv[k][col_min];
    const double a2 = alpha_massiv[k][col_max];
    return a1 + (fi1 - ygol_min) * (a2 - a1) / (ygol_max - ygol_min);
}

// The range checks accept the table's own end values (23 and 39 degrees, the
// smallest and largest diameters) with a tolerance of 0.00001; a value that is
// not a number fails them too.

int Lob_R_Byr::SetAlpha1()
{
    try {
        alpha1 = alpha_at_angle(0);
        if (!(alpha1 >= 9.49999 && alpha1 <= 163.00001))
            throw exError();
        if (printing()) {
            append("Коэффициент альфа1: ");
            append_value("%7.3lf\n", alpha1);
        }
    } catch (exError&) {
        return 1;
    }
    return 0;
}

int Lob_R_Byr::SetAlpha2()
{
    try {
        alpha2 = alpha_at_angle(1);
        if (!(alpha2 >= 18.59999 && alpha2 <= 260.00001))
            throw exError();
        if (printing()) {
            append("Коэффициент альфа2: ");
            append_value("%7.3lf\n", alpha2);
        }
    } catch (exError&) {
        return 1;
    }
    return 0;
}

int Lob_R_Byr::SetAlpha3()
{
    try {
        const double s1 = alpha_at_angle(row_min);
        const double s2 = alpha_at_angle(row_max);
        // Past the ratio 25 the table has no further row: its value stands.
        if (otnoshenie > 24.99999)
            alpha3 = s2;
        else
            alpha3 = s1 - (otnoshenie - otnoshenie_min) * (s1 - s2) /
                              (otnoshenie_max - otnoshenie_min);
        if (!(alpha3 >= 0.43999 && alpha3 <= 0.87001))
            throw exError();
        if (printing()) {
            append("Коэффициент альфа3: ");
            append_value("%7.3lf\n", alpha3);
        }
    } catch (exError&) {
        return 1;
    }
    return 0;
}

int Lob_R_Byr::SetAlpha4()
{
    try {
        const double d = m_pile.get_diameter();
        if (d <= 0.8) {
            alpha4 = alpha_at_angle(12);
        } else if (d > 4.0) {
            m_diag << koi8r("Диаметр больше 4 м!") << std::endl;
            throw exError();
        } else {
            // Between the 0.8 m and the 4.0 m rows; -3.2 is 0.8 - 4.0.
            const double u12 = alpha_at_angle(12);
            const double u13 = alpha_at_angle(13);
            alpha4 = u12 + (d - 0.8) * (u12 - u13) / (-3.2);
        }
        if (!(alpha4 >= 0.16999 && alpha4 <= 0.34001))
            throw exError();
        if (printing()) {
            append("Коэффициент альфа4: ");
            append_value("%7.3lf\n", alpha4);
        }
    } catch (exError&) {
        return 1;
    }
    return 0;
}

int Lob_R_Byr::SetGammaSredn()
{
    try {
        double thickness_total = 0;
        double weighted = 0;
        weigh_soil_above_tip(thickness_total, weighted);
        if (!(thickness_total > 0)) {
            m_diag << "ERROR: Mean unit weight above the pile tip is undefined: no soil between"
                      " the ground at the pile head and the tip."
                   << std::endl;
            throw exError();
        }
        gamma_sredn = weighted / thickness_total;
        if (!std::isfinite(gamma_sredn)) {
            m_diag << "ERROR: Mean unit weight above the pile tip is not a number"
                      " (check the soil unit weights)."
                   << std::endl;
            throw exError();
        }
        if (printing()) {
            append("Осредненное значение удельного веса грунта, кН/м3: ");
            append_value("%7.3lf\n", gamma_sredn);
        }
    } catch (exError&) {
        return 1;
    }
    return 0;
}

// The layers between the ground at the pile head and the tip, in column
// order: their total thickness and the sum of unit weight times thickness.
void Lob_R_Byr::weigh_soil_above_tip(double& thickness_total, double& weighted) const
{
    const weight_above above =
        soil_weight_above(m_soil, m_pile.get_otm_y_golovi_svai(), otm_ostriya);
    if (above.missing) {
        m_diag << "ERROR: No soil characteristics for IGE " << above.missing_ige
               << " above the pile tip (mean unit weight)." << std::endl;
        throw exError();
    }
    thickness_total += above.thickness;
    weighted += above.weighted;
}

int Lob_R_Byr::SetRByrPesok()
{
    const double gamma1 = plotnost1;
    const double d = m_pile.get_diameter();
    const double gamma = gamma_sredn;
    const double h = glybina;
    // Formula (13) for kind 3, formula (12) with its factor 0.75 otherwise;
    // the products are formed in the code's order.
    if (vid_grynta_pod_koncom == kCaseSand13)
        R = alpha4 * ((alpha1 * gamma1) * d + ((alpha2 * alpha3) * gamma) * h);
    else
        R = (0.75 * alpha4) * ((alpha1 * gamma1) * d + ((alpha2 * alpha3) * gamma) * h);
    if (!std::isfinite(R)) {
        m_diag << "ERROR: Design resistance under the pile tip is not a number"
                  " (check the soil data and the tables)."
               << std::endl;
        return 1;
    }
    if (printing()) {
        append("Величина расчетного сопротивления основания под нижним концом сваи\n");
        if (vid_grynta_pod_koncom == kCaseSand13)
            append("при песчаном грунте под лбом сваи (ф-ла (13) СНиП 2.02.03-85), кПа: ");
        else
            append("при песчаном грунте под лбом сваи (ф-ла (12) СНиП 2.02.03-85), кПа: ");
        append_value("%10.3lf\n", R);
    }
    m_results.set_r(R);
    return 0;
}

int Lob_R_Byr::SetPilGlinInterpolationParam()
{
    try {
        set_depth_bracket();
        check_column_reaches_tip();
        check_layer_holding_tip();
        set_IL_bracket();
        if (printing())
            append_clay_interpolation();
    } catch (exError&) {
        return 1;
    }
    return 0;
}

void Lob_R_Byr::set_depth_bracket()
{
    // Table 7 starts at 3 m: a shallower tip has no value in it.
    if (!(glybina >= 2.99999)) {
        m_diag << "ERROR: Depth of the pile tip in silty clay is less than 3 m:"
                  " Table 7 has no value for it."
               << std::endl;
        throw exError();
    }
    last_bracket(kDepthBrackets, glybina, row_min, row_max, glybina_min, glybina_max);
}

void Lob_R_Byr::check_column_reaches_tip() const
{
    const std::vector<data_geolvert>& column = std::as_const(m_soil).getr_vec_geolvert();
    if (column.empty() || column.back().get_otm_podoshvi_ige() > otm_ostriya)
        throw exError();
}

// The layer that holds the tip, taken without tolerance, must not be too soft
// to carry it.
void Lob_R_Byr::check_layer_holding_tip() const
{
    for (const data_geolvert* held : m_soil.layers_holding(otm_ostriya)) {
        for (const data_geolchar& soil : std::as_const(m_soil).getr_vec_geolchar()) {
            if (soil.get_nazv() != held->get_nazv_ige())
                continue;
            if (soil.get_IL() > 0.6 + 0.00001) {
                m_diag << "Molding index (IL) in bottom IGE (in which pile tip situated)\n"
                          "is larger than 0.6. Such soil can't be used as pile foundation"
                       << std::endl;
                throw exError();
            }
        }
    }
}

void Lob_R_Byr::set_IL_bracket()
{
    if (!last_bracket(kILBrackets, IL, col_min, col_max, IL_min, IL_max)) {
        m_diag << "ERROR: Molding index (IL) in bottom IGE (in which pile tip situated)"
                  " is less than 0 or not a number: Table 7 has no value for it."
               << std::endl;
        throw exError();
    }
}

void Lob_R_Byr::append_clay_interpolation()
{
    append("Параметры интерполяции:\n");
    append("\tМинимум (глубина погружения нижнего конца сваи, м): ");
    append_value("%7.3lf\n", glybina_min);
    append("\tМаксимум (глубина погружения нижнего конца сваи, м): ");
    append_value("%7.3lf\n", glybina_max);
    append("\tМинимум (показатель текучести): ");
    append_value("%7.3lf\n", IL_min);
    append("\tМаксимум (показатель текучести): ");
    append_value("%7.3lf\n", IL_max);
}

int Lob_R_Byr::SetRByrPilGlin()
{
    const double b11 = R_byr_Massiv[row_min][col_min];
    const double b12 = R_byr_Massiv[row_min][col_max];
    const double b21 = R_byr_Massiv[row_max][col_min];
    const double b22 = R_byr_Massiv[row_max][col_max];
    const double w1 = b11 - (IL - IL_min) * (b11 - b12) / (IL_max - IL_min);
    const double w2 = b21 - (IL - IL_min) * (b21 - b22) / (IL_max - IL_min);
    // Below 40 m the 40 m row is taken as it is.
    if (glybina > 39.99999)
        R = w2;
    else
        R = w1 + (glybina - glybina_min) * (w2 - w1) / (glybina_max - glybina_min);
    if (!std::isfinite(R)) {
        m_diag << "ERROR: Design resistance under the pile tip is not a number"
                  " (check the soil data and the tables)."
               << std::endl;
        return 1;
    }
    m_results.set_r(R);
    if (printing()) {
        append("Величина расчетного сопротивления грунта под нижним концом сваи\n");
        append("при пылевато-глинистом грунте под лбом сваи, кПа: ");
        append_value("%10.3lf\n", R);
    }
    return 0;
}

int Lob_R_Byr::printing() const
{
    return m_settings.get_printflag();
}

void Lob_R_Byr::append(const std::string& text)
{
    m_text.push_back(text);
}

void Lob_R_Byr::append_value(const char* format, double value)
{
    m_text.push_back(format_fragment(format, value));
}

void Lob_R_Byr::append_value(const char* format, int value)
{
    m_text.push_back(format_fragment(format, value));
}
