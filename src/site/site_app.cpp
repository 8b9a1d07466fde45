#include "site/site_app.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

#include "files/atomic_file.h"
#include "files/interrupts.h"
#include "app/soil_file_warning.h"
#include "cli/conventions.h"
#include "cli/output_path.h"
#include "site/borehole.h"
#include "site/site_calc.h"
#include "site/site_console.h"
#include "site/site_csv.h"
#include "site/site_html.h"
#include "site/site_json.h"
#include "site/site_options.h"
#include "site/site_workdirs.h"
#include "sweep/sweep.h"
#include "sweep/sweep_app.h"
#include "sweep/sweep_text.h"

namespace site {

namespace {

const char* const kName = "kestrolan-site";
const int kStatusFailed = cli::kStatusFailed;
const int kStatusArguments = cli::kStatusRefused;
const long kMaxCalculations = 20000000;

using boreholes_t = std::vector<std::unique_ptr<borehole>>;

void say(const std::string& message)
{
    cli::say(kName, message);
}

int refuse_arguments(const std::string& message)
{
    return cli::refuse_command_line(kName, message);
}

// Standard output, checked: a full disk or a closed pipe is a failed run.
int to_stdout(const std::string& text)
{
    std::cout.flush();
    std::string message;
    if (cli::write_standard_output(text, message) != 0) {
        say(message);
        return kStatusFailed;
    }
    return 0;
}

// The working directories' name as the directory itself: "W/" names W, whose
// parent is where it is staged and renamed into, and "-" is no standard output.
std::string workdirs_name(const std::string& given)
{
    return given == "-" ? "./-" : without_closing_slashes(given);
}

// The outputs of a run, their paths taken before the program changes to the
// site's directory.
struct site_outputs {
    explicit site_outputs(const site_options& opts)
        : files{cli::output_path("--csv", opts.get_csv(), opts.get_directory()),
                cli::output_path("--json", opts.get_json(), opts.get_directory()),
                cli::output_path("--html", opts.get_html(), opts.get_directory())},
          workdirs_path("--workdirs", workdirs_name(opts.get_workdirs()), opts.get_directory()),
          workdirs_given(opts.get_workdirs()),
          workdirs(workdirs_path.get_path())
    {
    }
    bool any_on_stdout() const
    {
        for (const cli::output_path& f : files)
            if (f.is_stdout())
                return true;
        return false;
    }

    cli::output_path files[3];
    cli::output_path workdirs_path;
    std::string workdirs_given;
    std::string workdirs;
};

int read_boreholes(const std::string& list, boreholes_t& out, int& status)
{
    std::vector<borehole_entry> entries;
    std::string message;
    if (read_borehole_list(list, entries, message) != 0) {
        say(message);
        // A list that is there but refused is a refused argument; one that
        // cannot be read is a failed run.
        std::error_code ec;
        status = std::filesystem::is_regular_file(list, ec) ? kStatusArguments : kStatusFailed;
        return 1;
    }
    for (const borehole_entry& e : entries) {
        out.push_back(std::make_unique<borehole>(e));
        if (out.back()->read() != 0) {
            // The site's own input data file is refused: no borehole calculates.
            std::cerr << out.back()->get_input().get_console() << std::flush;
            status = kStatusFailed;
            return 1;
        }
        out.back()->share_tables_of(*out.front());
    }
    return 0;
}

// No output may name an input of a borehole's calculation (the report that
// the site's input data file names, any borehole's column file, the borehole
// list, the tables), nor two outputs one file: 0, or 1 said.
int check_outputs(const site_outputs& outs, const boreholes_t& boreholes, const std::string& list)
{
    std::vector<std::string> others = {list};
    for (const auto& b : boreholes)
        others.push_back(b->get_entry().column);
    const std::string& column = boreholes.front()->get_entry().column;
    const std::string& report = boreholes.front()->get_input().get_misc().getr_filename_report();
    std::vector<cli::output_path> all(std::begin(outs.files), std::end(outs.files));
    std::string message;
    int refused = cli::check_outputs(all, column, report, others, message);
    // The working directories, a new directory, are checked as any output
    // once they are known not to exist: against the inputs (never inside
    // tables/) and the files, which are put in place before them (a file of
    // the same name would make them fail only at the end of the run).
    if (refused == 0 && !outs.workdirs.empty()) {
        all.push_back(outs.workdirs_path);
        refused = check_workdirs(outs.workdirs, outs.workdirs_given, message) != 0 ||
                  cli::check_outputs(all, column, report, others, message) != 0;
    }
    if (refused != 0)
        say(message);
    return refused;
}

// The level of the range farthest from 0 at any borehole, m: by lengths each
// borehole's levels hang below its own ground at the pile head.
double farthest_level(const site_plan& plan, const boreholes_t& boreholes)
{
    if (!plan.by_lengths())
        return std::max(std::fabs(plan.get_from()), std::fabs(plan.get_to()));
    double top = 0;
    for (const auto& b : boreholes) {
        const double head = b->get_input().get_pile().get_otm_y_golovi_svai();
        top = std::max({top, std::fabs(head - plan.get_from()), std::fabs(head - plan.get_to())});
    }
    return top;
}

// As the sweep does: a step finer than the calculation tells levels apart
// gives levels that it calculates as the same one, and answers to digits that
// the calculation never held.
int check_step(const site_plan& plan, const boreholes_t& boreholes)
{
    const double top = farthest_level(plan, boreholes);
    const double resolution = sweep::level_resolution(top);
    if (!(plan.get_step() < resolution * (1 - 1e-9)))
        return 0;
    const std::string step = sweep::level_text(plan.get_step());
    return refuse_arguments(
        (plan.by_lengths() ? "--lengths: the step " + step : "--step " + step) +
        " m is finer than the resolution of the levels, " + sweep::level_text(resolution) +
        " m (the calculation holds a level to five significant digits; at " +
        sweep::level_text(top) + " m that is " + sweep::level_text(resolution) + " m)");
}

int check_plan(const site_plan& plan, const boreholes_t& all)
{
    const std::size_t boreholes = all.size();
    if (plan.has_load()) {
        if (int refused = check_step(plan, all))
            return refused;
    }
    // Each calculation keeps its numbers (80 bytes a level) until the outputs
    // are written; a run beyond this would take hours and gigabytes.
    const double total = static_cast<double>(boreholes) * plan.get_sections().size() *
                         (plan.has_load() ? std::max(plan.count(), 1) : 1);
    if (total > kMaxCalculations)
        return refuse_arguments("the run has " + std::to_string(static_cast<long long>(total)) +
                                " calculations, more than " + std::to_string(kMaxCalculations) +
                                "; take fewer boreholes, sections or levels");
    if (!plan.has_load())
        return 0;
    if (plan.count() < 1)
        return refuse_arguments("the range holds no tip level");
    if (plan.count() > sweep::kMaxLevels)
        return refuse_arguments("the range has " + std::to_string(plan.count()) +
                                " levels, more than " + std::to_string(sweep::kMaxLevels) +
                                "; take a larger step");
    return 0;
}

// kestrolan -c's warning that the soil file the input names is not the one
// read, once for the whole site, where the site's messages go.
void warn_of_unread_soil_file(const borehole& b)
{
    warn_unread_soil_file(b.get_input().get_misc().getr_filename_geolchar1(), std::cerr);
}

// The bytes of an output are formed only when it is asked for: the JSON of a
// large site is many megabytes.
int write_file(const cli::output_path& f, const std::function<std::string()>& bytes)
{
    std::string message;
    if (!f.is_wanted() || cli::write_output(f, bytes(), message) == 0)
        return 0;
    say(message);
    return kStatusFailed;
}

int write_outputs(const site_view& v, const site_outputs& outs)
{
    const std::string console = format_matrix(v) + format_summary(v);
    int status = 0;
    if (outs.any_on_stdout())
        std::cerr << console << std::flush;  // standard output holds only the data
    else
        status = to_stdout(console);
    status |= write_file(outs.files[0], [&v] { return format_site_csv(v); });
    status |= write_file(outs.files[1], [&v] { return format_site_json(v); });
    status |= write_file(outs.files[2], [&v] { return format_site_html(v); });
    std::string message;
    if (!outs.workdirs.empty() &&
        write_workdirs(outs.workdirs, v.boreholes, message, interrupt_signal()) != 0) {
        say(outs.workdirs_path.shown(message));
        status = kStatusFailed;
    }
    return status;
}

int thread_count(const site_options& opts)
{
    if (opts.get_jobs() > 0)
        return opts.get_jobs();
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxJobs));
}

int calculate_and_write(const site_options& opts, const boreholes_t& boreholes,
                        const site_plan& plan, const site_outputs& outs)
{
    std::vector<borehole_result> results;
    const bool progress =
        plan.calculations(boreholes.size()) > sweep::kProgressLevels && isatty(STDERR_FILENO);
    int stopped = calculate_site(boreholes, plan, thread_count(opts), progress, results);
    if (stopped == kStatusFailed) {
        say("not enough memory for the calculation; nothing written");
        return kStatusFailed;
    }
    if (stopped != 0) {
        say("interrupted; nothing written");
        return stopped;
    }
    const site_summary summary = summarize(results, plan);
    const site_view view{boreholes, plan, results, summary, site_decimals(boreholes, plan)};
    int status = write_outputs(view, outs);
    if (interrupt_signal() != 0)
        return 128 + interrupt_signal();
    if (summary.calculated < static_cast<int>(boreholes.size()))
        status = kStatusFailed;
    return status;
}

}  // namespace

namespace {

int run(const std::vector<std::string>& args)
{
    cli::take_over_signals();
    site_options opts;
    std::string message;
    if (opts.parse(args, message) != 0)
        return refuse_arguments(message);
    if (opts.get_help() || opts.get_version())
        return cli::print_information(kName, opts.get_help() ? site_usage() : site_version());

    const site_outputs outs(opts);
    if (cli::enter_directory(opts.get_directory(), message) != 0) {
        say(message);
        return kStatusArguments;
    }
    boreholes_t boreholes;
    int status = 0;
    if (read_boreholes(opts.get_boreholes(), boreholes, status) != 0)
        return status;
    const site_plan plan(opts, boreholes.front()->get_input().get_pile());
    if (int refused = check_plan(plan, boreholes))
        return refused;
    if (check_outputs(outs, boreholes, opts.get_boreholes()) != 0)
        return kStatusArguments;
    warn_of_unread_soil_file(*boreholes.front());
    return calculate_and_write(opts, boreholes, plan, outs);
}

}  // namespace

int run_site(const std::vector<std::string>& args)
{
    return cli::run_within_memory(kName, "not enough memory for the calculation and its outputs",
                                  [&] { return run(args); });
}

}  // namespace site
