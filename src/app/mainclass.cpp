#include "app/mainclass.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>

#include "app/calc.h"
#include "app/report_guard.h"
#include "app/soil_file_warning.h"
#include "app/version.h"
#include "files/vectors.h"
#include "io/numtext.h"

namespace {
const char* const kVersion = kestrolan_version();
const char* const kBuildDate = "25.09.2010";

// Everything the user is told goes to standard output: when it could not be
// written (a full disk, a closed descriptor), the run must not end as a
// success. The error stream is the only channel left to say so.
bool console_output_failed()
{
    std::cout.flush();
    errno = 0;
    const bool flush_failed = std::fflush(stdout) != 0;
    const int reason = errno;
    if (!flush_failed && std::cout && !std::ferror(stdout))
        return false;
    std::fprintf(stderr, "ERROR: The console output could not be written to standard output%s%s.\n",
                 flush_failed && reason != 0 ? ": " : "",
                 flush_failed && reason != 0 ? std::strerror(reason) : "");
    return true;
}
}

mainclass::exError::exError(int wait)
{
    if (wait != 1)
        return;
    std::cout << "Error executing program!\nProgram terminated.\n";
    std::cout << "\nEnter any number to exit: ";
    std::cout.flush();
    double any = 0;
    std::cin >> any;  // whatever comes, or the end of input, ends the wait
    (void)any;
}

mainclass::mainclass()
    : m_misc(new misc_data), m_pile(new pile), m_results(new results), m_vecs(new vecs)
{
}

mainclass::~mainclass()
{
    delete m_misc;
    delete m_pile;
    delete m_results;
    delete m_vecs;
}

int mainclass::init_cmdline_param()
{
    for (const char* arg : m_misc->getr_vec_argv()) {
        if (std::strcmp(arg, "--calculate") == 0 || std::strcmp(arg, "-c") == 0)
            m_misc->set_calculate(1);
        if (std::strcmp(arg, "-v") == 0 || std::strcmp(arg, "--verbose") == 0)
            m_misc->set_verbose(1);
        if (std::strcmp(arg, "-V") == 0 || std::strcmp(arg, "--version") == 0)
            m_misc->set_version(1);
        if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0)
            m_misc->set_help(1);
        // A cluster of short options such as -cv; unknown letters are ignored.
        if (arg[0] == '-' && arg[1] != '-' && std::strlen(arg) > 2) {
            for (const char* p = arg + 1; *p; ++p) {
                switch (*p) {
                case 'c': m_misc->set_calculate(1); break;
                case 'v': m_misc->set_verbose(1); break;
                case 'V': m_misc->set_version(1); break;
                case 'h': m_misc->set_help(1); break;
                default: break;
                }
            }
        }
    }
    return 0;
}

int mainclass::calculate()
{
    warn_unread_soil_file(m_misc->getr_filename_geolchar1(), std::cout);
    const std::string& report = m_misc->getr_filename_report();
    if (report_names_an_input(report, m_misc->getr_filename_geolvert())) {
        // Deleting and rewriting the report would destroy an input file.
        std::cout << "ERROR: The report file " << report
                  << " is an input file of the calculation; give the report another name "
                     "(value 5 of dan/inpdata.txt)."
                  << std::endl;
        return 1;
    }
    const std::string refusal = report_path_refusal(report);
    if (!refusal.empty()) {
        std::cout << refusal << std::endl;
        return 1;
    }

    // The console takes every message of the run.
    const int geology_failed =
        read_geology(m_misc->getr_filename_geolvert(), m_vecs->getr_soil(), std::cout);

    // The tables of the working directory, read as the run needs them.
    const code_tables tables;
    calc run(m_misc, m_pile, m_results, m_vecs, std::cout, tables);
    int failed = 0;
    if (geology_failed) {
        // No calculation on geology that could not be read; the report written
        // below is then empty and replaces any old one.
        m_vecs->getr_text().tip.clear();
        m_vecs->getr_text().side.clear();
        failed = 1;
    } else if (run.set_nes_spos_svai() != 0) {
        failed = 1;
    }

    // The new report takes over the old one's permissions, owner and group.
    if (write_report_file(report, m_vecs->getr_text(), std::cout, run.old_report()) != 0)
        return 1;
    // The summary stands on the console only once its report exists.
    if (failed)
        return 1;
    run.print_summary();
    return 0;
}

int mainclass::version()
{
    std::cout << "Kestrolan version " << kVersion << "\nCompiled on " << kBuildDate << std::endl;
    return 0;
}

int mainclass::help()
{
    std::cout << "Kestrolan v." << kVersion << "\n"
              << "-c,--calculate\n     Calculate bearing resistance of pile foundation"
              << "\n-v,--verbose\n     Be verbose"
              << "\n-V,--version\n     Show version of program"
              << "\n-h,--help\n     Show short help" << std::endl;
    return 0;
}

int run_kestrolan(int argc, char* argv[])
{
    // A write beyond the file size limit (ulimit -f) then fails with a reason
    // instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    mainclass* app = new mainclass;
    int status = 0;
    try {
        if (argc < 2) {
            std::cout << "No arguments found. Program terminated.";
            throw mainclass::exError(1);
        }
        // The input data file is read before any option is looked at.
        if (read_input_data(*app->getrp_misc_data(), *app->getrp_pile(), std::cout) != 0)
            throw mainclass::exError(0);

        for (int i = 1; i < argc; ++i)
            app->getrp_misc_data()->getr_vec_argv().push_back(argv[i]);
        app->init_cmdline_param();

        // Fixed order, whatever the order on the command line.
        misc_data* md = app->getrp_misc_data();
        if (!md->get_calculate() && !md->get_verbose() && !md->get_version() && !md->get_help()) {
            // A mistyped option (--calc) would otherwise do nothing and end as
            // a success, as if the calculation had been run. Shown as a token
            // of a file is: an escape sequence in it never reaches the terminal.
            std::cout << "ERROR: Unknown argument '" << numtext_shown(argv[1])
                      << "'. The options are -c, -v, -V and -h." << std::endl;
            throw mainclass::exError(0);
        }
        if (md->get_calculate() == 1 && app->calculate() != 0)
            status = 1;
        if (md->get_version() == 1)
            app->version();
        if (md->get_help() == 1)
            app->help();
    } catch (mainclass::exError&) {
        status = 1;
    } catch (std::bad_alloc&) {
        // Whatever was being built is released on the way here, the temporary
        // report file with it; a stream that an allocation failure left in
        // error still takes the message.
        std::cout.clear();
        std::cout << "ERROR: Not enough memory for the calculation." << std::endl;
        status = 1;
    }
    delete app;
    if (console_output_failed())
        status = 1;
    return status;
}
