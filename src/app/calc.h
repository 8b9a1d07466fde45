#ifndef KESTROLAN_APP_CALC_H
#define KESTROLAN_APP_CALC_H

#include <sys/stat.h>

#include <optional>
#include <ostream>

#include "files/code_tables.h"
#include "records/data.h"

// The calculation run over the application object's records: it hands each
// part of them to the pile calculation (app/pile_calculation.h), which
// touches only what it is given.
class calc {
public:
    // The messages of the run go to diag; the code tables are those of the
    // working directory, read by this run or an earlier one.
    calc(misc_data*& md, pile*& pl, results*& res, vecs*& vc, std::ostream& diag,
         const code_tables& tables);

    // 0 when the calculation completed, 1 when it failed (message on diag).
    int set_nes_spos_svai();
    // The three summary lines of a completed calculation.
    void print_summary() const;
    // 1 (the default): the run deletes the old report file at its start, so
    // that no report of an earlier run survives it. 0: a calculation whose
    // report is formed in memory and never written leaves the file alone.
    void set_delete_report(int v) { delete_report = v; }
    // The stat of the report the run deleted (nothing when it deleted none).
    const std::optional<struct stat>& old_report() const { return m_old_report; }

private:
    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
    std::ostream& m_diag;
    const code_tables& m_tables;
    int delete_report = 1;
    std::optional<struct stat> m_old_report;
};

#endif
