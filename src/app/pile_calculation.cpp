#include "app/pile_calculation.h"

#include <ostream>
#include <string>

#include "io/fragment.h"
#include "files/report_file.h"
#include "side/bok_f.h"

pile_calculation::pile_calculation(const misc_data& settings, pile& pl, soil_records& soil,
                                   report_text& text, walk_series& series, results& res,
                                   std::ostream& diag, const code_tables& tables)
    : m_settings(settings),
      m_pile(pl),
      m_soil(soil),
      m_text(text),
      m_series(series),
      m_results(res),
      m_diag(diag),
      m_tables(tables)
{
}

int pile_calculation::run(bool delete_report)
{
    try {
        start(delete_report);
        // A pile with a wrong type, shape or size is not calculated at all.
        if (m_pile.check_data(m_settings.get_verbose(), m_diag) != 0) {
            m_diag << "ERROR: Pile data check failed. Calculation terminated." << std::endl;
            throw refused();
        }
        append_coefficient_block();
        calculate_sides_and_tip();
    } catch (refused&) {
        return 1;
    }
    return 0;
}

void pile_calculation::start(bool delete_report)
{
    m_text.side.clear();
    m_text.tip.clear();
    // An old report must not survive a run, whatever the run's outcome.
    if (delete_report)
        m_old_report = remove_old_report(m_settings.getr_filename_report());
    reset_results();
}

void pile_calculation::append_coefficient_block()
{
    const std::string stars(60, '*');
    fragment_list& out = m_text.side;
    out.push_back("\n" + stars + "\n");
    out.push_back("*                Коэффициенты условий работы               *\n");
    out.push_back(stars + "\n");
    out.push_back("\nКоэффициент условий работы gamma_c = ");
    out.push_back(format_fragment("%7.3lf", m_settings.get_gamma_c()));
    out.push_back("\nКоэффициент условий работы gamma_cr = ");
    out.push_back(format_fragment("%7.3lf", m_settings.get_gamma_cr()));
    out.push_back("\nКоэффициент надежности gamma_k = ");
    out.push_back(format_fragment("%7.3lf", m_settings.get_gamma_k()));
    out.push_back("\n\n" + stars + "\n");
    out.push_back("\n");
}

void pile_calculation::calculate_sides_and_tip()
{
    // Each table this run takes says what its reading said once, at the
    // first tip level (or side element) that takes it.
    run_tables tables(m_tables);
    int flag = -1;
    Bok_f side(m_settings, m_pile, m_soil, m_text, m_series, m_results, flag, m_diag, tables);
    if (flag != 0) {
        m_diag << "ERROR in Bok_f constructor!" << std::endl;
        throw refused();
    }
    if (side.Get_f() != 0) {
        m_diag << "ERROR calculating bearing resistance of side face" << std::endl;
        throw refused();
    }
    m_results.set_nes_spos_svai_snip(side.get_nes_spos_snip());
    m_results.set_nes_spos_svai_kylon(side.get_nes_spos_kylon());
}

// In this order; ra is left as it is.
void pile_calculation::reset_results()
{
    m_results.set_alpha1(0);
    m_results.set_alpha2(0);
    m_results.set_alpha3(0);
    m_results.set_alpha4(0);
    m_results.set_r(0);
    m_results.set_fu(0);
    m_results.set_fu_kylon(0);
    m_results.set_nes_spos_svai_snip(0);
    m_results.set_nes_spos_svai_kylon(0);
}

void print_calculation_summary(const misc_data& settings, const results& res, std::ostream& diag)
{
    // The three lines go out together (one write where the console is a
    // file or a pipe; a terminal still takes them line by line).
    diag << "Calculating complete successfully. Results in " << settings.getr_filename_report()
         << '\n';
    diag << "Pile bearing resistance by SNiP 2.02.03-85, kN: " << res.get_nes_spos_svai_snip()
         << '\n';
    diag << "Pile bearing resistance by Kylon, kN: " << res.get_nes_spos_svai_kylon()
         << std::endl;
}
