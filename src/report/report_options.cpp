/*
 * Turns the argument list into flags, a working directory and a list of outputs. parse looks up an
 * argument in one table of options that take a value, and hands outputs to take_output, which
 * refuses clashes with those already stored. Parsing stops at the first refusal and what was
 * stored before it stays in the object, so the getters are meaningful only after parse returned 0.
 */
#include "report/report_options.h"

namespace report {

namespace {

struct option_name {
    const char* name;
    bool output;
    // Read only where output is true; the -C entry carries a filler value.
    output_kind kind;
};

const option_name kValued[] = {
    {"-C", false, output_html},
    {"--html", true, output_html},
    {"--json", true, output_json},
    {"--text", true, output_text},
};

const char* kind_option(output_kind kind)
{
    return kind == output_html ? "--html" : kind == output_json ? "--json" : "--text";
}

}  // namespace

// Compares the new output with those already accepted, so at most one of each kind is stored and
// at most one goes to '-'.
int report_options::take_output(output_kind kind, const std::string& option,
                                const std::string& value, std::string& message)
{
    for (const output_request& o : outputs) {
        if (o.kind == kind) {
            message = option + " given twice";
            return 1;
        }
        if (value == "-" && o.path == "-") {
            message = "only one output can go to standard output ('-'): " +
                      std::string(kind_option(o.kind)) + " and " + option;
            return 1;
        }
    }
    outputs.push_back({kind, value});
    return 0;
}

int report_options::parse(const std::vector<std::string>& args, std::string& message)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            help = true;
            continue;
        }
        if (a == "-V" || a == "--version") {
            version = true;
            continue;
        }
        const option_name* found = nullptr;
        std::string value;
        bool has_value = false;
        for (const option_name& o : kValued) {
            std::string name = o.name;
            // The separate form takes the next argument whatever it looks like: '--html --json'
            // gives the path '--json'. Advancing i here keeps the value from being parsed again as
            // an option.
            if (a == name) {
                found = &o;
                if (i + 1 < args.size()) {
                    value = args[++i];
                    has_value = true;
                }
            } else if (a.compare(0, name.size() + 1, name + "=") == 0) {
                // For '--html=a.html' seven characters are compared and the value starts at index
                // 7. This test comes before the attached -C form, so '-C=dir' gives 'dir' and not
                // '=dir'.
                found = &o;
                value = a.substr(name.size() + 1);
                has_value = true;
            } else if (name == "-C" && a.size() > 2 && a.compare(0, 2, "-C") == 0) {
                found = &o;
                value = a.substr(2);
                has_value = true;
            }
            if (found)
                break;
        }
        if (!found) {
            message = "unknown argument '" + a + "'";
            return 1;
        }
        // Refusing an empty value lets an empty directory mean that -C has not been given.
        if (!has_value || value.empty()) {
            message = std::string(found->name) + " needs a value";
            return 1;
        }
        if (!found->output) {
            if (!directory.empty()) {
                message = "-C given twice";
                return 1;
            }
            directory = value;
        } else if (take_output(found->kind, found->name, value, message) != 0) {
            return 1;
        }
    }
    // Runs after the loop, so a bad argument is refused even beside --help.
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
