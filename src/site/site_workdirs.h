#ifndef KESTROLAN_SITE_SITE_WORKDIRS_H
#define KESTROLAN_SITE_SITE_WORKDIRS_H

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "site/borehole.h"

namespace site {

// The working directory each borehole stands for, written into a new
// directory dir (one folder per borehole, named after it): the site's input
// data file with the borehole's column file, natural ground level and ground
// at the pile head as values 4, 12 and 13, the soil file, the column file and
// the code tables. kestrolan -c in such a folder calculates exactly what the
// site calculates for the borehole's design pile. Everything is written into
// a temporary directory beside dir and renamed into place at the end, so dir
// appears whole or not at all. Run in the site's directory; dir names the
// directory from there (cli/output_path.h).
// stop, looked at between the files, ends the writing. 0 written, 1 failed
// (message says why; nothing is left).
int write_workdirs(const std::string& dir, const std::vector<std::unique_ptr<borehole>>& boreholes,
                   std::string& message, const volatile std::sig_atomic_t& stop);

// Before any calculation: 0 dir can be written (it does not exist and its
// parent directory does), 1 refused (message says why, naming it as given).
int check_workdirs(const std::string& dir, const std::string& given, std::string& message);

}  // namespace site

#endif
