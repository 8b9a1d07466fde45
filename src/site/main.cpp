#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "site/site_app.h"

int main(int argc, char* argv[])
{
    // Numbers are read and written with a decimal point whatever the user's locale.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    std::vector<std::string> args(argv + 1, argv + argc);
    return site::run_site(args);
}
