#include "sweep/sweep_options.h"

#include <charconv>
#include <cmath>

namespace sweep {

int parse_number(const std::string& text, double& value)
{
    if (text.empty())
        return 1;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading '+'; allow it, as a user may well write it.
    if (*first == '+' && text.size() > 1 && first[1] != '-')
        ++first;
    double x = 0;
    std::from_chars_result r = std::from_chars(first, last, x, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(x))
        return 1;
    value = x;
    return 0;
}

std::string sweep_usage()
{
    return "Usage: kestrolan-sweep [--from LEVEL] [--to LEVEL] [--step M] [--load N]"
           " [--csv FILE] [--svg FILE]\n"
           "Repeats the kestrolan calculation of the working directory for a series of\n"
           "upper tip levels, keeping the point length and every other input value.\n"
           "  --from LEVEL  first (highest) upper tip level, m;"
           " default 3.5 m below the ground at the pile head\n"
           "  --to LEVEL    last (lowest) upper tip level, m; default the lower tip level\n"
           "                of the input, or the bottom of the column if that is higher\n"
           "  --step M      distance between two levels, m; default 0.5\n"
           "  --load N      design load, kN: the shallowest level at which N reaches it\n"
           "  --csv FILE    write the table as CSV\n"
           "  --svg FILE    write a plot of Fd and N against depth as SVG\n"
           "  -h, --help    show this text\n";
}

int sweep_options::take_value(const std::string& name, const std::string& text,
                              std::string& message)
{
    if (name == "--csv" || name == "--svg") {
        if (text.empty()) {
            message = "option " + name + " needs a file name";
            return 1;
        }
        (name == "--csv" ? csv : svg) = text;
        return 0;
    }
    double x = 0;
    if (parse_number(text, x) != 0) {
        message = "option " + name + ": '" + text + "' is not a number (write a decimal point)";
        return 1;
    }
    if (name == "--from") {
        from = x;
        from_given = true;
    } else if (name == "--to") {
        to = x;
        to_given = true;
    } else if (name == "--step") {
        if (!(x > 0)) {
            message = "option --step: the step must be greater than 0 m, not " + text;
            return 1;
        }
        step = x;
    } else {
        if (!(x > 0)) {
            message = "option --load: the load must be greater than 0 kN, not " + text;
            return 1;
        }
        load = x;
        load_given = true;
    }
    return 0;
}

int sweep_options::parse(const std::vector<std::string>& args, std::string& message)
{
    static const char* const kValued[] = {"--from", "--to", "--step", "--load", "--csv", "--svg"};
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            help = true;
            continue;
        }
        // Both "--step 0.25" and "--step=0.25".
        std::string name = arg;
        std::string value;
        bool inline_value = false;
        std::size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        bool known = false;
        for (const char* v : kValued)
            known = known || name == v;
        if (!known) {
            message = "unknown argument '" + arg + "'";
            return 1;
        }
        for (const std::string& s : seen) {
            if (s == name) {
                message = "option " + name + " given twice";
                return 1;
            }
        }
        seen.push_back(name);
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                message = "option " + name + " needs a value";
                return 1;
            }
            value = args[++i];
        }
        if (take_value(name, value, message) != 0)
            return 1;
    }
    if (from_given && to_given && !(from > to)) {
        message = "--from (the first, highest tip level) must be above --to (the last, lowest)";
        return 1;
    }
    return 0;
}

}  // namespace sweep
