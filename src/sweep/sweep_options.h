#ifndef KESTROLAN_SWEEP_SWEEP_OPTIONS_H
#define KESTROLAN_SWEEP_SWEEP_OPTIONS_H

#include <string>
#include <vector>

#include "sweep/section.h"

namespace sweep {

// The command line of kestrolan-sweep. Levels are elevations in metres
// (upward positive), the step a distance in metres, the load a force in kN,
// the sides and diameters of a section series and the longest pile metres.
class sweep_options {
public:
    bool has_from() const { return from_given; }
    bool has_to() const { return to_given; }
    bool has_load() const { return load_given; }
    bool get_help() const { return help; }
    bool get_version() const { return version; }
    double get_from() const { return from; }
    double get_to() const { return to; }
    double get_step() const { return step; }
    double get_load() const { return load; }
    // "" none, "-" standard output, otherwise a path as given.
    const std::string& get_csv() const { return csv; }
    const std::string& get_svg() const { return svg; }
    const std::string& get_json() const { return json; }
    // The longest pile of every section (--max-length), m; 0 for no limit. A
    // section of a series may give its own.
    double get_max_length() const { return max_length; }
    // The directory to work in (-C), "" for the current one.
    const std::string& get_directory() const { return directory; }
    // The sections of a series (--sides or --diameters); empty without one.
    const std::vector<pile_section>& get_sections() const { return sections; }

    // Reads the arguments after the program name: 0 read, 1 refused, with the
    // reason in message (one line, no line end).
    int parse(const std::vector<std::string>& args, std::string& message);

private:
    int take_value(const std::string& name, const std::string& text, std::string& message);
    int take_number(const std::string& name, const std::string& text, std::string& message);
    int take_sections(const std::string& name, const std::string& text, std::string& message);
    int check_standard_output(std::string& message) const;

    bool from_given = false;
    bool to_given = false;
    bool load_given = false;
    bool help = false;
    bool version = false;
    double from = 0;
    double to = 0;
    double step = 0.5;  // metres between two tip levels unless --step says otherwise
    double load = 0;
    std::string csv;
    std::string svg;
    std::string json;
    double max_length = 0;
    std::string directory;
    std::vector<pile_section> sections;
};

// A whole argument as a finite decimal number with a point ("12", "-3.5",
// "1e2"): 0 read, 1 not a number. Independent of the process locale.
int parse_number(const std::string& text, double& value);

// The usage text, several lines each ending with a line end.
std::string sweep_usage();
// The version line, ending with a line end.
std::string sweep_version();

}  // namespace sweep

#endif
