/*
 * Turns the command line into the fields of init_options. The shared option parser handles the
 * flags and passes each operand to a local list, which is judged afterwards: one usable directory
 * name is required unless the help or the version was asked for.
 */
#include "init/init_options.h"

#include "cli/option_parser.h"

namespace init {

std::string init_usage()
{
    return "Usage: kestrolan-init [--site] DIR\n"
           "Makes DIR (created when missing) a working directory of kestrolan: dan/ with the\n"
           "annotated example input files, and tables/ with a copy of the code tables.\n"
           "Nothing is written when DIR already holds dan/inpdata.txt, dan/geolch1.txt,\n"
           "dan/geolvert.txt or tables.\n"
           "  --site         an example site for kestrolan-site as well: boreholes.csv with\n"
           "                 three boreholes and their columns under boreholes/\n"
           "  -h, --help     show this text\n"
           "  -V, --version  show the version\n";
}

int init_options::parse(const std::vector<std::string>& args, std::string& message)
{
    std::vector<std::string> dirs;
    cli::option_parser parser;
    parser.flag("--site", site);
    // The operands are only collected here, because a request for help must win over a missing or
    // surplus directory, and that request is known only after the whole parse.
    parser.operands([&dirs](const std::string& a, std::string&) {
        dirs.push_back(a);
        return 0;
    });
    if (parser.parse(args, message) != 0)
        return 1;
    help = parser.help();
    version = parser.version();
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
    // An empty argument, such as "" in a shell, still counts as one operand, so the checks on the
    // number of names let it through.
    if (dirs[0].empty()) {
        message = "the directory name is empty";
        return 1;
    }
    // A lone '-' stands for standard input or output on a command line; a
    // directory of that name is never what is meant.
    if (dirs[0] == "-") {
        message = "'-' is no directory name; for a directory named -, write ./-";
        return 1;
    }
    // Set only after every check, so a refused command line leaves dir as it was.
    dir = dirs[0];
    return 0;
}

}  // namespace init
