/*
 * Runs one kestrolan-init invocation: the arguments are parsed, the target directory is checked
 * and a source of tables is found before anything is written. The steps share one message string,
 * which a failing step fills and the run reports before it returns its status. Signals are taken
 * over before all this, so that the making can notice one between files and undo its work.
 */
#include "init/init_app.h"

#include <iostream>

#include "cli/conventions.h"
#include "files/interrupts.h"
#include "init/init_options.h"
#include "init/new_site.h"
#include "init/site_example.h"
#include "init/site_files.h"
#include "init/table_source.h"

namespace init {

namespace {

const char* const kName = "kestrolan-init";

const int kStatusFailed = cli::kStatusFailed;

void say(const std::string& message)
{
    cli::say(kName, message);
}

// Every path is followed by a comma because tables/ always closes the list: boreholes.csv alone
// would give "boreholes.csv, tables/".
std::string made_files(const std::vector<site_file>& files)
{
    std::string list;
    for (const site_file& f : files)
        list += f.path + ", ";
    return list + "tables/";
}

int run(const std::vector<std::string>& args, const std::vector<std::string>& table_dirs)
{
    init_options opts;
    std::string message;
    if (opts.parse(args, message) != 0)
        return cli::refuse_command_line(kName, message);
    // Has to come before the directory is used: parse returns early for these requests and leaves
    // it empty. With both given, the version line precedes the usage.
    if (opts.get_help() || opts.get_version())
        return cli::print_information(kName, (opts.get_version() ? cli::version_line(kName) : "") +
                                                 (opts.get_help() ? init_usage() : ""));

    const std::string& dir = opts.get_dir();
    // new_site keeps a reference to this list, not a copy, so the list must outlive site.
    const std::vector<site_file>& files = opts.get_site() ? example_site_inputs() : example_inputs();
    new_site site(dir, files);
    // make checks again just before writing; checking here as well reports an unusable directory
    // before any search for the tables.
    if (site.check(message) != 0) {
        say(message + "; nothing written (no file of a directory is ever replaced)");
        return kStatusFailed;
    }
    std::string tables;
    if (find_tables(table_dirs, tables, message) != 0) {
        say(message + "; nothing written");
        return kStatusFailed;
    }
    if (site.make(tables, message, &interrupt_signal()) != 0) {
        say(message);
        // A recorded signal takes precedence over the plain failure status: SIGINT, number 2,
        // gives 130.
        return interrupt_signal() ? 128 + interrupt_signal() : kStatusFailed;
    }
    say("made " + dir + (opts.get_site() ? " an example site: " : " a working directory: ") +
        made_files(files) + " (the code tables from " + tables + ")");
    if (opts.get_site()) {
        std::cerr << "Put your boreholes into boreholes.csv and their columns under boreholes/,\n"
                     "then run 'kestrolan-site' in "
                  << dir << "." << std::endl;
        return 0;
    }
    std::cerr << "Put your pile into dan/inpdata.txt and your soil into dan/geolch1.txt and "
                 "dan/geolvert.txt,\nthen run 'kestrolan -c' in "
              << dir << "." << std::endl;
    return 0;
}

}  // namespace

int run_init(const std::vector<std::string>& args, const std::vector<std::string>& table_dirs)
{
    cli::take_over_signals();
    // What was made went with the exception (the new site removes it).
    return cli::run_within_memory(kName,
                                  "not enough memory; nothing is left of the new working directory",
                                  [&] { return run(args, table_dirs); });
}

}  // namespace init
