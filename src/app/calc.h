#ifndef KESTROLAN_APP_CALC_H
#define KESTROLAN_APP_CALC_H

#include "records/data.h"

// The calculation run: a clean start, the pile check, the coefficient block
// and the side-resistance calculator that carries the tip calculation.
class calc {
public:
    class exError {};

    calc(misc_data*& md, pile*& pl, results*& res, vecs*& vc);

    // 0 when the calculation completed, 1 when it failed (message on the console).
    int set_nes_spos_svai();
    // The three summary lines of a completed calculation.
    void print_summary() const;

private:
    void append_coefficient_block();
    void release_tables();

    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
};

#endif
