#ifndef KESTROLAN_SITE_SITE_CSV_H
#define KESTROLAN_SITE_SITE_CSV_H

#include <string>

#include "site/site_view.h"

namespace site {

// One row per borehole and section (UTF-8, a header row, a decimal point, LF
// line ends). Without a load: Fd and N of the design pile in both variants;
// with one, per variant the upper tip level, the length, N and the concrete
// of the shallowest level that reaches the load (empty when none does), and
// the number of levels that failed. Numbers are written with every digit the
// outputs show; the message cell holds why a borehole or section did not
// calculate, or the messages of its failed levels.
std::string format_site_csv(const site_view& v);

}  // namespace site

#endif
