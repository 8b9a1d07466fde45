#include "web/programs.h"

#include <clocale>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <locale>

#include "app/mainclass.h"
#include "init/site_files.h"
#include "report/report_app.h"
#include "sweep/sweep_app.h"

namespace web {

namespace {

int run_kestrolan_with(const std::vector<std::string>& args)
{
    std::vector<std::string> words = args;
    words.insert(words.begin(), "kestrolan");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);
    return run_kestrolan(static_cast<int>(words.size()), argv.data());
}

// The input files that kestrolan-init writes for a new site, with a note on
// every value, written into the current directory (which holds dan/).
int write_example()
{
    for (const init::site_file& f : init::example_inputs()) {
        std::ofstream out(f.path, std::ios::binary);
        out << f.text;
        if (!out.flush()) {
            std::cerr << "cannot write " << f.path << std::endl;
            return 1;
        }
    }
    return 0;
}

int dispatch(const std::string& name, const std::vector<std::string>& args)
{
    if (name == "kestrolan")
        return run_kestrolan_with(args);
    if (name == "kestrolan-report")
        return report::run_report(args);
    if (name == "kestrolan-sweep")
        return sweep::run_sweep(args);
    if (name == "kestrolan-init-example")
        return write_example();
    std::cerr << "no program named " << name << std::endl;
    return 2;
}

}  // namespace

int run_program(const std::string& name, const std::vector<std::string>& args)
{
    // The companions' entry points set the "C" locale; the page's numbers are
    // the same whatever the browser's language.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    const int status = dispatch(name, args);
    // Everything a program printed reaches the page before its status does.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

}  // namespace web
