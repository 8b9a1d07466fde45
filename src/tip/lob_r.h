#ifndef KESTROLAN_TIP_LOB_R_H
#define KESTROLAN_TIP_LOB_R_H

#include <array>
#include <ostream>

#include "files/code_tables.h"
#include "records/data.h"

// Resistance of the soil under the tip of a driven pile, Table 1 of SNiP 2.02.03-85.
class Lob_R {
public:
    class exError {};
    class ex_continue {};

    // The tip at otm_ostriya of the pile in the soil, with the settings of the
    // run: the block goes to text, R and R * A to res, the messages to diag;
    // Table 1 is taken from tables.
    Lob_R(const misc_data& settings, const pile& pl, soil_records& soil, fragment_list& text,
          results& res, double& otm_ostriya, std::ostream& diag, run_tables& tables);

    // 0 R computed, 1 error (reported), 2 the tip soil carries no load.
    int Get_R();
    // After Get_R returned 0: ra = R * A, kN. Returns 0 (1 when R was not computed).
    int Get_R_A(double& ra);

private:
    // Table 1 as stored in a table file: rows are the tip depths 3..35 m,
    // columns the sand kinds (sand file) or the liquidity index 0..0.6 (clay file).
    static const int kRows = 10;
    static const int kColumns = 7;
    using table1 = std::array<std::array<int, kColumns>, kRows>;

    // What the constructor found under the tip.
    enum tip_soil_state { soil_found, soil_no_layer, soil_no_record };

    void find_tip_soil();
    void append_header();
    void set_glybina();

    void check_glybina_known() const;
    void check_column() const;
    void check_tip_soil() const;
    void check_IL_bears() const;
    void check_soil_kind() const;
    void check_IL_range() const;
    void check_length_verbose() const;
    void load_table(table1& t);
    void require_open(code_table which) const;
    void append_deep_tip_note();
    void check_length() const;
    void choose_depth_bracket(int& lo, int& hi, double& d_lo, double& d_hi) const;
    double interpolate_sand(const table1& t, int lo, int hi, double d_lo, double d_hi) const;
    double interpolate_clay(const table1& t, int lo, int hi, double d_lo, double d_hi) const;
    void apply_dense_sand();
    void apply_cap();

    const misc_data& m_settings;
    const pile& m_pile;
    soil_records& m_soil;
    fragment_list& m_text;
    results& m_results;
    std::ostream& m_diag;
    run_tables& m_tables;
    int vid_grynta = 0;
    int plotn_peska = 0;
    double& otm_ostriya;
    double area = 0;
    double IL = 0;
    double glybina = 0;
    double R = 0;

    tip_soil_state tip_soil = soil_no_layer;
    int nazv_ige = 0;          // IGE number of the tip layer, when there is one
    bool glybina_known = false;  // false when no depth case held (a level is not a number)
    bool r_computed = false;     // Get_R returned 0
};

#endif
