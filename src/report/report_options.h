#ifndef KESTROLAN_REPORT_REPORT_OPTIONS_H
#define KESTROLAN_REPORT_REPORT_OPTIONS_H

#include <string>
#include <vector>

namespace report {

// The outputs kestrolan-report can write.
enum output_kind { output_html, output_json, output_text };

// The option that asks for an output of the kind: "--html", "--json" or "--text".
const char* output_option(output_kind kind);

struct output_request {
    output_kind kind;
    std::string path;  // as given; "-" is standard output
};

// The command line of kestrolan-report.
class report_options {
public:
    // 0 accepted, 1 refused (message says why).
    int parse(const std::vector<std::string>& args, std::string& message);

    bool get_help() const { return help; }
    bool get_version() const { return version; }
    const std::string& get_directory() const { return directory; }
    const std::vector<output_request>& get_outputs() const { return outputs; }

private:
    int take_output(output_kind kind, const std::string& value, std::string& message);

    bool help = false;
    bool version = false;
    std::string directory;
    std::vector<output_request> outputs;
};

std::string report_usage();

}  // namespace report

#endif
