/*
 * Derives a pile's perimeter and area from its section and checks the pile's type, shape and size.
 * Both formulas let a positive diameter win over the two sides, while the check insists on one
 * shape alone; neither formula runs the check itself.
 */
#include "records/data.h"

#include <ostream>

namespace {
// Pi to 15 significant digits, the value used throughout the calculation.
const double kPi = 3.14159265358979;
// Largest cross-section dimension that the check accepts, m.
const double kMaxDimension = 10.0;
}

int pile::get_perimeter(double& u) const
{
    if (diameter > 0) {
        u = diameter * kPi;
        return 0;
    }
    // Sides of 0.3 and 0.4 give 1.4 here; unless both are positive, u is left untouched and 1 is
    // returned.
    if (razmer1 > 0 && razmer2 > 0) {
        u = 2 * razmer1 + 2 * razmer2;
        return 0;
    }
    return 1;
}

int pile::get_area(double& a) const
{
    if (diameter > 0) {
        double half = 0.5 * diameter;
        a = kPi * (half * half);
        return 0;
    }
    if (razmer1 > 0 && razmer2 > 0) {
        a = razmer1 * razmer2;
        return 0;
    }
    return 1;
}

int pile::check_data(int verbose, std::ostream& diag) const
{
    if (vid_svai < 1 || vid_svai > 4) {
        if (verbose)
            diag << "Error in pile type.";
        return 1;
    }
    // Exact zeros mark the unused shape, so a diameter of 0.5 together with a side of 0.3 matches
    // neither form.
    bool circular = diameter != 0 && razmer1 == 0 && razmer2 == 0;
    bool rectangular = diameter == 0 && razmer1 > 0 && razmer2 > 0;
    if (!circular && !rectangular) {
        diag << "ERROR: Pile dimentions is wrong..." << std::endl;
        return 1;
    }
    if (diameter > kMaxDimension || razmer1 > kMaxDimension || razmer2 > kMaxDimension) {
        diag << "ERROR: Pile dimentions too high..." << std::endl;
        diag << "Diameter = " << diameter << "\n";
        diag << "Dimension 1 = " << razmer1 << "\n";
        diag << "Dimension 2 = " << razmer2 << "\n";
        return 1;
    }
    return 0;
}
