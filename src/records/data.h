// Notation. The records and the calculators keep the transliterated Russian
// names of the engineering quantities; a reader meets these everywhere:
//   otm        level (elevation), m         glybina     depth, m
//   plotnost   unit weight, kN/m3           fi          angle of internal friction, deg
//   szg        vertical stress, kPa         tay         shear stress, kPa
//   kylon      Coulomb (by his law)         nes_spos    bearing resistance, kN
//   nazv       IGE number (soil element)    vid_grynta  soil kind
//   razmer     side of the pile section, m
// and in compound names: ostriya = of the tip, podoshvi = of the bottom,
// y_golovi_svai = at the pile head, prirodnaya = natural (ground), svai = pile.

#ifndef KESTROLAN_RECORDS_DATA_H
#define KESTROLAN_RECORDS_DATA_H

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/fragment_list.h"
#include "records/data_geolchar.h"
#include "records/data_geolvert.h"
#include "records/soil_records.h"

struct walk_point;

// Run settings: option flags, file names, calculation parameters, arguments.
class misc_data {
public:
    std::vector<char*>& getr_vec_argv() { return vec_argv; }
    std::string& getr_filename_geolchar1() { return filename_geolchar1; }
    std::string& getr_filename_geolchar2() { return filename_geolchar2; }
    std::string& getr_filename_geolvert() { return filename_geolvert; }
    std::string& getr_filename_report() { return filename_report; }
    const std::string& getr_filename_geolchar1() const { return filename_geolchar1; }
    const std::string& getr_filename_geolchar2() const { return filename_geolchar2; }
    const std::string& getr_filename_geolvert() const { return filename_geolvert; }
    const std::string& getr_filename_report() const { return filename_report; }

    int get_verbose() const { return verbose; }
    int get_calculate() const { return calculate; }
    int get_version() const { return version; }
    int get_help() const { return help; }
    int get_printflag() const { return printflag; }
    double get_dz() const { return dz; }
    double get_gamma_c() const { return gamma_c; }
    double get_gamma_cr() const { return gamma_cr; }
    double get_gamma_k() const { return gamma_k; }

    void set_verbose(int v) { verbose = v; }
    void set_calculate(int v) { calculate = v; }
    void set_version(int v) { version = v; }
    void set_help(int v) { help = v; }
    void set_printflag(int v) { printflag = v; }
    void set_dz(double v) { dz = v; }
    void set_gamma_c(double v) { gamma_c = v; }
    void set_gamma_cr(double v) { gamma_cr = v; }
    void set_gamma_k(double v) { gamma_k = v; }

private:
    std::vector<char*> vec_argv;  // the process's own argument strings, not copies
    int verbose = 0;
    int calculate = 0;
    int version = 0;
    int help = 0;
    std::string filename_geolchar1;
    std::string filename_geolchar2;
    std::string filename_geolvert;
    std::string filename_report;
    int printflag = 0;
    double dz = 0;
    double gamma_c = 0;
    double gamma_cr = 0;
    double gamma_k = 0;
};

// The pile: type, cross-section and four levels (elevations, m, upward positive).
class pile {
public:
    int get_vid_svai() const { return vid_svai; }
    double get_razmer1() const { return razmer1; }
    double get_razmer2() const { return razmer2; }
    double get_diameter() const { return diameter; }
    double get_otm_podoshvi_verh() const { return otm_podoshvi_verh; }
    double get_otm_podoshvi_niz() const { return otm_podoshvi_niz; }
    double get_otm_prirodnaya() const { return otm_prirodnaya; }
    double get_otm_y_golovi_svai() const { return otm_y_golovi_svai; }

    void set_vid_svai(int v) { vid_svai = v; }
    void set_razmer1(double v) { razmer1 = v; }
    void set_razmer2(double v) { razmer2 = v; }
    void set_diameter(double v) { diameter = v; }
    void set_otm_podoshvi_verh(double v) { otm_podoshvi_verh = v; }
    void set_otm_podoshvi_niz(double v) { otm_podoshvi_niz = v; }
    void set_otm_prirodnaya(double v) { otm_prirodnaya = v; }
    void set_otm_y_golovi_svai(double v) { otm_y_golovi_svai = v; }

    // Perimeter and area of the cross-section: 0 found, 1 no section.
    int get_perimeter(double& u) const;
    int get_area(double& a) const;
    // Type, shape and size check: 0 passed, 1 failed (message on diag).
    int check_data(int verbose, std::ostream& diag) const;

private:
    int vid_svai = 0;
    double razmer1 = 0;
    double razmer2 = 0;
    double diameter = 0;
    double otm_podoshvi_verh = 0;
    double otm_podoshvi_niz = 0;
    double otm_prirodnaya = 0;
    double otm_y_golovi_svai = 0;
};

// The numbers one calculation produces.
class results {
public:
    double get_alpha1() const { return alpha1; }
    double get_alpha2() const { return alpha2; }
    double get_alpha3() const { return alpha3; }
    double get_alpha4() const { return alpha4; }
    double get_r() const { return r; }
    double get_ra() const { return ra; }
    double get_fu() const { return fu; }
    double get_fu_kylon() const { return fu_kylon; }
    double get_nes_spos_svai_snip() const { return nes_spos_svai_snip; }
    double get_nes_spos_svai_kylon() const { return nes_spos_svai_kylon; }

    void set_alpha1(double v) { alpha1 = v; }
    void set_alpha2(double v) { alpha2 = v; }
    void set_alpha3(double v) { alpha3 = v; }
    void set_alpha4(double v) { alpha4 = v; }
    void set_r(double v) { r = v; }
    void set_ra(double v) { ra = v; }
    void set_fu(double v) { fu = v; }
    void set_fu_kylon(double v) { fu_kylon = v; }
    void set_nes_spos_svai_snip(double v) { nes_spos_svai_snip = v; }
    void set_nes_spos_svai_kylon(double v) { nes_spos_svai_kylon = v; }

private:
    double alpha1 = 0;
    double alpha2 = 0;
    double alpha3 = 0;
    double alpha4 = 0;
    double r = 0;
    double ra = 0;
    double fu = 0;
    double fu_kylon = 0;
    double nes_spos_svai_snip = 0;
    double nes_spos_svai_kylon = 0;
};

// The report being formed: two lists of report fragments (io/fragment_list.h),
// which hold the report's KOI8-R bytes. The report is the tip part, then the
// side part.
struct report_text {
    fragment_list tip;   // the tip blocks
    fragment_list side;  // the coefficients, the parameters, the side table

    // Where a calculation in memory that needs no whole report takes the tip
    // blocks as they are formed: each evaluation's blocks are handed on (in
    // KOI8-R, whole lines) and dropped from tip, so that a long pile's tip
    // part is never held. Unset: tip keeps them all.
    std::function<void(std::string_view)> tip_sink;
    // The blocks of the tip evaluation just made go to the sink, if there is one.
    void hand_on_tip()
    {
        if (tip_sink && !tip.empty()) {
            tip_sink(tip.bytes());
            tip.clear();
        }
    }
};

// What a series of calculations of one input hands on from one to the next.
struct walk_series {
    // A calculation that needs of the side table only its last row, the
    // results (the sweep's levels, formed in memory). Its report then holds
    // that row alone, and the walk goes on from memo where it fits the pile,
    // leaving there the point it reached for the next calculation.
    bool last_row_only = false;
    std::shared_ptr<const walk_point> memo;
};

// The containers of a run as the application object owns them: the soil
// (records/soil_records.h), the report being formed and what a series hands
// on. A reader, a calculator or a writer is given only the parts it touches.
class vecs {
public:
    soil_records& getr_soil() { return soil; }
    const soil_records& getr_soil() const { return soil; }
    report_text& getr_text() { return text; }
    const report_text& getr_text() const { return text; }
    walk_series& getr_series() { return series; }
    const walk_series& getr_series() const { return series; }

private:
    soil_records soil;
    report_text text;
    walk_series series;
};

#endif
