#ifndef KESTROLAN_REPORT_FLAGGED_INPUTS_H
#define KESTROLAN_REPORT_FLAGGED_INPUTS_H

#include <string>
#include <vector>

#include "report/run_view.h"

namespace report {

// A value of the input data file with text after its number. The reader
// takes the leading number and ignores the rest, as it always has: <2/3>
// reads 2, <1.5D-2> reads 1.5, <40cm> reads 40 (metres). The outputs show
// such a value as written beside the number read, so that the engineer sees
// it before signing.
struct flagged_input {
    int n;                // the value's number in the file, from 1
    std::string written;  // between < and >
    std::string read;     // the number the calculation took, as the outputs show it
};

std::vector<flagged_input> flagged_inputs(const run_view& v);

// The flag of value n, nullptr when it is not flagged.
const flagged_input* flag_of(const std::vector<flagged_input>& flags, int n);

}  // namespace report

#endif
