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
    // 1 (the default): the run deletes the old report file at its start, so
    // that no report of an earlier run survives it. 0: a calculation whose
    // report is formed in memory and never written leaves the file alone.
    void set_delete_report(int v) { delete_report = v; }
    // 0 (the default): the code tables a run reads are held for its tip
    // levels and let go at its end. 1: the caller keeps them in the records
    // for further runs over the same working directory (tables held on
    // entry are used as read).
    void set_keep_tables(int v) { keep_tables = v; }

private:
    void append_coefficient_block();
    void release_tables();

    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
    int delete_report = 1;
    int keep_tables = 0;
};

#endif
