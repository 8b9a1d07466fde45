#include "app/in_memory.h"

#include <filesystem>
#include <sstream>

#include "app/calc.h"
#include "app/mainclass.h"
#include "app/soil_file_warning.h"
#include "files/vectors.h"

namespace {

// The directory the process stands in, for tables that must be found there
// later whatever the process does meanwhile; "" (the current directory, as
// it then is) when the system cannot name it.
std::string current_directory()
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string() : here.string();
}

}  // namespace

int workdir_input::read()
{
    return read_adjusted([](misc_data&, pile&) {});
}

int workdir_input::read_adjusted(const std::function<void(misc_data&, pile&)>& adjust)
{
    // Every reading starts from fresh records, as a run of kestrolan -c does.
    misc = misc_data();
    pl = pile();
    containers = vecs();
    std::ostringstream said;
    int status = read_input_data(misc, pl, said);
    if (status == 0) {
        adjust(misc, pl);
        // Both readers run, in this order, so that each reports its own file.
        soil_records& soil = containers.getr_soil();
        int geolchar_failed = read_soil_file(soil, said);
        int geolvert_failed = read_column_file(misc.getr_filename_geolvert(), soil, said);
        geology_status = (geolchar_failed || geolvert_failed) ? 1 : 0;
    }
    console = said.str();
    tables = std::make_shared<const code_tables>(current_directory());
    series = std::make_shared<series_point>();
    return status;
}

void workdir_input::keep_walk_of(const vecs& run) const
{
    std::lock_guard<std::mutex> hold(series->lock);
    series->walk = run.get_walk_memo();
}

void workdir_input::lend_walk_to(vecs& run) const
{
    run.set_walk_memo(get_walk_point());
}

std::shared_ptr<const walk_point> workdir_input::get_walk_point() const
{
    std::lock_guard<std::mutex> hold(series->lock);
    return series->walk;
}

namespace {

// The calculation proper, its messages and summary into console.
int run_calculation(const workdir_input& input, mainclass& app, side_table table,
                    std::ostream& console)
{
    calc run(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(), app.getrp_vecs(),
             console, input.get_tables());
    // The report is formed here, not written: no old one is deleted.
    run.set_delete_report(0);
    if (table == side_table::last_row) {
        app.getrp_vecs()->set_last_row_only(1);
        input.lend_walk_to(*app.getrp_vecs());
    }
    const int status = run.set_nes_spos_svai();
    if (status == 0)
        run.print_summary();
    if (table == side_table::last_row)
        input.keep_walk_of(*app.getrp_vecs());
    return status;
}

}  // namespace

calculation_outcome calculate_in_memory(const workdir_input& input, const pile& pl,
                                        side_table table)
{
    mainclass app;
    *app.getrp_misc_data() = input.get_misc();
    *app.getrp_pile() = pl;
    *app.getrp_vecs() = input.get_vecs();

    calculation_outcome outcome;
    std::ostringstream console;
    // kestrolan -c warns about an unread soil file before its readers speak.
    warn_unread_soil_file(app.getrp_misc_data()->getr_filename_geolchar1(), console);
    console << input.get_console();
    // No calculation on geology that could not be read (as kestrolan -c).
    if (input.geology_failed())
        outcome.status = 1;
    else
        outcome.status = run_calculation(input, app, table, console);
    outcome.console = console.str();
    if (!input.geology_failed())
        outcome.report = report_bytes(app.getrp_vecs()->getr_text());
    outcome.pl = *app.getrp_pile();
    outcome.res = *app.getrp_results();
    return outcome;
}
