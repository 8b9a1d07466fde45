/*
 * Reads the command line of kestrolan-site and checks that the options fit together. The parser
 * hands the site's own options to take, while those shared with the sweep are collected and then
 * read by sweep_opts, so their syntax is defined in one place. Rules that involve several options
 * wait for check, which runs after everything has been read, so the order on the command line does
 * not matter to them. A return of 0 means success; 1 comes with a message.
 */
#include "site/site_options.h"

#include "cli/conventions.h"
#include "cli/option_parser.h"
#include "sweep/sweep_text.h"
#include "io/numtext.h"

namespace site {

namespace {

// The options that the sweep's reader takes, as the sweep has them.
const char* const kSweepValued[] = {"--from", "--to", "--step", "--load", "--sides",
                                    "--diameters"};
// The site's own options with a value.
const char* const kSiteValued[] = {"-C",     "--boreholes", "--lengths", "--csv",
                                   "--json", "--html",      "--workdirs", "-j"};

}  // namespace

// The option names are repeated here by hand, so a name added to kSiteValued or kSweepValued needs
// its own line in this text.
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
           "  --workdirs DIR   write a working directory per borehole into DIR, a new one\n"
           "  -j N             calculate on N threads; default the number of cores\n"
           "  -h, --help       show this text\n"
           "  -V, --version    show the version\n";
}

std::string site_version()
{
    return cli::version_line("kestrolan-site");
}

// Parses into local values first, so lengths and lengths_given change only when the whole text is
// accepted.
int site_options::take_lengths(const std::string& text, std::string& message)
{
    double v[3] = {};
    std::size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t colon = text.find(':', from);
        // The first two parts must end in a colon and the third must not. "6:12:0.5" gives 6, 12
        // and 0.5; "6:12" fails at the second part for want of a colon, and "6:12:1:2" fails at
        // the third for having one.
        if ((i < 2) != (colon != std::string::npos) ||
            sweep::parse_number(text.substr(from, colon == std::string::npos ? colon : colon - from),
                                v[i]) != 0) {
            message = "option --lengths: '" + numtext_shown(text) +
                      "' is not FROM:TO:STEP (three lengths in m, with decimal points)";
            return 1;
        }
        from = colon + 1;
    }
    // The comparisons are negated so that a NaN, for which every comparison is false, would be
    // refused as well. TO must be greater than FROM, so "6:6:1" is an error.
    if (!(v[0] > 0) || !(v[1] > v[0]) || !(v[2] > 0)) {
        message = "option --lengths: the lengths must grow from FROM above 0 to TO, by a STEP "
                  "above 0, not " + text;
        return 1;
    }
    lengths = {v[0], v[1], v[2]};
    lengths_given = true;
    return 0;
}

// Takes whole numbers only: "4" is accepted, while "2.5" is refused because the cast gives 2,
// which differs from it. jobs is left unchanged on an error.
int site_options::take_jobs(const std::string& text, std::string& message)
{
    double n = 0;
    // The range first: a number beyond an int has no int to compare with.
    if (sweep::parse_number(text, n) != 0 || !(n >= 1 && n <= kMaxJobs) ||
        n != static_cast<int>(n)) {
        message = "option -j: '" + numtext_shown(text) +
                  "' is not a number of threads from 1 to " + std::to_string(kMaxJobs);
        return 1;
    }
    jobs = static_cast<int>(n);
    return 0;
}

int site_options::take(const std::string& name, const std::string& value, std::string& message)
{
    if (name == "--lengths")
        return take_lengths(value, message);
    if (name == "-j")
        return take_jobs(value, message);
    // Any name not listed falls through to workdirs. A new plain text option in kSiteValued
    // therefore needs its own branch here, or its value would overwrite that directory.
    std::string* target = name == "-C"            ? &directory
                          : name == "--boreholes" ? &boreholes
                          : name == "--csv"       ? &csv
                          : name == "--json"      ? &json
                          : name == "--html"      ? &html
                                                  : &workdirs;
    *target = value;
    return 0;
}

// Looks at combinations only, and the first broken rule sets the message. It changes no option.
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
    // A range and a load are accepted only together or both absent. The message depends on which
    // of the two was given.
    if (has_range() != has_load()) {
        message = has_load() ? "--load needs a range of tip levels: --from and --to, or --lengths"
                             : "a range of tip levels answers a load: give --load";
        return 1;
    }
    for (const auto& section : sweep_opts.get_sections()) {
        // The sweep's "SIZE:LENGTH" caps a section's pile; the site has no such
        // cap, and a length taken and then ignored would mislead.
        if (section.get_max_length() > 0) {
            message = "the sections take no longest pile in kestrolan-site (" + section.label() +
                      " has one); the range of lengths is --lengths";
            return 1;
        }
    }
    if (lengths_given && step_given) {
        message = "--lengths carries its own step; --step goes with --from and --to";
        return 1;
    }
    // Each comparison adds 0 or 1, so "-" for both --csv and --json gives 2 and is refused; two
    // outputs in one stream could not be told apart.
    int on_stdout = (csv == "-") + (json == "-") + (html == "-");
    if (on_stdout > 1) {
        message = "only one of --csv, --json and --html can write to standard output";
        return 1;
    }
    return 0;
}

int site_options::parse(const std::vector<std::string>& args, std::string& message)
{
    cli::option_parser parser;
    for (const char* name : kSiteValued) {
        // The name is copied into a string that the lambda captures by value, because the callback
        // runs later, in parser.parse, when this loop's variables are gone.
        const std::string n = name;
        parser.value(n, [this, n](const std::string& v, std::string& m) { return take(n, v, m); });
    }
    for (const char* name : kSweepValued) {
        const std::string n = name;
        parser.value(n, [this, n](const std::string& v, std::string&) {
            // Remembers that --step was typed, whatever its value, so that check can refuse it
            // beside --lengths.
            step_given = step_given || n == "--step";
            // Rebuilds the option as a single argument, so "--from" with "95.5" becomes
            // "--from=95.5". Checking the value is left to sweep_opts.
            sweep_args.push_back(n + "=" + v);
            return 0;
        });
    }
    // The order matters: parser.parse runs the callbacks that fill sweep_args, and only then can
    // sweep_opts read them. If the first fails, the second is skipped and the first message stays.
    if (parser.parse(args, message) != 0 || sweep_opts.parse(sweep_args, message) != 0)
        return 1;
    help = parser.help();
    version = parser.version();
    // A request for help or the version skips the combination rules, so "--load 500 --help" is
    // accepted although the range is missing.
    return help || version ? 0 : check(message);
}

}  // namespace site
