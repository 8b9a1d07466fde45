#ifndef KESTROLAN_SIDE_BOK_F_H
#define KESTROLAN_SIDE_BOK_F_H

#include <ostream>
#include <string>
#include <vector>

#include "files/code_tables.h"
#include "io/fixed_row.h"
#include "io/okryglenie.h"
#include "records/data.h"
#include "side/tabl2_f.h"
#include "side/walk_point.h"
#include "side/walk_state.h"
#include "side/walk_step.h"

// Bearing resistance of the pile along its side surface, by SNiP 2.02.03-85
// and by Coulomb friction, joined with the tip resistance element by element.
class Bok_f {
public:
    // Writes "ERROR (EXCEPTION)" to the diagnostics when created; caught
    // inside the same operation.
    class exError {
    public:
        explicit exError(std::ostream& diag);
    };

    // The side of the pile (whose levels Get_f rounds in place) in the soil,
    // with the settings of the run: the side part of the report and, through
    // the tip calculators, the tip part go to text; the bearing resistances to
    // res; what a series hands on to series; the messages to diag; the code
    // tables are taken from tables, which the tip calculators share. result:
    // 0 ready, 1 failure.
    Bok_f(const misc_data& settings, pile& pl, soil_records& soil, report_text& text,
          walk_series& series, results& res, int& result, std::ostream& diag,
          run_tables& tables);

    // The whole side and tip calculation: 0 success, 1 failure.
    int Get_f();

    double get_nes_spos_snip() const { return nes_spos_snip; }
    double get_nes_spos_kylon() const { return nes_spos_kylon; }

private:
    // Constructor steps.
    void append_parameters(double perimeter);
    int set_planning();

    // Opening of Get_f.
    void round_levels();
    int check_length();
    int check_dz();
    void append_depth_warning();
    void append_table_header();
    void set_start_level();

    // The values of one row of the side table.
    struct side_row {
        double z = 0;    // depth of the element's middle, m
        double h = 0;    // thickness of the element, m
        double tip = 0;  // tip resistance, kN
        tabl2_f::friction fr;
        double fd_snip = 0, fd_kylon = 0, n_snip = 0, n_kylon = 0;
    };

    // The element walk.
    void reserve_rows(fragment_list& out, size_t layers) const;
    int walk();
    int check_column();
    walk_pile bounds_of_walk() const;
    int walk_column(const std::vector<data_geolvert>& column);
    int walk_layer();
    void report_level_not_lowered(double h) const;
    int finish_walk();
    void resume_walk();
    void warn_layer_above_head();
    walk_point::pile_values point_pile() const;
    void note_step();
    void keep_point();

    // The row of each element.
    int form_row(double h);
    void round_shown(side_row& row);
    void add_capacity(side_row& row) const;
    int lookup_friction(double z, double z_exact, double h, tabl2_f::friction& fr);
    bool row_finite(const side_row& row) const;
    int check_row_finite(const side_row& row) const;
    bool tip_soil_carries_load();
    // The tip calculator of the pile at the element's bottom; its blocks are
    // then handed on where the report's text takes them as they come.
    int evaluate_tip(double& tip);
    int run_tip_calculator(double& tip);
    void append_row(const side_row& row);
    void append_kept_row();

    const misc_data& m_settings;
    pile& m_pile;
    soil_records& m_soil;
    report_text& m_text;
    walk_series& m_series;
    results& m_results;
    std::ostream& m_diag;
    run_tables& m_tables;
    bool srezka_bolee_3m = false;
    bool podsypka_bolee_3m = false;
    double rasst_ot_pyaty = 0;
    int& m_result;
    double nes_spos_snip = 0;
    double nes_spos_kylon = 0;
    double u = 0;

    // The roundings of the shown values that often repeat row after row.
    struct row_repeats {
        okryglenie_repeat h;
        okryglenie_repeat fmin;
        okryglenie_repeat fmax;
        okryglenie_repeat f;
        okryglenie_repeat xi;
        okryglenie_repeat tay;
    };
    row_repeats m_repeats;

    // The side table's row: its 22 columns in their formats, in order.
    using row_columns = fixed_row<
        fixed_int<7, true, '\t'>,     // IGE          %-7d
        fixed_real<7, 3, '\t'>,       // z            %7.3lf
        fixed_real<7, 3, '\t'>,       // level
        fixed_real<7, 3, '\t'>,       // h
        fixed_int<7, false, '\t'>,    // soil kind    %7d
        fixed_real<10, 3, '\t'>,      // f min        %10.3lf
        fixed_real<10, 3, '\t'>,      // f max
        fixed_real<10, 3, '\t'>,      // f
        fixed_real<10, 3, '\t'>,      // f*h
        fixed_real<10, 3, '\t'>,      // side by SNiP
        fixed_real<10, 3, '\t'>,      // the same with gamma_cf
        fixed_real<10, 3, '\t'>,      // szg
        fixed_real<7, 3, '\t'>,       // phi
        fixed_real<7, 3, '\t'>,       // c
        fixed_real<7, 4, '\t'>,       // xi           %7.4lf
        fixed_real<10, 3, '\t'>,      // tau
        fixed_real<10, 2, '\t'>,      // side by Coulomb friction   %10.2lf
        fixed_real<10, 2, '\t'>,      // tip
        fixed_real<10, 2, '\t'>,      // bearing resistance
        fixed_real<10, 2, '\t'>,      // the same by Coulomb friction
        fixed_real<10, 2, '\t'>,      // design load
        fixed_real<10, 2, '\n'>>;     // the same by Coulomb friction

    tabl2_f m_tabl2;
    row_columns m_columns;
    double otm_nachala = 0;          // start level of the walk, m
    double smeshenie_glybiny = 0;    // depth of the start level below the reference level, m

    // What the walk reads of the pile, and everything it carries from one
    // element to the next.
    walk_pile m_bounds;
    walk_state m_walk;

    // A calculation that needs only the side table's last row: the values of
    // the latest row, formatted when the walk has ended.
    bool m_last_row_only = false;
    bool m_row_kept = false;
    side_row m_kept_row;

    // The point above the tip zone that this walk leaves for the next
    // calculation (walk_point.h).
    bool m_point_kept = false;
};

#endif
