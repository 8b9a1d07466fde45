/*
 * Turns the command line into a working directory, two flags and a list of output requests.
 * Handlers registered with the parser fill the object while parsing runs, and the check for at
 * least one output follows, since it needs the whole line. Requests are appended and never
 * cleared, so an object should parse only one command line.
 */
#include "report/report_options.h"

#include "cli/option_parser.h"

namespace report {

const char* output_option(output_kind kind)
{
    return kind == output_html ? "--html" : kind == output_json ? "--json" : "--text";
}

int report_options::take_output(output_kind kind, const std::string& value, std::string& message)
{
    // With "--html - --json -" the second call meets the first's "-" and is refused, naming both
    // options; ordinary paths are kept without comparison, even when equal.
    for (const output_request& o : outputs) {
        if (value == "-" && o.path == "-") {
            message = "only one output can go to standard output ('-'): " +
                      std::string(output_option(o.kind)) + " and " + output_option(kind);
            return 1;
        }
    }
    outputs.push_back({kind, value});
    return 0;
}

// A refusal can leave the directory and earlier requests already stored, so the getters count only
// after 0.
int report_options::parse(const std::vector<std::string>& args, std::string& message)
{
    cli::option_parser parser;
    parser.value("-C", [this](const std::string& v, std::string&) {
        directory = v;
        return 0;
    });
    // The handler runs after this loop has moved on, so it must hold its own copy of kind.
    for (output_kind kind : {output_html, output_json, output_text})
        parser.value(output_option(kind), [this, kind](const std::string& v, std::string& m) {
            return take_output(kind, v, m);
        });
    if (parser.parse(args, message) != 0)
        return 1;
    help = parser.help();
    version = parser.version();
    // Help and version are accepted without an output because they run no calculation.
    if (!help && !version && outputs.empty()) {
        message = "no output asked for: give --html, --json or --text";
        return 1;
    }
    return 0;
}

std::string report_usage()
{
    return "Usage: kestrolan-report [-C DIR] [--html FILE] [--json FILE] [--text FILE]\n"
           "\n"
           "Runs the calculation of kestrolan -c on the working directory (the current one, or\n"
           "DIR) in memory and writes it out; the working directory is left as it is.\n"
           "\n"
           "  -C DIR        the working directory (dan/inpdata.txt, dan/geolch1.txt, tables/)\n"
           "  --html FILE   one self-contained page: result, soil column, plots, tables\n"
           "  --json FILE   every input, element, tip evaluation and message as data\n"
           "  --text FILE   the report in UTF-8\n"
           "  -h, --help    this help\n"
           "  -V, --version the version\n"
           "\n"
           "At least one output; '-' writes it to standard output (for one of them). Output\n"
           "paths are taken relative to the directory the program is started in. Exit status:\n"
           "0 the calculation succeeded, 1 it failed (the outputs show its messages) or an\n"
           "output could not be written, 2 the arguments were refused.\n";
}

}  // namespace report
