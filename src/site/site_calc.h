#ifndef KESTROLAN_SITE_SITE_CALC_H
#define KESTROLAN_SITE_SITE_CALC_H

#include <atomic>
#include <csignal>
#include <memory>
#include <vector>

#include "site/borehole.h"
#include "site/site_plan.h"
#include "site/site_result.h"

namespace site {

// Every section of the plan at one borehole, in memory, as kestrolan -c
// calculates the working directory that the borehole stands for. done counts
// the calculations as they complete (for the progress line); a nonzero stop
// ends the work between two calculations (the result is then incomplete).
borehole_result calculate_borehole(const borehole& b, const site_plan& plan,
                                   std::atomic<long>& done,
                                   const volatile std::sig_atomic_t& stop);

// Every borehole on the given number of threads, each borehole on one thread
// from its first calculation to its last. The results stand in the order of
// the boreholes whatever the number of threads. 0 done, 1 the memory ran out,
// or 128 + the signal that stopped the work.
int calculate_site(const std::vector<std::unique_ptr<borehole>>& boreholes, const site_plan& plan,
                   int threads, bool progress, std::vector<borehole_result>& out);

}  // namespace site

#endif
