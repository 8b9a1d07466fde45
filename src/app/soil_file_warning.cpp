#include "app/soil_file_warning.h"

#include <ostream>

namespace {

const char* const kReadSoilFile = "dan/geolch1.txt";

// The name as the file system of a Windows user would take it: backslashes are
// separators, and a leading "./" (once or several times) names nothing.
std::string comparable(const std::string& name)
{
    std::string s = name;
    for (char& c : s)
        if (c == '\\')
            c = '/';
    while (s.compare(0, 2, "./") == 0)
        s.erase(0, 2);
    return s;
}

}  // namespace

void warn_unread_soil_file(const std::string& named, std::ostream& diag)
{
    if (comparable(named) == kReadSoilFile)
        return;
    diag << "WARNING: The soil characteristics file named in dan/inpdata.txt (" << named
         << ") is not read; the calculation reads " << kReadSoilFile << "." << std::endl;
}
