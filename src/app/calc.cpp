#include "app/calc.h"

#include <ostream>
#include <string>

#include "io/fragment.h"
#include "files/report_file.h"
#include "side/bok_f.h"

calc::calc(misc_data*& md, pile*& pl, results*& res, vecs*& vc, std::ostream& diag,
           const code_tables& tables)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc), m_diag(diag), m_tables(tables)
{
}

void calc::append_coefficient_block()
{
    const std::string stars(60, '*');
    fragment_list& out = m_vecs->getr_vec_bok_text();
    out.push_back("\n" + stars + "\n");
    out.push_back("*                Коэффициенты условий работы               *\n");
    out.push_back(stars + "\n");
    out.push_back("\nКоэффициент условий работы gamma_c = ");
    out.push_back(format_fragment("%7.3lf", m_misc->get_gamma_c()));
    out.push_back("\nКоэффициент условий работы gamma_cr = ");
    out.push_back(format_fragment("%7.3lf", m_misc->get_gamma_cr()));
    out.push_back("\nКоэффициент надежности gamma_k = ");
    out.push_back(format_fragment("%7.3lf", m_misc->get_gamma_k()));
    out.push_back("\n\n" + stars + "\n");
    out.push_back("\n");
}

int calc::set_nes_spos_svai()
{
    try {
        m_vecs->getr_vec_bok_text().clear();
        m_vecs->getr_vec_lob_text().clear();
        // An old report must not survive a run, whatever the run's outcome.
        if (delete_report)
            remove_old_report(m_misc->getr_filename_report());
        reset_results();

        // A pile with a wrong type, shape or size is not calculated at all.
        if (m_pile->check_data(m_misc->get_verbose(), m_diag) != 0) {
            m_diag << "ERROR: Pile data check failed. Calculation terminated." << std::endl;
            throw exError();
        }

        append_coefficient_block();

        // Each table this run takes says what its reading said once, at the
        // first tip level (or side element) that takes it.
        run_tables tables(m_tables);
        int flag = -1;
        Bok_f side(*m_misc, *m_pile, m_vecs->getr_soil(), m_vecs->getr_text(),
                   m_vecs->getr_series(), *m_results, flag, m_diag, tables);
        if (flag != 0) {
            m_diag << "ERROR in Bok_f constructor!" << std::endl;
            throw exError();
        }
        if (side.Get_f() != 0) {
            m_diag << "ERROR calculating bearing resistance of side face" << std::endl;
            throw exError();
        }
        m_results->set_nes_spos_svai_snip(side.get_nes_spos_snip());
        m_results->set_nes_spos_svai_kylon(side.get_nes_spos_kylon());
    } catch (exError&) {
        return 1;
    }
    return 0;
}

// In this order; ra is left as it is.
void calc::reset_results()
{
    m_results->set_alpha1(0);
    m_results->set_alpha2(0);
    m_results->set_alpha3(0);
    m_results->set_alpha4(0);
    m_results->set_r(0);
    m_results->set_fu(0);
    m_results->set_fu_kylon(0);
    m_results->set_nes_spos_svai_snip(0);
    m_results->set_nes_spos_svai_kylon(0);
}

void calc::print_summary() const
{
    // The three lines go out together (one write where the console is a
    // file or a pipe; a terminal still takes them line by line).
    m_diag << "Calculating complete successfully. Results in "
           << m_misc->getr_filename_report() << '\n';
    m_diag << "Pile bearing resistance by SNiP 2.02.03-85, kN: "
           << m_results->get_nes_spos_svai_snip() << '\n';
    m_diag << "Pile bearing resistance by Kylon, kN: "
           << m_results->get_nes_spos_svai_kylon() << std::endl;
}
