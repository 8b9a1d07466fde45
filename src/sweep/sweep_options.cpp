/*
 * Turns the command line into the fields of sweep_options. parse() registers one callback for each
 * option that takes a value, and each callback leads to take_value(), which stores plain texts as
 * given and hands numbers, lengths and section lists to a reader that checks them. A reader
 * refuses by returning 1 with a message of one line. The order of --from and --to and the single
 * use of standard output are tested only after all arguments are read, because options may come in
 * any order.
 */
#include "sweep/sweep_options.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "cli/conventions.h"
#include "cli/option_parser.h"
#include "io/float_chars.h"
#include "sweep/sweep_text.h"
#include "io/numtext.h"

namespace sweep {


// Leaves value untouched unless the whole text is a finite number, so a caller's default survives
// a refusal.
int parse_number(const std::string& text, double& value)
{
    if (text.empty())
        return 1;
    // The plus sign is skipped only when something other than a minus follows. A lone "+" and
    // "+-3" keep it and are refused; without that test "+-3" would be read as -3.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading '+'; allow it, as a user may well write it.
    if (*first == '+' && text.size() > 1 && first[1] != '-')
        ++first;
    double x = 0;
    std::from_chars_result r = float_chars::from_chars(first, last, x, std::chars_format::general);
    // The end pointer catches trailing text such as "12m". from_chars itself accepts "inf" and
    // "nan", so the finiteness test is needed as well.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(x))
        return 1;
    value = x;
    return 0;
}

std::string sweep_usage()
{
    return "Usage: kestrolan-sweep [-C DIR] [--from LEVEL] [--to LEVEL] [--step M] [--load N]\n"
           "                       [--sides LIST | --diameters LIST] [--max-length M]\n"
           "                       [--csv FILE] [--svg FILE] [--json FILE]\n"
           "Repeats the kestrolan calculation of the working directory for a series of\n"
           "upper tip levels, keeping the point length and every other input value.\n"
           "  -C DIR           work in the working directory DIR\n"
           "  --from LEVEL     first (highest) upper tip level, m;"
           " default 3.5 m below the ground at the pile head\n"
           "  --to LEVEL       last (lowest) upper tip level, m; default the lower tip level\n"
           "                   of the input, or the lowest level the column allows if that\n"
           "                   is higher; with --load the lowest level the column allows\n"
           "  --step M         distance between two levels, m; default 0.5\n"
           "  --load N         design load, kN: the shallowest level at which N reaches it\n"
           "  --sides LIST     a series of square sections, sides in m (0.30,0.35,0.40)\n"
           "  --diameters LIST a series of round sections, diameters in m (0.6,0.8)\n"
           "                   a size may give its longest pile, m: 0.30:12,0.35:16\n"
           "  --max-length M   the longest pile of every section, m: a longer one does\n"
           "                   not answer the load\n"
           "  --csv FILE       write the table as CSV (- for standard output)\n"
           "  --svg FILE       write a plot as SVG (- for standard output)\n"
           "  --json FILE      write the table and the answers as JSON (- for standard output)\n"
           "  -h, --help       show this text\n"
           "  -V, --version    show the version\n";
}

std::string sweep_version()
{
    return cli::version_line("kestrolan-sweep");
}

int sweep_options::take_number(const std::string& name, const std::string& text,
                               std::string& message)
{
    double x = 0;
    if (parse_number(text, x) != 0) {
        message = "option " + name + ": '" + numtext_shown(text) +
                  "' is not a number (write a decimal point)";
        return 1;
    }
    // A level of 0 m is an ordinary value, so the flags, not the numbers, record whether --from
    // and --to were given.
    if (name == "--from") {
        from = x;
        from_given = true;
    } else if (name == "--to") {
        to = x;
        to_given = true;
    } else if (name == "--step") {
        // A step of zero or less would never lead from the first level down to the last.
        if (!(x > 0)) {
            message = "option --step: the step must be greater than 0 m, not " + text;
            return 1;
        }
        step = x;
    } else {
        // Whatever is not one of the three names above is taken as the load, so a new numeric
        // option needs its own branch before this one.
        if (!(x > 0)) {
            message = "option --load: the load must be greater than 0 kN, not " + text;
            return 1;
        }
        load = x;
        load_given = true;
    }
    return 0;
}

namespace {

// A length of pile, m: a number greater than 0.
int read_length(const std::string& name, const std::string& text, double& length,
                std::string& message)
{
    // A refused number such as -2 may already stand in length when this returns 1, so the caller
    // must not use it then. Zero is refused as well, although 0 inside the program means no limit:
    // that is expressed by leaving the option out.
    if (parse_number(text, length) != 0 || !(length > 0)) {
        message = "option " + name + ": the longest pile must be a number of metres greater "
                  "than 0, not '" + numtext_shown(text) + "'";
        return 1;
    }
    return 0;
}

// One item of a section list: "0.30", or "0.30:12" with the longest pile of
// that section, m (0 when the item gives none).
int read_section_item(const std::string& name, const std::string& item, double& size,
                      double& max_length, std::string& message)
{
    const char* what = name == "--sides" ? "side" : "diameter";
    // "0.30:12" splits into the size "0.30" and the length "12". Without a colon substr() takes
    // the whole item; "0.30:" leaves an empty length, which is refused, as is the "12:3" left from
    // "0.30:12:3".
    const std::size_t colon = item.find(':');
    const std::string size_text = item.substr(0, colon);
    max_length = 0;
    if (colon != std::string::npos &&
        read_length(name, item.substr(colon + 1), max_length, message) != 0)
        return 1;
    if (parse_number(size_text, size) != 0) {
        message = "option " + name + ": '" + numtext_shown(size_text) +
                  "' is not a number (a comma-separated list of metres, with decimal points)";
        return 1;
    }
    // The calculation refuses a pile dimension above 10 m at every level.
    if (!(size > 0) || size > kMaxSectionSize) {
        message = "option " + name + ": a " + what + " must be greater than 0 m and at most " +
                  level_text(kMaxSectionSize) + " m, not " + size_text;
        return 1;
    }
    return 0;
}

}  // namespace

int sweep_options::take_sections(const std::string& name, const std::string& text,
                                 std::string& message)
{
    // An accepted list leaves at least one section, so a filled vector means that a list was taken
    // before.
    if (!sections.empty()) {
        message = "give either --sides or --diameters, not both";
        return 1;
    }
    const bool square = name == "--sides";
    std::size_t from_at = 0;
    // Walks the list from comma to comma. In "0.30,0.35" the first item ends at position 4, the
    // next begins at 5 and has no comma after it, which ends the loop. An empty item, from a
    // double or trailing comma, is refused as no number.
    for (;;) {
        std::size_t comma = text.find(',', from_at);
        std::string item = text.substr(from_at, comma == std::string::npos ? comma : comma - from_at);
        double size = 0;
        double max_length = 0;
        if (read_section_item(name, item, size, max_length, message) != 0)
            return 1;
        for (const pile_section& s : sections) {
            // The values are compared, not the texts, so 0.30 and 0.3 count as the same section
            // even with different longest piles.
            if (s.get_size() == size) {
                message = "option " + name + ": the " + (square ? "side " : "diameter ") +
                          item.substr(0, item.find(':')) + " is listed twice";
                return 1;
            }
        }
        pile_section s = square ? pile_section::square(size) : pile_section::round(size);
        // A length of 0 means the item gave none; sections_to_sweep() then falls back to
        // --max-length.
        sections.push_back(s.with_max_length(max_length));
        if (comma == std::string::npos)
            break;
        from_at = comma + 1;
    }
    return 0;
}

// At most one output on standard output: the first two that ask for it, in
// the order csv, svg, json, are named.
int sweep_options::check_standard_output(std::string& message) const
{
    // Holds two names only, and the count stops at 2 so that a third "-" cannot write past the
    // end. With all three set to "-" the message names --csv and --svg.
    const char* named[2] = {};
    int on_stdout = 0;
    for (const auto& output : {std::make_pair("--csv", &csv), std::make_pair("--svg", &svg),
                               std::make_pair("--json", &json)})
        if (*output.second == "-" && on_stdout < 2)
            named[on_stdout++] = output.first;
    if (on_stdout < 2)
        return 0;
    message = std::string(named[0]) + " and " + named[1] + " cannot both write to standard output";
    return 1;
}

int sweep_options::take_value(const std::string& name, const std::string& text,
                              std::string& message)
{
    if (name == "--csv") {
        csv = text;
        return 0;
    }
    if (name == "--svg") {
        svg = text;
        return 0;
    }
    if (name == "--json") {
        json = text;
        return 0;
    }
    if (name == "--max-length")
        return read_length(name, text, max_length, message);
    if (name == "-C") {
        directory = text;
        return 0;
    }
    if (name == "--sides" || name == "--diameters")
        return take_sections(name, text, message);
    // Left over are --from, --to, --step and --load. A name added to the list in parse() without a
    // branch here would also end up in take_number().
    return take_number(name, text, message);
}

int sweep_options::parse(const std::vector<std::string>& args, std::string& message)
{
    cli::option_parser parser;
    for (const char* name : {"--from", "--to", "--step", "--load", "--csv", "--svg", "--sides",
                             "--diameters", "-C", "--json", "--max-length"}) {
        const std::string n = name;
        // Each callback keeps its own copy of the name and a pointer to this object. The parser is
        // local, so the callbacks end with this call.
        parser.value(n, [this, n](const std::string& v, std::string& m) {
            return take_value(n, v, m);
        });
    }
    if (parser.parse(args, message) != 0)
        return 1;
    help = parser.help();
    version = parser.version();
    // Only two given levels can be compared here; a default depends on the input, which has not
    // been read yet, and is tested later in resolve_range().
    if (from_given && to_given && !(from > to)) {
        message = "--from (the first, highest tip level) must be above --to (the last, lowest)";
        return 1;
    }
    return check_standard_output(message);
}

}  // namespace sweep
