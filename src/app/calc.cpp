/*
 * Runs a pile calculation on the caller's records; the summary prints from the results that run
 * filled, so it comes second.
 */
#include "app/calc.h"

#include "app/pile_calculation.h"

calc::calc(misc_data*& md, pile*& pl, results*& res, vecs*& vc, std::ostream& diag,
           const code_tables& tables)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc), m_diag(diag), m_tables(tables)
{
}

int calc::set_nes_spos_svai()
{
    pile_calculation run(*m_misc, *m_pile, m_vecs->getr_soil(), m_vecs->getr_text(),
                         m_vecs->getr_series(), *m_results, m_diag, m_tables);
    // The old report's stat is kept on failure too, as mainclass::calculate still writes a report
    // then.
    const int status = run.run(delete_report != 0);
    m_old_report = run.old_report();
    return status;
}

void calc::print_summary() const
{
    print_calculation_summary(*m_misc, *m_results, m_diag);
}
