#ifndef KESTROLAN_REPORT_PLOTTED_VALUES_H
#define KESTROLAN_REPORT_PLOTTED_VALUES_H

#include <vector>

#include "report/run_view.h"

namespace report {

// The figures the page plots per element, on the basis the bearing
// resistance takes them: the side table prints f from Table 2 before the
// survey's f or the dense-sand factor replace it, and the Coulomb sum without
// the coefficient gamma_cf that Fd applies.

// The unit side friction the element's f*h was formed with, kPa: the
// survey's f where the soil file gives one, else Table 2's f, times 1.3 for a
// dense sand.
std::vector<double> used_friction(const run_view& v);

// The Coulomb side resistance summed down the pile with each element's
// gamma_cf, kN: the term that enters Fd by Coulomb, from each element's
// printed tau and h and the pile's perimeter. Empty without a perimeter.
std::vector<double> coulomb_side_in_fd(const run_view& v);

}  // namespace report

#endif
