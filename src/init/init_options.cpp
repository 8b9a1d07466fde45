/*
 * Sorts the arguments into options and directory names in one pass, and judges the names only
 * after it. A request for help or the version therefore succeeds with no directory or with
 * several, while an unknown option is refused at once, even after --help.
 */
#include "init/init_options.h"

namespace init {

// The file names are written out here, while the files made come from example_inputs(): a change
// of that list needs one here too.
std::string init_usage()
{
    return "Usage: kestrolan-init DIR\n"
           "Makes DIR (created when missing) a working directory of kestrolan: dan/ with the\n"
           "annotated example input files, and tables/ with a copy of the code tables.\n"
           "Nothing is written when DIR already holds dan/inpdata.txt, dan/geolch1.txt,\n"
           "dan/geolvert.txt or tables.\n"
           "  -h, --help     show this text\n"
           "  -V, --version  show the version\n";
}

int init_options::parse(const std::vector<std::string>& args, std::string& message)
{
    bool options_end = false;
    std::vector<std::string> dirs;
    for (const std::string& a : args) {
        // A lone "-" passes as a directory name, and after "--" so does "-x" or a second "--".
        if (!options_end && a == "--") {
            options_end = true;
        } else if (!options_end && (a == "-h" || a == "--help")) {
            help = true;
        } else if (!options_end && (a == "-V" || a == "--version")) {
            version = true;
        } else if (!options_end && a.size() > 1 && a[0] == '-') {
            message = "unknown option '" + a + "'";
            return 1;
        } else {
            dirs.push_back(a);
        }
    }
    if (help || version)
        return 0;
    if (dirs.empty()) {
        message = "name the directory to make a working directory of";
        return 1;
    }
    if (dirs.size() > 1) {
        message = "one directory at a time: '" + dirs[0] + "' and '" + dirs[1] + "' given";
        return 1;
    }
    if (dirs[0].empty()) {
        message = "the directory name is empty";
        return 1;
    }
    dir = dirs[0];
    return 0;
}

}  // namespace init
