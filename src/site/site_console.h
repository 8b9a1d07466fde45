#ifndef KESTROLAN_SITE_SITE_CONSOLE_H
#define KESTROLAN_SITE_SITE_CONSOLE_H

#include <string>

#include "site/site_view.h"

namespace site {

// The table of boreholes against sections for the console (UTF-8): without a
// load Fd and N of the design pile by SNiP and by Coulomb; with one, in each
// variant the upper tip level, the length and the N of the shallowest level
// that reaches the load, or that none does. A borehole or section that did
// not calculate shows its message instead.
std::string format_matrix(const site_view& v);

// The summary after the table: how many boreholes calculated, per section
// and variant the governing borehole, with a load the least concrete section
// in both ways, then every failed borehole and failed level with its message.
std::string format_summary(const site_view& v);

}  // namespace site

#endif
