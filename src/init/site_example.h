#ifndef KESTROLAN_INIT_SITE_EXAMPLE_H
#define KESTROLAN_INIT_SITE_EXAMPLE_H

#include <vector>

#include "init/site_files.h"

namespace init {

// The input files of a new site (kestrolan-init --site): the example working
// directory's files, and a borehole list boreholes.csv of three boreholes
// with their column files under boreholes/: different natural ground levels,
// one with a small cut, one with a fill, one with a cut of more than 3 m,
// which moves the level the depths are measured from. kestrolan-site
// calculates it at once; kestrolan -c still calculates the site's own design
// column.
const std::vector<site_file>& example_site_inputs();

}  // namespace init

#endif
