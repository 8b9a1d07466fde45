#ifndef KESTROLAN_SIDE_TABL2_F_H
#define KESTROLAN_SIDE_TABL2_F_H

#include <vector>

// Design resistance f on the side surface of a driven pile, kPa, by the depth
// of the layer's middle and by the soil (Table 2 of SNiP 2.02.03-85, with a
// row of zero friction at depth 0 in front of it): 14 depths by 9 columns.
// Silty-clay soils use all nine columns, IL 0.2 to 1.0; sands the first three.
class tabl2_f {
public:
    static const int kRows = 14;
    static const int kCols = 9;

    // The soil of one element as the lookup needs it.
    struct soil {
        int vid_grynta = 0;
        double IL = 0;
        int plotn_peska = 0;
        int f_given = 0;     // test_f of the soil record: 1 when the record gives f
        double f = 0;        // the given f, kPa
    };

    // What one element takes from the table, as the side table shows it.
    struct friction {
        double fmin = 0;  // at the shallower depth row of the bracket
        double fmax = 0;  // at the deeper depth row
        double f = 0;     // interpolated by depth between them
        double fh = 0;    // f * h with the dense-sand factor, or h * the given f
    };

    // Outcome of a lookup.
    enum { found = 0, no_soil_column = 1, il_beyond_table = 2 };

    // The 126 values row by row, as the code tables read them
    // (files/code_tables.h): whole numbers of 0 or more.
    void set_values(const std::vector<double>& cells);

    // One element: z is the calculated depth of its middle as rounded, which
    // picks the depth rows; z_exact the same before that rounding, which the
    // interpolation uses; h its thickness. Returns found, or no_soil_column /
    // il_beyond_table when the soil has no tabulated friction and the record
    // gives no f (nothing is printed then). A given f stands in for the table
    // in f*h; where the table has no value the f columns show 0.
    int evaluate(double z, double z_exact, double h, const soil& s, friction& out) const;

    int value(int row, int col) const { return T[row][col]; }

private:
    // Column values at both depth rows for the soil; false when it has none.
    bool column_values(const soil& s, int row_lo, int row_hi, double& v_lo, double& v_hi) const;

    int T[kRows][kCols] = {};
};

#endif
