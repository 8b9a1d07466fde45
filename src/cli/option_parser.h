#ifndef KESTROLAN_CLI_OPTION_PARSER_H
#define KESTROLAN_CLI_OPTION_PARSER_H

#include <functional>
#include <string>
#include <vector>

namespace cli {

// The command line of a companion program, read by the conventions they all
// share:
// - "-h"/"--help" and "-V"/"--version" are always known;
// - an option with a value is written "--name VALUE" or "--name=VALUE", a
//   one-letter option "-C DIR" or "-CDIR";
// - a value that is empty or begins with "--" is a missing value: in
//   "--csv --svg x" the "--svg" is the next option, not a file name;
// - an option with a value is given at most once;
// - "--" ends the options: what follows are operands, even if they begin
//   with '-'.
// The program declares its options and what takes their values, then reads
// the arguments once:
//
//     cli::option_parser parser;
//     parser.value("-C", [&](const std::string& v, std::string&) { dir = v; return 0; })
//         .value("--depth", [&](const std::string& v, std::string& m) { return take_depth(v, m); })
//         .flag("--quiet", quiet);
//     if (parser.parse(args, message) != 0)
//         return cli::refuse_command_line("kestrolan-NAME", message);
//     if (parser.help() || parser.version()) ...
class option_parser {
public:
    // Takes a value (or an operand): 0 taken, 1 refused with the reason in
    // message (one line, no line end).
    using taker = std::function<int(const std::string& value, std::string& message)>;

    // An option with a value; name is "--long" or "-X".
    option_parser& value(const std::string& name, taker take);
    // An option without a value; it may be given more than once.
    option_parser& flag(const std::string& name, bool& set);
    // Arguments that are no options (a directory to make, ...). Without a
    // taker every such argument is refused.
    option_parser& operands(taker take);

    // Reads the arguments after the program name, in order: 0 read, 1
    // refused with the reason in message.
    int parse(const std::vector<std::string>& args, std::string& message);

    bool help() const { return m_help; }
    bool version() const { return m_version; }

private:
    struct valued {
        std::string name;
        taker take;
        bool seen = false;
    };
    struct flagged {
        std::string name;
        bool* set;
    };

    int read_option(const std::vector<std::string>& args, std::size_t& i, std::string& message);
    int take_value(valued& v, const std::string& value, std::string& message);
    int take_operand(const std::string& arg, std::string& message);
    bool read_flag(const std::string& arg);
    valued* find_valued(const std::string& arg, std::string& joined, bool& has_joined);

    std::vector<valued> m_valued;
    std::vector<flagged> m_flags;
    taker m_operands;
    bool m_help = false;
    bool m_version = false;
};

// A value that is the next option rather than a value: empty, or beginning
// with "--". A single '-' (standard output) and "-2.5" are values.
bool is_missing_value(const std::string& value);

}  // namespace cli

#endif
