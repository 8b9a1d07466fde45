// One code table file, fuzzed, inside a whole calculation on a fixed good
// working directory: the tables are read by the side and tip calculators.
// KESTROLAN_FUZZ_TABLE names the table, KESTROLAN_FUZZ_BASE the working
// directory under fuzz/workdirs that reads it.
#include <cstdio>
#include <cstdlib>

#include "harness.h"

using namespace fuzz_support;

namespace {

// The base working directory must calculate with the shipped table; otherwise
// the target would fuzz nothing but an early failure.
void check_base_once()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    clear_workdir();
    file_set inputs = base_workdir(KESTROLAN_FUZZ_BASE);
    put_files(inputs);
    calc_outcome run = run_calculation(inputs, nullptr);
    if (run.calc_status != 0) {
        std::fprintf(stderr, "fuzz harness: the working directory %s does not calculate:\n%s\n",
                     KESTROLAN_FUZZ_BASE, run.console.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check_base_once();
    clear_workdir();
    file_set inputs = base_workdir(KESTROLAN_FUZZ_BASE);
    inputs[std::string("tables/") + KESTROLAN_FUZZ_TABLE] = as_text(data, size);
    put_files(inputs);
    calc_outcome run = run_calculation(inputs, nullptr);
    check_calculation(run, inputs);
    return 0;
}
