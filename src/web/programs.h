#ifndef KESTROLAN_WEB_PROGRAMS_H
#define KESTROLAN_WEB_PROGRAMS_H

#include <string>
#include <vector>

namespace web {

// One of the programs run inside the page, by its name (kestrolan,
// kestrolan-report, kestrolan-sweep), with the arguments after the program
// name, in the current directory, exactly as the program runs from a shell:
// its standard output and error go to the page's file descriptors 1 and 2.
// Returns its exit status; 2 for a name of no program.
// "kestrolan-init-example" writes the input files that kestrolan-init gives a
// new site (the root example with a note on every value) under dan/.
int run_program(const std::string& name, const std::vector<std::string>& args);

}  // namespace web

#endif
