#ifndef KESTROLAN_TIP_LOB_R_BYR_H
#define KESTROLAN_TIP_LOB_R_BYR_H

#include <ostream>
#include <string>

#include "files/code_tables.h"
#include "records/data.h"

// Resistance of the soil under the tip of a bored pile: Table 6 and formulas
// (12)/(13) of SNiP 2.02.03-85 in sand, Table 7 in silty clay.
//
// One object serves one tip level: the constructor does the whole calculation
// and reports its outcome in `status`; after status 0 the caller takes R * A
// from Get_R_A. No exception leaves the class.
class Lob_R_Byr {
public:
    class exError {};
    class ex_continue {};

    // status: 0 R computed, 1 a step failed (reported), 2 the tip soil carries no load.
    // vid_grynta_pod_koncom receives the soil case: 2 sand by formula (12),
    // 3 sand by formula (13), 4 silty clay by Table 7.
    // The tip at otm_ostriya of the pile in the soil, with the settings of
    // the run: the block goes to text, R and R * A to res, the messages to
    // diag; Tables 6 and 7 are taken from tables.
    Lob_R_Byr(const misc_data& settings, const pile& pl, soil_records& soil, fragment_list& text,
              results& res, double& otm_ostriya, int& vid_grynta_pod_koncom, int& status,
              std::ostream& diag, run_tables& tables);

    // After status 0: R * A, kN.
    double Get_R_A();

    // The steps of the calculation, in the order the constructor runs them.
    // Each returns 0 on success, 1 on failure (with its message on the console).
    int SetAlpha();                      // tables/tabl6.txt into alpha_massiv
    int SetR_byr_Massiv();               // tables/tabl7.txt into R_byr_Massiv
    int SetPesokInterpolationParam();    // sand: brackets of h/d and of the friction angle
    int SetAlpha1();
    int SetAlpha2();
    int SetAlpha3();
    int SetAlpha4();
    int SetGammaSredn();                 // mean unit weight above the tip (both branches)
    int SetRByrPesok();                  // sand: formula (12) or (13)
    int SetPilGlinInterpolationParam();  // silty clay: brackets of depth and IL
    int SetRByrPilGlin();                // silty clay: bilinear interpolation in Table 7

private:
    // The constructor's steps before the tables: each throws exError (or
    // ex_continue for soil that carries no load) after its console message.
    void take_area();
    void find_tip_soil();
    void adjust_soil_case();
    void check_tip_soil_bears() const;
    void check_bored_kind() const;
    void append_header();
    bool set_glybina();  // false when a level is not a number
    // Runs a step; on failure writes `failure` (when not null) and throws exError.
    void run_step(int (Lob_R_Byr::*step)(), const char* failure);
    void read_tables();
    void sand_branch();
    void clay_branch();

    // Parts of the steps; each throws exError, after its message where it has one.
    void set_ratio_bracket();
    void set_angle_bracket();
    void append_sand_interpolation();
    void set_depth_bracket();
    void check_column_reaches_tip() const;
    void check_layer_holding_tip() const;
    void set_IL_bracket();
    void append_clay_interpolation();
    void weigh_soil_above_tip(double& thickness_total, double& weighted) const;

    // Row k of Table 6 interpolated linearly at the tip layer's friction angle.
    double alpha_at_angle(int k) const;
    // The table's cells into cells: 0 taken, 1 not (message written).
    int take_table(code_table which, double* cells);
    void append(const std::string& text);
    void append_value(const char* format, double value);
    void append_value(const char* format, int value);
    int printing() const;

    const misc_data& m_settings;
    const pile& m_pile;
    soil_records& m_soil;
    fragment_list& m_text;
    results& m_results;
    std::ostream& m_diag;
    run_tables& m_tables;
    double& otm_ostriya;
    int& status;
    int vid_grynta = 0;
    int& vid_grynta_pod_koncom;
    int plotn_peska = 0;
    int row_min = 0;
    int row_max = 0;
    int col_min = 0;
    int col_max = 0;
    double alpha_massiv[14][9] = {};
    double R_byr_Massiv[10][7] = {};
    double alpha1 = 0;
    double alpha2 = 0;
    double alpha3 = 0;
    double alpha4 = 0;
    double glybina = 0;
    double IL = 0;
    double area = 0;
    double fi1 = 0;
    double plotnost1 = 0;
    double otnoshenie = 0;
    double otnoshenie_min = 0;
    double otnoshenie_max = 0;
    double ygol_min = 0;
    double ygol_max = 0;
    double gamma_sredn = 0;
    double glybina_min = 0;
    double glybina_max = 0;
    double IL_min = 0;
    double IL_max = 0;
    double R = 0;
};

#endif
