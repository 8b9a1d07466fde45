#include "site/site_options.h"

#include "app/version.h"
#include "sweep/sweep_text.h"

namespace site {

namespace {

// Options that take a value, as "--name VALUE" or "--name=VALUE" (-C and -j
// also as "-CDIR", "-j8").
const char* const kValued[] = {"-C",     "--boreholes", "--lengths", "--csv",  "--json",
                               "--html", "--workdirs",  "-j",        "--jobs", "--from",
                               "--to",   "--step",      "--load",    "--sides", "--diameters"};
// Of those, the ones the sweep's reader takes.
const char* const kSweepValued[] = {"--from", "--to", "--step", "--load", "--sides",
                                    "--diameters"};

bool in_list(const std::string& name, const char* const* first, const char* const* last)
{
    for (; first != last; ++first)
        if (name == *first)
            return true;
    return false;
}

bool is_valued(const std::string& name)
{
    return in_list(name, std::begin(kValued), std::end(kValued));
}

// A value that looks like the next option was not given: "--csv --json x"
// must not write the CSV into a file named "--json".
bool is_missing_value(const std::string& text)
{
    return text.empty() || text.compare(0, 2, "--") == 0;
}

// "--step=0.25" and "-j8" into their name and value.
bool split_joined(const std::string& arg, std::string& name, std::string& value)
{
    std::size_t eq = arg.find('=');
    if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        return true;
    }
    if ((arg.compare(0, 2, "-C") == 0 || arg.compare(0, 2, "-j") == 0) && arg.size() > 2) {
        name = arg.substr(0, 2);
        value = arg.substr(2);
        return true;
    }
    name = arg;
    return false;
}

}  // namespace

std::string site_usage()
{
    return "Usage: kestrolan-site [-C DIR] [--boreholes FILE] [--sides LIST | --diameters LIST]\n"
           "                      [--load N (--from LEVEL --to LEVEL | --lengths FROM:TO:STEP)\n"
           "                       [--step M]] [--csv FILE] [--json FILE] [--html FILE]\n"
           "                      [--workdirs DIR] [-j N]\n"
           "Calculates the pile of the working directory at every borehole of a site:\n"
           "the site's input data and soils, each borehole's column and ground levels.\n"
           "  -C DIR           work in the site's working directory DIR\n"
           "  --boreholes FILE the borehole list (CSV); default boreholes.csv\n"
           "  --sides LIST     a series of square sections, sides in m (0.30,0.35,0.40)\n"
           "  --diameters LIST a series of round sections, diameters in m (0.6,0.8)\n"
           "  --load N         design load, kN: per borehole the shallowest tip level at\n"
           "                   which N reaches it, over a range of tip levels:\n"
           "  --from LEVEL     first (highest) upper tip level, m, with --to LEVEL the last\n"
           "  --lengths F:T:S  lengths below the ground at the pile head of each borehole,\n"
           "                   from F to T every S metres\n"
           "  --step M         distance between two levels with --from and --to; default 0.5\n"
           "  --csv FILE       write one row per borehole and section as CSV\n"
           "  --json FILE      write the whole matrix, the summary and the messages as JSON\n"
           "  --html FILE      write a printable page (- for standard output, any of them)\n"
           "  --workdirs DIR   write a working directory per borehole into DIR (new or empty)\n"
           "  -j, --jobs N     calculate on N threads; default the number of cores\n"
           "  -h, --help       show this text\n"
           "  -V, --version    show the version\n";
}

std::string site_version()
{
    return std::string("kestrolan-site (Kestrolan) ") + kestrolan_version() + "\n";
}

int site_options::take_lengths(const std::string& text, std::string& message)
{
    double v[3] = {};
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t colon = text.find(':', from);
        if ((i < 2) != (colon != std::string::npos) ||
            sweep::parse_number(text.substr(from, colon == std::string::npos ? colon : colon - from),
                                v[i]) != 0) {
            message = "option --lengths: '" + text +
                      "' is not FROM:TO:STEP (three lengths in m, with decimal points)";
            return 1;
        }
        from = colon + 1;
    }
    if (!(v[0] > 0) || !(v[1] > v[0]) || !(v[2] > 0)) {
        message = "option --lengths: the lengths must grow from FROM above 0 to TO, by a STEP "
                  "above 0, not " + text;
        return 1;
    }
    lengths = {v[0], v[1], v[2]};
    lengths_given = true;
    return 0;
}

int site_options::take_jobs(const std::string& text, std::string& message)
{
    double n = 0;
    if (sweep::parse_number(text, n) != 0 || n != static_cast<int>(n) || n < 1 || n > kMaxJobs) {
        message = "option -j: '" + text + "' is not a number of threads from 1 to " +
                  std::to_string(kMaxJobs);
        return 1;
    }
    jobs = static_cast<int>(n);
    return 0;
}

int site_options::take(const std::string& name, const std::string& value, std::string& message)
{
    if (in_list(name, std::begin(kSweepValued), std::end(kSweepValued))) {
        step_given = step_given || name == "--step";
        sweep_args.push_back(name + "=" + value);
        return 0;
    }
    if (name == "--lengths")
        return take_lengths(value, message);
    if (name == "-j" || name == "--jobs")
        return take_jobs(value, message);
    std::string* target = name == "-C"            ? &directory
                          : name == "--boreholes" ? &boreholes
                          : name == "--csv"       ? &csv
                          : name == "--json"      ? &json
                          : name == "--html"      ? &html
                                                  : &workdirs;
    *target = value;
    return 0;
}

int site_options::check(std::string& message) const
{
    const bool levels = sweep_opts.has_from() || sweep_opts.has_to();
    if (levels && lengths_given) {
        message = "give either --from and --to or --lengths, not both";
        return 1;
    }
    if (levels && !(sweep_opts.has_from() && sweep_opts.has_to())) {
        message = "a range of tip levels needs both --from and --to";
        return 1;
    }
    if (has_range() != has_load()) {
        message = has_load() ? "--load needs a range of tip levels: --from and --to, or --lengths"
                             : "a range of tip levels answers a load: give --load";
        return 1;
    }
    if (lengths_given && step_given) {
        message = "--lengths carries its own step; --step goes with --from and --to";
        return 1;
    }
    int on_stdout = (csv == "-") + (json == "-") + (html == "-");
    if (on_stdout > 1) {
        message = "only one of --csv, --json and --html can write to standard output";
        return 1;
    }
    return 0;
}

int site_options::parse(const std::vector<std::string>& args, std::string& message)
{
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help" || arg == "-V" || arg == "--version") {
            (arg == "-h" || arg == "--help" ? help : version) = true;
            continue;
        }
        std::string name;
        std::string value;
        const bool joined = split_joined(arg, name, value);
        if (!is_valued(name)) {
            message = "unknown argument '" + arg + "'";
            return 1;
        }
        const std::string key = name == "--jobs" ? "-j" : name;
        for (const std::string& s : seen) {
            if (s == key) {
                message = "option " + name + " given twice";
                return 1;
            }
        }
        seen.push_back(key);
        if (!joined)
            value = i + 1 < args.size() ? args[++i] : "";
        if (is_missing_value(value)) {
            message = "option " + name + " needs a value";
            return 1;
        }
        if (take(name, value, message) != 0)
            return 1;
    }
    if (sweep_opts.parse(sweep_args, message) != 0)
        return 1;
    return check(message);
}

}  // namespace site
