/*
 * Takes one invocation from its arguments to its exit status. The directory is checked first, then
 * the tables are looked for, and only then is anything written, so a refusal in the first two
 * steps can say that nothing was written. When the making itself fails, new_site has already
 * removed its work before the message is shown.
 */
#include "init/init_app.h"

#include <iostream>

#include "app/interrupts.h"
#include "app/version.h"
#include "init/init_options.h"
#include "init/new_site.h"
#include "init/site_files.h"
#include "init/table_source.h"

namespace init {

namespace {

const char* const kName = "kestrolan-init";

const int kStatusFailed = 1;
const int kStatusArguments = 2;

void say(const std::string& message)
{
    std::cerr << kName << ": " << message << std::endl;
}

// With the present list this gives "dan/inpdata.txt, dan/geolch1.txt, dan/geolvert.txt, tables/".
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
    catch_interrupts();
    init_options opts;
    std::string message;
    if (opts.parse(args, message) != 0) {
        say(message);
        std::cerr << "Try '" << kName << " --help'." << std::endl;
        return kStatusArguments;
    }
    if (opts.get_help() || opts.get_version()) {
        if (opts.get_version())
            std::cout << kName << " (Kestrolan) " << kestrolan_version() << "\n";
        if (opts.get_help())
            std::cout << init_usage();
        // Flushed before the stream is tested, so that a text that could not be written, as on a
        // full disk, gives status 1 and not 0.
        std::cout.flush();
        return std::cout ? 0 : kStatusFailed;
    }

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
        // An interrupt by signal 2 gives 130, as a shell reports for a program that the signal
        // ended.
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
