#ifndef KESTROLAN_SITE_SITE_OPTIONS_H
#define KESTROLAN_SITE_SITE_OPTIONS_H

#include <string>
#include <vector>

#include "sweep/sweep_options.h"

namespace site {

// A range of pile lengths below the ground at the pile head of each borehole
// (--lengths FROM:TO:STEP), m: the upper tip levels of a borehole run from its
// ground at the pile head minus from down to minus to.
struct length_range {
    double from = 0;
    double to = 0;
    double step = 0;
};

// The command line of kestrolan-site. The options it shares with the sweep
// (--from, --to, --step, --load, --sides, --diameters) mean what they mean
// there and are read by the sweep's own reader.
class site_options {
public:
    bool get_help() const { return help; }
    bool get_version() const { return version; }
    const sweep::sweep_options& get_sweep() const { return sweep_opts; }
    bool has_load() const { return sweep_opts.has_load(); }
    double get_load() const { return sweep_opts.get_load(); }
    // A range of tip levels is asked for: --from and --to, or --lengths.
    bool has_range() const { return has_lengths() || sweep_opts.has_from(); }
    bool has_lengths() const { return lengths_given; }
    const length_range& get_lengths() const { return lengths; }
    const std::vector<sweep::pile_section>& get_sections() const { return sweep_opts.get_sections(); }
    const std::string& get_directory() const { return directory; }
    const std::string& get_boreholes() const { return boreholes; }
    // "" none, "-" standard output, otherwise a path as given.
    const std::string& get_csv() const { return csv; }
    const std::string& get_json() const { return json; }
    const std::string& get_html() const { return html; }
    const std::string& get_workdirs() const { return workdirs; }
    // Threads to calculate on, 0 for the number of cores.
    int get_jobs() const { return jobs; }

    // Reads the arguments after the program name: 0 read, 1 refused, with the
    // reason in message (one line, no line end).
    int parse(const std::vector<std::string>& args, std::string& message);

private:
    int take(const std::string& name, const std::string& value, std::string& message);
    int take_lengths(const std::string& text, std::string& message);
    int take_jobs(const std::string& text, std::string& message);
    int check(std::string& message) const;

    bool help = false;
    bool version = false;
    bool lengths_given = false;
    bool step_given = false;
    length_range lengths;
    int jobs = 0;
    std::string directory;
    std::string boreholes = "boreholes.csv";
    std::string csv;
    std::string json;
    std::string html;
    std::string workdirs;
    std::vector<std::string> sweep_args;
    sweep::sweep_options sweep_opts;
};

// The most threads -j takes.
const int kMaxJobs = 256;

std::string site_usage();
std::string site_version();

}  // namespace site

#endif
