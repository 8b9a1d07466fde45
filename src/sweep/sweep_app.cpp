/*
 * Runs a sweep from the command line to the exit status: it parses the options, enters the working
 * directory, reads the input, settles the range of tip levels, calculates each level for each
 * section and writes the table and the files. Options, range and output paths are tested before
 * the first level is calculated, so a refusal costs no calculation. The list of sections and the
 * list of results are parallel vectors matched by index. Most helpers print their own message
 * through say() and return nonzero on failure, which run() turns into an exit status.
 */
#include "sweep/sweep_app.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/soil_file_warning.h"
#include "cli/conventions.h"
#include "cli/output_path.h"
#include "files/interrupts.h"
#include "sweep/json_output.h"
#include "sweep/level_result.h"
#include "sweep/load_answer.h"
#include "sweep/progress_line.h"
#include "sweep/section.h"
#include "sweep/svg_plot.h"
#include "sweep/sweep.h"
#include "sweep/sweep_options.h"
#include "sweep/sweep_text.h"
#include "sweep/table.h"

namespace sweep {

namespace {

const char* const kName = "kestrolan-sweep";
// The default first tip level lies this far below the ground at the pile
// head: a pile must be longer than 3 m, and half a metre more leaves room.
const double kDefaultDepth = 3.5;

const int kStatusFailed = cli::kStatusFailed;
const int kStatusArguments = cli::kStatusRefused;

void say(const std::string& message)
{
    cli::say(kName, message);
}

// The range of upper tip levels, from the options or the input's defaults.
struct level_range {
    // Levels in metres, positive upward: from is the highest, to the lowest, and step is a
    // positive distance. resolve_range() accepts the range only when from is strictly above to.
    double from = 0;
    double to = 0;
    double step = 0;
};

// Needed only when --to was not given. The wording repeats the choice made in resolve_range(), so
// a change to those defaults needs a change here too.
std::string default_to_text(const sweep_options& opts)
{
    return opts.has_load() ? " (the lowest level the column allows: the lower tip above the "
                             "bottom of the column)"
                           : " (the lower tip level of the input, or the lowest level the column "
                             "allows if that is higher)";
}

// Fills range from the options, with defaults from the input for what was not given. With the
// ground at 10.0 m the default from is 10.0 - 3.5 = 6.5 m; with a lower tip at 2.0 m and a lowest
// level of 3.0 m the default to is the higher one, 3.0 m. Returns 1 after printing the reason when
// the two ends are in the wrong order.
int resolve_range(const sweep_options& opts, const sweep_input& input, level_range& range)
{
    range.step = opts.get_step();
    range.from = opts.has_from() ? opts.get_from() : input.get_head_level() - kDefaultDepth;
    // Without layers there is no column to set a lowest level, so the default then falls back to
    // the lower tip of the input, even with a load.
    const bool column = !input.get_layers().empty();
    // A tip on the bottom of the column has no soil under it: the default
    // ends where the tip still has some.
    if (opts.has_to())
        range.to = opts.get_to();
    else if (opts.has_load() && column)
        // A load asks how deep the pile must go: as deep as the column lets it.
        range.to = input.get_lowest_level();
    else
        range.to = column ? std::max(input.get_lower_tip(), input.get_lowest_level())
                          : input.get_lower_tip();
    // parse() compares the two levels only when both were given, so this catches a default that
    // lies on the wrong side. With a default from of 6.5 m, --to 7 is refused, and so is --to 6.5,
    // as equal levels make no range.
    if (range.from > range.to)
        return 0;
    std::string what = std::string(opts.has_from() ? "--from " : "the default --from ") +
                       fixed_text(range.from, 3) + " m must be above " +
                       (opts.has_to() ? "--to " : "the default --to ") + fixed_text(range.to, 3) +
                       " m";
    if (!opts.has_to())
        what += default_to_text(opts);
    if (!opts.has_from())
        what += " (3.5 m below the ground at the pile head)";
    say(what);
    return 1;
}

// A step finer than the calculation tells levels apart would give levels that
// it calculates as the same one; a level so far from the ground that its
// depth is no number cannot be calculated at all.
int check_range(const level_range& range, const sweep_input& input)
{
    // Five significant digits are coarsest where the number is largest, so the end farther from
    // zero decides for the whole range.
    const double top = std::max(std::fabs(range.from), std::fabs(range.to));
    const double resolution = level_resolution(top);
    // The small relative margin lets a step equal to the resolution pass when binary rounding
    // leaves it a hair below.
    if (range.step < resolution * (1 - 1e-9)) {
        say("--step " + level_text(range.step) + " m is finer than the resolution of the levels, " +
            level_text(resolution) + " m (the calculation holds a level to five significant "
            "digits; at " + level_text(top) + " m that is " + level_text(resolution) + " m)");
        return 1;
    }
    const double head = input.get_head_level();
    // Finite numbers can still overflow when subtracted: a ground level of 1e308 m and a tip at
    // -1e308 m give infinity. The last test does the same for the lower tip, one point length
    // below the lowest upper tip.
    if (!std::isfinite(head - range.from) || !std::isfinite(head - range.to) ||
        !std::isfinite(range.to - input.get_point_length())) {
        say("the levels from " + level_text(range.from) + " m to " + level_text(range.to) +
            " m lie too far from the ground at the pile head to be calculated");
        return 1;
    }
    // Counted before the list of levels is built, so a range that is too long is refused at once.
    int count = count_levels(range.from, range.to, range.step);
    if (count > kMaxLevels) {
        say("the range from " + fixed_text(range.from, 3) + " m to " + fixed_text(range.to, 3) +
            " m every " + level_text(range.step) + " m has " + std::to_string(count) +
            " levels, more than " + std::to_string(kMaxLevels) + "; take a larger --step");
        return 1;
    }
    return 0;
}

// The wording for the plot's subtitle. Types 2 to 4 keep their number, so 3 gives "bored pile
// (type 3)"; a value outside 1 to 4, such as 7, gives "pile type 7".
std::string pile_kind(int vid_svai)
{
    if (vid_svai == 1)
        return "driven pile";
    if (vid_svai >= 2 && vid_svai <= 4)
        return "bored pile (type " + std::to_string(vid_svai) + ")";
    return "pile type " + std::to_string(vid_svai);
}

// The sections to sweep: the series of the options, or the input's own one.
std::vector<section_sweep> sections_to_sweep(const sweep_options& opts, const sweep_input& input,
                                             std::vector<pile_section>& sections)
{
    sections = opts.get_sections();
    // One entry is put in even without a series, so the result is never empty and callers may use
    // sections.front().
    if (sections.empty())
        sections.push_back(pile_section::of_input());
    std::vector<section_sweep> out;
    // Pushes one result per section in the same order, which calculate() relies on. With --sides
    // 0.30:12,0.35 --max-length 15 the longest piles are 12 m and 15 m; without any limit the
    // value stays 0.
    for (const pile_section& s : sections) {
        section_sweep sw;
        sw.label = s.label();
        s.applied_to(input.get_pile()).get_area(sw.area);
        // A section's own longest pile before the one of every section.
        sw.max_length = s.get_max_length() > 0 ? s.get_max_length() : opts.get_max_length();
        out.push_back(sw);
    }
    return out;
}

// Every level of every section: 0 done, or the exit status of an interrupt.
int calculate(const sweep_input& input, const std::vector<pile_section>& sections,
              const std::vector<double>& levels, std::vector<section_sweep>& out)
{
    // Fits an int: run() admits at most 12 sections and check_range() at most 10000 levels, which
    // makes 120000.
    const int total = static_cast<int>(levels.size() * sections.size());
    // The limit applies to all sections together: 30 levels of 8 sections make 240 and show the
    // line on a terminal, though one section alone would not.
    progress_line progress(std::cerr, total, total > kProgressLevels && isatty(STDERR_FILENO));
    int done = 0;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        level_runner runner(input, sections[s].applied_to(input.get_pile()));
        for (double level : levels) {
            // The signal is polled between levels, so a level already begun is finished first. The
            // progress line is ended before the message is printed.
            if (interrupt_signal() != 0) {
                progress.end();
                say("interrupted after " + std::to_string(done) + " of " + std::to_string(total) +
                    " levels");
                // The shell's convention for an ending signal: SIGINT, number 2, gives 130.
                return 128 + interrupt_signal();
            }
            out[s].levels.push_back(runner.run(level));
            progress.level(++done);
        }
        // An interrupt returns before this point, so only a section with all its levels calculated
        // is marked.
        mark_too_long(out[s], input.get_head_level());
    }
    progress.end();
    return 0;
}

// Returns how many levels were calculated and sets total to the number tried. Both the summary and
// the final exit status rest on this count.
int count_calculated(const std::vector<section_sweep>& sections, int& total)
{
    int calculated = 0;
    total = 0;
    for (const section_sweep& s : sections) {
        for (const level_result& r : s.levels) {
            calculated += r.is_ok() ? 1 : 0;
            ++total;
        }
    }
    return calculated;
}

// The summary after the table, and the answers to the load.
std::string summary_text(const sweep_options& opts, const sweep_input& input,
                         const std::vector<section_sweep>& sections, int decimals)
{
    int total = 0;
    int calculated = count_calculated(sections, total);
    std::string out = std::to_string(calculated) + " of " + std::to_string(total) +
                      " levels calculated.\n";
    if (!opts.has_load())
        return out;
    const double load = opts.get_load();
    // Without a series the single section gets two answers, one for each way of calculating the
    // side. A series gets two per section and then two that compare the sections: three sections
    // make 3 * 2 + 2 = 8 answers.
    if (opts.get_sections().empty()) {
        for (bool snip : {true, false})
            out += load_answer(sections.front().levels, load, snip, decimals,
                               sections.front().max_length) + "\n";
        return out;
    }
    for (const section_sweep& s : sections)
        for (bool snip : {true, false})
            out += section_load_answer(s, load, snip, decimals, input.get_head_level()) + "\n";
    for (bool snip : {true, false})
        out += least_concrete(sections, load, snip, decimals, input.get_head_level()) + "\n";
    return out;
}

std::string svg_text(const sweep_options& opts, const sweep_input& input,
                     const std::vector<section_sweep>& sections, const level_range& range,
                     int decimals)
{
    plot_setting setting;
    setting.set_head_level(input.get_head_level());
    setting.set_layers(input.get_layers());
    if (opts.has_load())
        setting.set_load(opts.get_load());
    setting.set_max_length(sections.front().max_length);
    // The first section can speak for the others here, because calculate() runs the same list of
    // levels for each section. back() below needs that list to hold at least one level; reading
    // the end from the results makes the subtitle name a level that was really tried.
    const std::vector<level_result>& levels = sections.front().levels;
    setting.set_subtitle(pile_kind(input.get_vid_svai()) + ", point length " +
                         level_text(input.get_point_length()) + " m, ground at the pile head " +
                         level_text(input.get_head_level()) + " m; upper tip levels " +
                         fixed_text(range.from, decimals) + " to " +
                         fixed_text(levels.back().get_level(), decimals) + " m every " +
                         level_text(range.step) + " m");
    if (opts.get_sections().empty())
        return format_svg(levels, setting);
    return format_series_svg(sections, setting);
}

std::string json_text(const sweep_options& opts, const sweep_input& input,
                      const std::vector<section_sweep>& sections, int decimals)
{
    json_setting setting;
    setting.head_level = input.get_head_level();
    setting.point_length = input.get_point_length();
    // The load is 0 when none was given, so this flag is what tells the two cases apart.
    setting.load_given = opts.has_load();
    setting.load = opts.get_load();
    setting.decimals = decimals;
    return format_json(sections, setting);
}

// The files a sweep writes, each also standard output ("-") or not wanted.
struct sweep_outputs {
    cli::output_path csv;
    cli::output_path svg;
    cli::output_path json;

    // When this holds, the table is not printed at all and the summary moves to the error stream,
    // so that a program reading the data finds nothing else in it.
    bool data_on_stdout() const { return csv.is_stdout() || svg.is_stdout() || json.is_stdout(); }
};

// Standard output, checked: a full disk or a closed pipe is a failed run.
int to_stdout(const std::string& text)
{
    // Empties the stream's own buffer first, so that earlier text cannot come out after this one.
    std::cout.flush();
    std::string message;
    if (cli::write_standard_output(text, message) != 0) {
        say(message);
        return 1;
    }
    return 0;
}

int write_outputs(const sweep_options& opts, const sweep_input& input,
                  const std::vector<section_sweep>& sections, const level_range& range,
                  const sweep_outputs& outputs)
{
    const cli::output_path& csv = outputs.csv;
    const cli::output_path& svg = outputs.svg;
    // Worked out once, so that the table, the load answers, the plot and the JSON round levels
    // alike. The CSV does not use it and writes its levels through level_text().
    const int decimals = level_decimals(range.from, range.step, input.get_head_level());
    const std::string summary = summary_text(opts, input, sections, decimals);
    if (outputs.data_on_stdout()) {
        // Standard output holds only the data; the summary goes beside the messages.
        std::cerr << summary << std::flush;
    } else if (to_stdout(format_table(sections, decimals) + summary) != 0) {
        return kStatusFailed;
    }
    // From here a failed file no longer ends the function: if the CSV cannot be written, the SVG
    // and the JSON are still tried, and the failure is kept in status.
    int status = 0;
    std::string message;
    if (csv.is_wanted() && cli::write_output(csv, format_csv(sections), message) != 0) {
        say(message);
        status = kStatusFailed;
    }
    if (svg.is_wanted() &&
        cli::write_output(svg, svg_text(opts, input, sections, range, decimals), message) != 0) {
        say(message);
        status = kStatusFailed;
    }
    if (outputs.json.is_wanted() &&
        cli::write_output(outputs.json, json_text(opts, input, sections, decimals), message) != 0) {
        say(message);
        status = kStatusFailed;
    }
    return status;
}

// kestrolan -c's warning that the soil file the input names is not the one
// read, once for the whole sweep, where the sweep's messages go.
void warn_of_unread_soil_file(const sweep_input& input)
{
    const misc_data& misc = input.get_workdir().get_misc();
    warn_unread_soil_file(misc.getr_filename_geolchar1(), std::cerr);
}

// For refusals of the command line itself. Refusals that depend on the directory or the input
// print through say() instead and return the same status.
int refuse_arguments(const std::string& message)
{
    return cli::refuse_command_line(kName, message);
}

int run(const std::vector<std::string>& args)
{
    sweep_options opts;
    std::string message;
    if (opts.parse(args, message) != 0)
        return refuse_arguments(message);
    if (opts.get_sections().size() > static_cast<std::size_t>(kMaxSections))
        return refuse_arguments("at most " + std::to_string(kMaxSections) +
                                " sections in a series, not " +
                                std::to_string(opts.get_sections().size()));
    // Answered before the directory is entered or the input read, so both work anywhere. Help wins
    // when both are asked for.
    if (opts.get_help() || opts.get_version())
        return cli::print_information(kName, opts.get_help() ? sweep_usage() : sweep_version());

    // Output paths are relative to the directory the program was started in.
    const std::string& workdir = opts.get_directory();
    const sweep_outputs outputs = {cli::output_path("--csv", opts.get_csv(), workdir),
                                   cli::output_path("--svg", opts.get_svg(), workdir),
                                   cli::output_path("--json", opts.get_json(), workdir)};
    // input.read() is given no path, so the directory must be entered before it runs.
    if (cli::enter_directory(opts.get_directory(), message) != 0) {
        say(message);
        return kStatusArguments;
    }

    sweep_input input;
    int read_status = input.read();
    if (read_status == 0)
        warn_of_unread_soil_file(input);
    // Printed before the status is tested, so the messages of a failed read reach the user too.
    std::cerr << input.get_console() << std::flush;
    if (read_status != 0)
        return kStatusFailed;
    level_range range;
    // The order matters: check_range() may only see a range that resolve_range() has accepted.
    if (resolve_range(opts, input, range) != 0 || check_range(range, input) != 0)
        return kStatusArguments;
    // The column file and the report are passed along so that the outputs can be compared with the
    // sweep's own files before the calculation starts.
    if (cli::check_outputs({outputs.csv, outputs.svg, outputs.json}, input.get_column_file(),
                           input.get_workdir().get_misc().getr_filename_report(), {},
                           message) != 0) {
        say(message);
        return kStatusArguments;
    }

    std::vector<pile_section> sections;
    std::vector<section_sweep> results = sections_to_sweep(opts, input, sections);
    int stopped = calculate(input, sections, sweep_levels(range.from, range.to, range.step), results);
    // An interrupted sweep ends here, before write_outputs(), so it writes no table and no file.
    if (stopped != 0)
        return stopped;

    int status = write_outputs(opts, input, results, range, outputs);
    // A signal that arrives after the last poll in calculate(), or during the writing, takes
    // precedence over the status of the writes.
    if (interrupt_signal() != 0)
        return 128 + interrupt_signal();
    int total = 0;
    // Tested after the writing, so the table and files still show the message of each failed level
    // although the run counts as failed.
    if (count_calculated(results, total) == 0) {
        say("no level calculated");
        status = kStatusFailed;
    }
    return status;
}

}  // namespace

int run_sweep(const std::vector<std::string>& args)
{
    // Must come before run(), whose loop relies on interrupt_signal() to learn of a signal.
    cli::take_over_signals();
    // The outputs written before stay whole.
    return cli::run_within_memory(kName,
                                  "not enough memory for the sweep and its outputs; "
                                  "the outputs not yet written are left as they were",
                                  [&] { return run(args); });
}

}  // namespace sweep
