#ifndef KESTROLAN_SITE_SITE_APP_H
#define KESTROLAN_SITE_SITE_APP_H

#include <string>
#include <vector>

namespace site {

// kestrolan-site with the arguments after the program name: 0 every borehole
// calculated and every output written, 1 a borehole did not calculate or an
// output failed or the memory ran out, 2 refused arguments or a refused
// borehole list, 128 + the signal after an ending signal, after which the
// program's main ends by that signal (end_by_recorded_signal in
// files/interrupts.h).
int run_site(const std::vector<std::string>& args);

}  // namespace site

#endif
