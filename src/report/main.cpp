#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "files/interrupts.h"
#include "report/report_app.h"

int main(int argc, char* argv[])
{
    // Numbers are read and written with a decimal point whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    std::vector<std::string> args(argv + 1, argv + argc);
    // A signal that stopped the run ends the process once it has cleaned up.
    return end_by_recorded_signal(report::run_report(args));
}
