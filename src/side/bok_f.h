#ifndef KESTROLAN_SIDE_BOK_F_H
#define KESTROLAN_SIDE_BOK_F_H

#include "records/data.h"

// Bearing resistance of the pile along its side surface, by SNiP 2.02.03-85
// and by Coulomb friction, joined with the tip resistance element by element.
class Bok_f {
public:
    // Writes "ERROR (EXCEPTION)" when created; caught inside the same operation.
    class exError {
    public:
        exError();
    };

    // result: 0 ready, 1 failure.
    Bok_f(misc_data*& md, pile*& pl, results*& res, vecs*& vc, int& result);

    // The whole side and tip calculation: 0 success, 1 failure.
    int Get_f();

    double get_nes_spos_snip() const { return nes_spos_snip; }
    double get_nes_spos_kylon() const { return nes_spos_kylon; }

private:
    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
    double summa_fh = 0;
    double f_sloya = 0;
    double fh_sloya = 0;
    bool srezka_bolee_3m = false;
    bool podsypka_bolee_3m = false;
    double summa_fh_cf = 0;
    double rasst_ot_pyaty = 0;
    int& m_result;
    double nes_spos_snip = 0;
    double nes_spos_kylon = 0;
    double u = 0;
};

#endif
