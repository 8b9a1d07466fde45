#include "init/init_app.h"

#include <iostream>

#include "cli/conventions.h"
#include "files/interrupts.h"
#include "init/init_options.h"
#include "init/new_site.h"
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

std::string made_files()
{
    std::string list;
    for (const site_file& f : example_inputs())
        list += f.path + ", ";
    return list + "tables/";
}

}  // namespace

int run_init(const std::vector<std::string>& args, const std::vector<std::string>& table_dirs)
{
    cli::take_over_signals();
    init_options opts;
    std::string message;
    if (opts.parse(args, message) != 0)
        return cli::refuse_command_line(kName, message);
    if (opts.get_help() || opts.get_version())
        return cli::print_information(kName, (opts.get_version() ? cli::version_line(kName) : "") +
                                                 (opts.get_help() ? init_usage() : ""));

    const std::string& dir = opts.get_dir();
    new_site site(dir);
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
        return interrupt_signal() ? 128 + interrupt_signal() : kStatusFailed;
    }
    say("made " + dir + " a working directory: " + made_files() + " (the code tables from " +
        tables + ")");
    std::cerr << "Put your pile into dan/inpdata.txt and your soil into dan/geolch1.txt and "
                 "dan/geolvert.txt,\nthen run 'kestrolan -c' in "
              << dir << "." << std::endl;
    return 0;
}

}  // namespace init
