#ifndef KESTROLAN_INIT_INIT_OPTIONS_H
#define KESTROLAN_INIT_INIT_OPTIONS_H

#include <string>
#include <vector>

namespace init {

// The command line of kestrolan-init: the directory to make a working
// directory of, or a request for the help or the version text.
class init_options {
public:
    bool get_help() const { return help; }
    bool get_version() const { return version; }
    const std::string& get_dir() const { return dir; }
    // --site: an example site (a borehole list and its columns) as well.
    bool get_site() const { return site; }

    // Reads the arguments after the program name: 0 read, 1 refused, with the
    // reason in message (one line, no line end). "--" ends the options, so
    // that a directory whose name begins with '-' can be given.
    int parse(const std::vector<std::string>& args, std::string& message);

private:
    bool help = false;
    bool version = false;
    bool site = false;
    std::string dir;
};

// The usage text, several lines each ending with a line end.
std::string init_usage();

}  // namespace init

#endif
