#include "sweep/sweep.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "app/mainclass.h"
#include "io/vectors.h"
#include "sweep/console_text.h"
#include "sweep/process.h"

namespace sweep {

namespace {

const char* const kInputPath = "dan/inpdata.txt";
// The value numbers of the input data file that a level changes.
const int kValueReport = 5;
const int kValueUpperTip = 10;
const int kValueLowerTip = 11;

// Two levels closer than a micrometre are the same level: the levels are
// written into the input with six decimals.
const double kLevelTolerance = 1e-6;

}  // namespace

int sweep_input::read()
{
    // The application object owns the records that kestrolan's readers fill.
    mainclass app;
    vectors files(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                  app.getrp_vecs());
    if (files.set_input_data() != 0)
        return 1;
    // Both geology readers run, as in a calculation, so that each reports its file.
    int geolchar_failed = files.set_vec_geolchar();
    int geolvert_failed = files.set_vec_geolvert();
    if (geolchar_failed || geolvert_failed)
        return 1;
    if (read_whole_file(kInputPath, bytes) != 0)
        return 1;

    column_file = app.getrp_misc_data()->getr_filename_geolvert();
    vid_svai = app.getrp_pile()->get_vid_svai();
    head_level = app.getrp_pile()->get_otm_y_golovi_svai();
    upper_tip = app.getrp_pile()->get_otm_podoshvi_verh();
    lower_tip = app.getrp_pile()->get_otm_podoshvi_niz();
    layers.clear();
    for (const data_geolvert& g : app.getrp_vecs()->getr_vec_geolvert())
        layers.emplace_back(g.get_nazv_ige(), g.get_otm_podoshvi_ige());
    return 0;
}

double sweep_input::get_column_bottom() const
{
    double bottom = layers.empty() ? 0 : layers.front().get_bottom_level();
    for (const column_layer& l : layers)
        bottom = std::min(bottom, l.get_bottom_level());
    return bottom;
}

int count_levels(double from, double to, double step)
{
    if (!(step > 0) || from < to - kLevelTolerance)
        return 0;
    double n = std::floor((from - to + kLevelTolerance) / step) + 1;
    return n >= INT_MAX ? INT_MAX : static_cast<int>(n);
}

std::vector<double> sweep_levels(double from, double to, double step)
{
    std::vector<double> levels;
    int n = count_levels(from, to, step);
    levels.reserve(n);
    // Each level from the first one, not by adding steps, so that no rounding
    // error builds up along a long sweep.
    for (int k = 0; k < n; ++k)
        levels.push_back(std::strtod(level_text(from - k * step).c_str(), nullptr));
    return levels;
}

int shallowest_reaching(const std::vector<level_result>& results, double load, bool snip)
{
    // N as the tables show it (to 0.01 kN, from the report); a level carries the
    // load when that N is not below it. No tolerance in the pile's favour.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const level_result& r = results[i];
        if (!r.is_ok())
            continue;
        double n = snip ? r.get_row().get_n_snip() : r.get_row().get_n_kylon();
        if (n >= load)
            return static_cast<int>(i);
    }
    return -1;
}

int level_runner::make_input(double level, std::string& text, std::string& message) const
{
    input_rewrite file(input.get_bytes());
    if (file.set_value(kValueUpperTip, level_text(level)) != 0 ||
        file.set_value(kValueLowerTip, level_text(level - input.get_point_length())) != 0 ||
        file.set_value(kValueReport, report_name()) != 0) {
        message = "cannot rewrite the tip levels of dan/inpdata.txt";
        return 1;
    }
    text = file.get_text();
    return 0;
}

int level_runner::run(double level, level_result& result, std::string& message) const
{
    const std::string root = copy.get_path() + "/";
    std::string text;
    if (make_input(level, text, message) != 0)
        return 1;
    {
        std::ofstream out(root + kInputPath, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            message = "cannot write " + root + kInputPath;
            return 1;
        }
    }
    // No report of an earlier level may pass for this one's.
    const std::string report = root + report_name();
    std::remove(report.c_str());

    const std::string out_path = root + "kestrolan-sweep-stdout.txt";
    const std::string err_path = root + "kestrolan-sweep-stderr.txt";
    int status = 0;
    if (run_program(kestrolan, {"-c"}, copy.get_path(), out_path, err_path, status, message) != 0)
        return 1;
    std::string console;
    std::string errors;
    read_whole_file(out_path, console);
    read_whole_file(err_path, errors);
    console += errors;

    result = level_result(level, input.get_head_level() - level);
    if (status != 0 || console.find("Calculating complete successfully") == std::string::npos) {
        result.set_failure(failure_message(console, status));
        return 0;
    }
    std::string bytes;
    side_row row;
    if (read_whole_file(report, bytes) != 0 || row.read_last(bytes) != 0) {
        result.set_failure("the report of this level holds no complete side table");
        return 0;
    }
    result.set_row(row);
    return 0;
}

}  // namespace sweep
