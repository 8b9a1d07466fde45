#include "app/in_memory.h"

#include <iostream>
#include <sstream>

#include "app/calc.h"
#include "app/mainclass.h"
#include "app/soil_file_warning.h"
#include "files/vectors.h"

namespace {

// Everything written to std::cout while it lives goes into the text instead;
// the console is given back however the calculation ends.
class console_capture {
public:
    console_capture() : old(std::cout.rdbuf(text.rdbuf())) {}
    ~console_capture() { std::cout.rdbuf(old); }
    console_capture(const console_capture&) = delete;
    console_capture& operator=(const console_capture&) = delete;

    std::string get_text() const { return text.str(); }

private:
    std::ostringstream text;
    std::streambuf* old;
};

}  // namespace

int workdir_input::read()
{
    return read_adjusted([](misc_data&, pile&) {});
}

int workdir_input::read_adjusted(const std::function<void(misc_data&, pile&)>& adjust)
{
    mainclass app;
    vectors files(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                  app.getrp_vecs());
    console_capture capture;
    int status = files.set_input_data();
    if (status == 0) {
        adjust(*app.getrp_misc_data(), *app.getrp_pile());
        // Both readers run, in this order, so that each reports its own file.
        int geolchar_failed = files.set_vec_geolchar();
        int geolvert_failed = files.set_vec_geolvert();
        geology_status = (geolchar_failed || geolvert_failed) ? 1 : 0;
    }
    std::cout.flush();
    console = capture.get_text();
    misc = *app.getrp_misc_data();
    misc.getr_vec_argv().clear();
    pl = *app.getrp_pile();
    containers = *app.getrp_vecs();
    return status;
}

namespace {

template <class T>
void keep_table(std::vector<T>& kept, const std::vector<T>& read)
{
    if (kept.empty() && !read.empty())
        kept = read;
}

}  // namespace

void workdir_input::keep_tables_of(vecs& run, const std::string& run_console) const
{
    // Every message about a table (missing, short, refused, a warning) names
    // its file under tables/; a run that printed none read its tables cleanly.
    if (run_console.find("tables/") != std::string::npos)
        return;
    keep_table(tables.getr_tabl2_held(), run.getr_tabl2_held());
    keep_table(tables.getr_tabl1svp_held(), run.getr_tabl1svp_held());
    keep_table(tables.getr_tabl1svg_held(), run.getr_tabl1svg_held());
    keep_table(tables.getr_tabl6_held(), run.getr_tabl6_held());
    keep_table(tables.getr_tabl7_held(), run.getr_tabl7_held());
}

void workdir_input::lend_tables_to(vecs& run) const
{
    run.getr_tabl2_held() = tables.getr_tabl2_held();
    run.getr_tabl1svp_held() = tables.getr_tabl1svp_held();
    run.getr_tabl1svg_held() = tables.getr_tabl1svg_held();
    run.getr_tabl6_held() = tables.getr_tabl6_held();
    run.getr_tabl7_held() = tables.getr_tabl7_held();
}

calculation_outcome calculate_in_memory(const workdir_input& input, const pile& pl,
                                        side_table table)
{
    mainclass app;
    *app.getrp_misc_data() = input.get_misc();
    *app.getrp_pile() = pl;
    *app.getrp_vecs() = input.get_vecs();

    calculation_outcome outcome;
    // kestrolan -c warns about an unread soil file before its readers speak.
    std::string warning;
    {
        console_capture capture;
        warn_unread_soil_file(app.getrp_misc_data()->getr_filename_geolchar1());
        warning = capture.get_text();
    }
    {
        console_capture capture;
        if (input.geology_failed()) {
            // No calculation on geology that could not be read (as kestrolan -c).
            outcome.status = 1;
        } else {
            calc run(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                     app.getrp_vecs());
            // The report is formed here, not written: no old one is deleted.
            run.set_delete_report(0);
            // The tables read cleanly by an earlier calculation are not read again.
            run.set_keep_tables(1);
            input.lend_tables_to(*app.getrp_vecs());
            if (table == side_table::last_row) {
                app.getrp_vecs()->set_last_row_only(1);
                input.lend_walk_to(*app.getrp_vecs());
            }
            outcome.status = run.set_nes_spos_svai();
            if (outcome.status == 0)
                run.print_summary();
        }
        std::cout.flush();
        const std::string run_console = capture.get_text();
        if (!input.geology_failed()) {
            input.keep_tables_of(*app.getrp_vecs(), run_console);
            if (table == side_table::last_row)
                input.keep_walk_of(*app.getrp_vecs());
        }
        outcome.console = warning + input.get_console() + run_console;
    }
    if (!input.geology_failed())
        outcome.report = report_bytes(*app.getrp_vecs());
    outcome.pl = *app.getrp_pile();
    outcome.res = *app.getrp_results();
    return outcome;
}
