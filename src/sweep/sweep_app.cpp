#include "sweep/sweep_app.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/interrupts.h"
#include "sweep/level_result.h"
#include "sweep/process.h"
#include "sweep/sweep.h"
#include "sweep/sweep_options.h"
#include "sweep/svg_plot.h"
#include "sweep/table.h"
#include "sweep/work_copy.h"

namespace sweep {

namespace {

const char* const kName = "kestrolan-sweep";
// The default first tip level lies this far below the ground at the pile
// head: a pile must be longer than 3 m, and half a metre more leaves room.
const double kDefaultDepth = 3.5;

const int kStatusRefused = 1;
const int kStatusArguments = 2;

void say(const std::string& message)
{
    std::cerr << kName << ": " << message << std::endl;
}

// Runs the library's readers with their console messages on the error stream,
// where the sweep's own messages go.
int read_working_directory(sweep_input& input)
{
    std::streambuf* old = std::cout.rdbuf(std::cerr.rdbuf());
    int status = input.read();
    std::cout.rdbuf(old);
    return status;
}

int resolve_range(const sweep_options& opts, const sweep_input& input, double& from, double& to)
{
    from = opts.has_from() ? opts.get_from() : input.get_head_level() - kDefaultDepth;
    to = input.get_lower_tip();
    if (!input.get_layers().empty())
        to = std::max(to, input.get_column_bottom());
    if (opts.has_to())
        to = opts.get_to();
    if (from > to)
        return 0;
    std::string what = std::string(opts.has_from() ? "--from " : "the default --from ") +
                       fixed_text(from, 3) + " m must be above " +
                       (opts.has_to() ? "--to " : "the default --to ") + fixed_text(to, 3) + " m";
    if (!opts.has_to())
        what += " (the lower tip level of the input, or the bottom of the column if that is "
                "higher)";
    if (!opts.has_from())
        what += " (3.5 m below the ground at the pile head)";
    say(what);
    return 1;
}

// The program runs in the copy of the working directory, so a relative name
// is made absolute here, against the directory the sweep was started in.
std::string find_kestrolan()
{
    const char* env = std::getenv("KESTROLAN_BIN");
    std::string dir = own_directory();
    std::string path = (env && *env) ? std::string(env)
                                     : (dir.empty() ? std::string(".") : dir) + "/kestrolan";
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

std::string pile_kind(int vid_svai)
{
    if (vid_svai == 1)
        return "driven pile";
    if (vid_svai >= 2 && vid_svai <= 4)
        return "bored pile (type " + std::to_string(vid_svai) + ")";
    return "pile type " + std::to_string(vid_svai);
}

std::string load_answer(const std::vector<level_result>& results, double load, bool snip,
                        int decimals)
{
    const char* name = snip ? "N by SNiP" : "N by Coulomb";
    std::string head = "Load " + fixed_text(load, 2) + " kN: ";
    int at = shallowest_reaching(results, load, snip);
    if (at >= 0) {
        const level_result& r = results[at];
        return head + name + " reaches it first at the upper tip level " +
               fixed_text(r.get_level(), decimals) + " m (depth " +
               fixed_text(r.get_depth(), decimals) + " m), " + name + " = " +
               fixed_text(snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon(), 2) +
               " kN.";
    }
    std::string text = head + name + " reaches it at no level from " +
                       fixed_text(results.front().get_level(), decimals) + " m to " +
                       fixed_text(results.back().get_level(), decimals) + " m";
    int best = -1;
    double best_n = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!results[i].is_ok())
            continue;
        double n = snip ? results[i].get_row().get_n_snip() : results[i].get_row().get_n_kylon();
        if (best < 0 || n > best_n) {
            best = static_cast<int>(i);
            best_n = n;
        }
    }
    if (best < 0)
        return text + " (no level calculated).";
    return text + "; the largest is " + fixed_text(best_n, 2) + " kN, at " +
           fixed_text(results[best].get_level(), decimals) + " m.";
}

int write_text_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        say("cannot write " + path);
        return 1;
    }
    return 0;
}

class progress_line {
public:
    explicit progress_line(int total) : total(total), shown(total > kProgressLevels) {}
    void level(int done)
    {
        if (!shown)
            return;
        int percent = static_cast<int>(100.0 * done / total);
        if (percent == last && done != total)
            return;
        last = percent;
        std::cerr << "\rCalculating level " << done << " of " << total << " (" << percent << "%)"
                  << std::flush;
    }
    void end()
    {
        if (shown)
            std::cerr << "\n" << std::flush;
    }

private:
    int total;
    bool shown;
    int last = -1;
};

}  // namespace

int run_sweep(const std::vector<std::string>& args)
{
    catch_interrupts();
    sweep_options opts;
    std::string message;
    if (opts.parse(args, message) != 0) {
        say(message);
        std::cerr << "Try '" << kName << " --help'." << std::endl;
        return kStatusArguments;
    }
    if (opts.get_help()) {
        std::cout << sweep_usage();
        return 0;
    }

    sweep_input input;
    if (read_working_directory(input) != 0)
        return kStatusRefused;
    double from = 0;
    double to = 0;
    if (resolve_range(opts, input, from, to) != 0)
        return kStatusArguments;
    int count = count_levels(from, to, opts.get_step());
    if (count > kMaxLevels) {
        say("the range from " + fixed_text(from, 3) + " m to " + fixed_text(to, 3) +
            " m every " + level_text(opts.get_step()) + " m has " + std::to_string(count) +
            " levels, more than " + std::to_string(kMaxLevels) + "; take a larger --step");
        return kStatusArguments;
    }

    const std::string kestrolan = find_kestrolan();
    if (access(kestrolan.c_str(), X_OK) != 0) {
        say("cannot find the kestrolan program at " + kestrolan +
            " (it is looked for beside kestrolan-sweep, or named by KESTROLAN_BIN)");
        return kStatusRefused;
    }
    work_copy copy;
    if (copy.make(input.get_column_file(), message) != 0) {
        say(message);
        return kStatusRefused;
    }

    level_runner runner(kestrolan, input, copy);
    std::vector<double> levels = sweep_levels(from, to, opts.get_step());
    std::vector<level_result> results;
    progress_line progress(static_cast<int>(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        level_result r;
        if (runner.run(levels[i], r, message) != 0) {
            progress.end();
            say(message);
            return kStatusRefused;
        }
        if (interrupt_signal()) {
            progress.end();
            say("interrupted after " + std::to_string(i) + " of " +
                std::to_string(levels.size()) + " levels");
            return 128 + interrupt_signal();
        }
        results.push_back(r);
        progress.level(static_cast<int>(i + 1));
    }
    progress.end();

    const int decimals = level_decimals(from, opts.get_step(), input.get_head_level());
    int calculated = 0;
    for (const level_result& r : results)
        calculated += r.is_ok() ? 1 : 0;
    std::cout << format_table(results, decimals);
    std::cout << calculated << " of " << results.size() << " levels calculated.\n";
    if (opts.has_load()) {
        std::cout << load_answer(results, opts.get_load(), true, decimals) << "\n";
        std::cout << load_answer(results, opts.get_load(), false, decimals) << "\n";
    }
    std::cout.flush();

    int status = 0;
    if (!opts.get_csv().empty() && write_text_file(opts.get_csv(), format_csv(results)) != 0)
        status = kStatusRefused;
    if (!opts.get_svg().empty()) {
        plot_setting setting;
        setting.set_head_level(input.get_head_level());
        setting.set_layers(input.get_layers());
        if (opts.has_load())
            setting.set_load(opts.get_load());
        setting.set_subtitle(pile_kind(input.get_vid_svai()) + ", point length " +
                             level_text(input.get_point_length()) +
                             " m, ground at the pile head " +
                             level_text(input.get_head_level()) + " m; upper tip levels " +
                             fixed_text(from, decimals) + " to " +
                             fixed_text(results.back().get_level(), decimals) + " m every " +
                             level_text(opts.get_step()) + " m");
        if (write_text_file(opts.get_svg(), format_svg(results, setting)) != 0)
            status = kStatusRefused;
    }
    if (calculated == 0) {
        say("no level calculated");
        status = kStatusRefused;
    }
    return status;
}

}  // namespace sweep
