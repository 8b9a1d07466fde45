#ifndef KESTROLAN_RECORDS_WEIGHT_ABOVE_H
#define KESTROLAN_RECORDS_WEIGHT_ABOVE_H

#include "records/soil_records.h"

// The soil between the ground at the pile head and a tip level, for the mean
// unit weight over the pile's length. The layers counted are those whose
// bottom lies lower than the head by more than 0.00001, from the top down to
// the first whose bottom lies no lower than the tip by more than 0.00001 (a
// tip a hair below a bottom still counts as in that layer), which counts down
// to the tip only; the first counts from the head, every other from the bottom
// of the layer above it in the column.
struct weight_above {
    double thickness = 0;  // sum of the thicknesses, m
    double weighted = 0;   // sum of unit weight times thickness, kN/m2
    bool missing = false;  // a layer counted has no characteristics record:
    int missing_ige = 0;   // the first such, and the sums are not to be used
};

// The sums are those of adding the layers one by one from the top. Within a
// walk over a falling column (soil_records::get_column_falls) the sums of the layers
// above are kept from one tip element to the next, so each tip costs a binary
// search instead of a pass down the column; the figures are the same.
weight_above soil_weight_above(soil_records& v, double head, double tip);

#endif
