#include "app/calc.h"

#include <iostream>
#include <string>

#include "io/fragment.h"
#include "files/report_file.h"
#include "side/bok_f.h"

calc::calc(misc_data*& md, pile*& pl, results*& res, vecs*& vc)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc)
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
        if (!keep_tables)
            release_tables();
        m_vecs->set_hold_tables(1);
        // An old report must not survive a run, whatever the run's outcome.
        if (delete_report)
            remove_old_report(m_misc->getr_filename_report());

        m_results->set_alpha1(0);
        m_results->set_alpha2(0);
        m_results->set_alpha3(0);
        m_results->set_alpha4(0);
        m_results->set_r(0);
        m_results->set_fu(0);
        m_results->set_fu_kylon(0);
        m_results->set_nes_spos_svai_snip(0);
        m_results->set_nes_spos_svai_kylon(0);

        // A pile with a wrong type, shape or size is not calculated at all.
        if (m_pile->check_data(m_misc->get_verbose()) != 0) {
            std::cout << "ERROR: Pile data check failed. Calculation terminated." << std::endl;
            throw exError();
        }

        append_coefficient_block();

        int flag = -1;
        Bok_f side(m_misc, m_pile, m_results, m_vecs, flag);
        if (flag != 0) {
            std::cout << "ERROR in Bok_f constructor!" << std::endl;
            throw exError();
        }
        if (side.Get_f() != 0) {
            std::cout << "ERROR calculating bearing resistance of side face" << std::endl;
            throw exError();
        }
        m_results->set_nes_spos_svai_snip(side.get_nes_spos_snip());
        m_results->set_nes_spos_svai_kylon(side.get_nes_spos_kylon());
    } catch (exError&) {
        if (!keep_tables)
            release_tables();
        return 1;
    }
    if (!keep_tables)
        release_tables();
    return 0;
}

// The tables a run held for its tip levels go with the run.
void calc::release_tables()
{
    m_vecs->set_hold_tables(0);
    m_vecs->getr_tabl2_held().clear();
    m_vecs->getr_tabl6_held().clear();
    m_vecs->getr_tabl7_held().clear();
    m_vecs->getr_tabl1svp_held().clear();
    m_vecs->getr_tabl1svg_held().clear();
}

void calc::print_summary() const
{
    // The three lines go out together (one write where the console is a
    // file or a pipe; a terminal still takes them line by line).
    std::cout << "Calculating complete successfully. Results in "
              << m_misc->getr_filename_report() << '\n';
    std::cout << "Pile bearing resistance by SNiP 2.02.03-85, kN: "
              << m_results->get_nes_spos_svai_snip() << '\n';
    std::cout << "Pile bearing resistance by Kylon, kN: "
              << m_results->get_nes_spos_svai_kylon() << std::endl;
}
