#include "app/in_memory.h"

#include <sstream>

#include "app/pile_calculation.h"
#include "app/soil_file_warning.h"
#include "files/vectors.h"

int workdir_input::read()
{
    return read_adjusted([](misc_data&, pile&) {});
}

int workdir_input::read_adjusted(const std::function<void(misc_data&, pile&)>& adjust)
{
    // Every reading starts from fresh records, as a run of kestrolan -c does.
    misc = misc_data();
    pl = pile();
    soil = soil_records();
    std::ostringstream said;
    int status = read_input_data(misc, pl, said);
    if (status == 0) {
        adjust(misc, pl);
        geology_status = read_geology(misc.getr_filename_geolvert(), soil, said);
        // Held without the room the reading grew them by, and indexed once
        // here, so that every program that looks a layer's or an IGE's record
        // up in the input (a figure per layer, a value per element) does it
        // by a binary search; a calculation's copy keeps the index.
        soil.getr_vec_geolchar().shrink_to_fit();
        soil.getr_vec_geolvert().shrink_to_fit();
        soil.index_records();
    }
    console = said.str();
    // The directory the process stands in, held: the tables are found there
    // later whatever the process does meanwhile.
    tables = std::make_shared<const code_tables>(".");
    series = std::make_shared<series_point>();
    return status;
}

void workdir_input::keep_walk_of(const walk_series& run) const
{
    std::lock_guard<std::mutex> hold(series->lock);
    series->walk = run.memo;
}

void workdir_input::lend_walk_to(walk_series& run) const
{
    run.memo = get_walk_point();
}

std::shared_ptr<const walk_point> workdir_input::get_walk_point() const
{
    std::lock_guard<std::mutex> hold(series->lock);
    return series->walk;
}

namespace {

// The calculation proper on the pile and the soil records given (the
// input's, or a copy of them for a calculation that may run beside others);
// its messages and summary into console.
int run_calculation(const workdir_input& input, soil_records& soil, pile& pl, results& res,
                    report_text& text, side_table table, std::ostream& console)
{
    walk_series walk;
    if (table == side_table::last_row) {
        walk.last_row_only = true;
        input.lend_walk_to(walk);
    }
    pile_calculation run(input.get_misc(), pl, soil, text, walk, res, console,
                         input.get_tables());
    // The report is formed here, not written: no old one is deleted.
    const int status = run.run(false);
    if (status == 0)
        print_calculation_summary(input.get_misc(), res, console);
    if (table == side_table::last_row)
        input.keep_walk_of(walk);
    return status;
}

}  // namespace

namespace {

calculation_outcome calculate(const workdir_input& input, soil_records* own_soil,
                              const pile& pl, side_table table, report_text& text)
{
    calculation_outcome outcome;
    outcome.pl = pl;
    std::ostringstream console;
    // kestrolan -c warns about an unread soil file before its readers speak.
    warn_unread_soil_file(input.get_misc().getr_filename_geolchar1(), console);
    console << input.get_console();
    // No calculation on geology that could not be read (as kestrolan -c).
    if (input.geology_failed()) {
        outcome.status = 1;
    } else if (own_soil) {
        outcome.status =
            run_calculation(input, *own_soil, outcome.pl, outcome.res, text, table, console);
    } else {
        soil_records soil = input.get_soil();
        outcome.status = run_calculation(input, soil, outcome.pl, outcome.res, text, table, console);
    }
    outcome.console = console.str();
    return outcome;
}

}  // namespace

calculation_outcome calculate_in_memory(const workdir_input& input, const pile& pl,
                                        side_table table)
{
    report_text text;
    if (table == side_table::results) {
        // A pile with a long tip zone writes a block for each of its tip
        // elements: hundreds of megabytes that no one reads.
        text.tip_sink = [](std::string_view) {};
        table = side_table::last_row;
    }
    calculation_outcome outcome = calculate(input, nullptr, pl, table, text);
    if (!input.geology_failed())
        outcome.report = report_bytes(text);
    return outcome;
}

calculation_outcome calculate_in_memory(workdir_input& input, const pile& pl, report_text& text)
{
    // The calculation starts its report afresh; a sink set for the tip blocks stays.
    return calculate(input, &input.getr_soil(), pl, side_table::whole, text);
}
