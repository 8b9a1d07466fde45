#ifndef KESTROLAN_TIP_SOFT_TIP_WARNING_H
#define KESTROLAN_TIP_SOFT_TIP_WARNING_H

// Both tip calculators give no resistance under the tip of a pile that stands
// in soil softer than IL 0.6 (with the tolerance, IL above 0.59999), and say so
// on the console in these words.
inline const char* const kSoftTipWarning =
    "WARNING: When calculating pile bottom bearing resistance\n"
    "Molding index (IL) in bottom IGE (in which pile tip situated)\n"
    "is larger than 0.6. Such soil hasn't bearing resistance in pile bottom.\n"
    "That is why, Lob_R = 0.0";

#endif
