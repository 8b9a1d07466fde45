/*
 * Reads a command line in one pass from left to right, against options declared beforehand. An
 * argument is sorted into operand, end mark or option; an option is tried as a flag first, then as
 * a valued option whose taker runs at once. The first refusal stops the pass, so values and flags
 * before it have already been delivered. Asking for help does not stop it: a later unknown option
 * is still refused.
 */
#include "cli/option_parser.h"

#include "io/numtext.h"

namespace cli {

bool is_missing_value(const std::string& value)
{
    return value.empty() || value.compare(0, 2, "--") == 0;
}

option_parser& option_parser::value(const std::string& name, taker take)
{
    m_valued.push_back({name, std::move(take), false});
    return *this;
}

option_parser& option_parser::flag(const std::string& name, bool& set)
{
    // Only the address is stored, so the variable must outlive the parsing.
    m_flags.push_back({name, &set});
    return *this;
}

option_parser& option_parser::operands(taker take)
{
    m_operands = std::move(take);
    return *this;
}

int option_parser::parse(const std::vector<std::string>& args, std::string& message)
{
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        int status = 0;
        // options_end is tested first, so a second -- is an operand; a lone - and an empty
        // argument are operands too.
        if (options_end || arg == "-" || arg.empty() || arg[0] != '-')
            status = take_operand(arg, message);
        else if (arg == "--")
            options_end = true;
        else
            status = read_option(args, i, message);
        if (status != 0)
            return 1;
    }
    return 0;
}

bool option_parser::read_flag(const std::string& arg)
{
    if (arg == "-h" || arg == "--help")
        m_help = true;
    else if (arg == "-V" || arg == "--version")
        m_version = true;
    else {
        for (flagged& f : m_flags) {
            if (f.name == arg) {
                *f.set = true;
                return true;
            }
        }
        return false;
    }
    return true;
}

// The valued option the argument names: "--name", "--name=VALUE", "-X" or
// "-XVALUE"; the value written into the argument itself goes to joined.
option_parser::valued* option_parser::find_valued(const std::string& arg, std::string& joined,
                                                  bool& has_joined)
{
    for (valued& v : m_valued) {
        const std::string& n = v.name;
        has_joined = true;
        if (arg == n) {
            has_joined = false;
            return &v;
        }
        const bool is_long = n.compare(0, 2, "--") == 0;
        // With n as --csv, the first 6 characters of --csv=a must be --csv=, which leaves a;
        // --csvx does not match.
        if (is_long && arg.compare(0, n.size() + 1, n + "=") == 0) {
            joined = arg.substr(n.size() + 1);
            return &v;
        }
        // -CDIR with the name -C leaves DIR; an equals sign is not dropped here, so -C=DIR leaves
        // =DIR.
        if (!is_long && arg.size() > n.size() && arg.compare(0, n.size(), n) == 0) {
            joined = arg.substr(n.size());
            return &v;
        }
    }
    return nullptr;
}

int option_parser::read_option(const std::vector<std::string>& args, std::size_t& i,
                               std::string& message)
{
    const std::string& arg = args[i];
    if (read_flag(arg))
        return 0;
    std::string value;
    bool has_joined = false;
    valued* v = find_valued(arg, value, has_joined);
    if (v == nullptr) {
        message = "unknown option '" + numtext_shown(arg) + "'";
        return 1;
    }
    if (!has_joined) {
        if (i + 1 >= args.size() || is_missing_value(args[i + 1])) {
            message = "option " + v->name + " needs a value";
            return 1;
        }
        // Moves the caller's index too, so parse does not read the value again as an argument.
        value = args[++i];
    }
    return take_value(*v, value, message);
}

int option_parser::take_value(valued& v, const std::string& value, std::string& message)
{
    // Catches the joined forms --name= and --name=--x; a separate value was already checked before
    // it was taken.
    if (is_missing_value(value)) {
        message = "option " + v.name + " needs a value";
        return 1;
    }
    if (v.seen) {
        message = "option " + v.name + " given twice";
        return 1;
    }
    v.seen = true;
    return v.take(value, message);
}

int option_parser::take_operand(const std::string& arg, std::string& message)
{
    if (!m_operands) {
        message = "unknown argument '" + numtext_shown(arg) + "'";
        return 1;
    }
    return m_operands(arg, message);
}

}  // namespace cli
