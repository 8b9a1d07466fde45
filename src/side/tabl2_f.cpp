#include "side/tabl2_f.h"

#include "io/okryglenie.h"

namespace {
// Depth of the layer's middle at each row, m.
const double kDepth[tabl2_f::kRows] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 15, 20, 25, 30, 35};
// Liquidity index of each silty-clay column.
const double kIL[tabl2_f::kCols] = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
// Silty-clay soil; every lower code is a sand kind.
const int kSiltyClay = 7;
// Dense sand holds the pile harder along its side.
const double kDenseSandFactor = 1.3;

// Sand column of the table for a sand kind, or -1 for kinds without one
// (2 and 6 carry no sand of the code).
int sand_column(int vid_grynta)
{
    switch (vid_grynta) {
    case 0:
    case 1:
    case 3: return 0;
    case 4: return 1;
    case 5: return 2;
    default: return -1;
    }
}
}

void tabl2_f::set_values(const std::vector<double>& cells)
{
    for (int n = 0; n < kRows * kCols; ++n)
        T[n / kCols][n % kCols] = static_cast<int>(cells[static_cast<size_t>(n)]);
}

bool tabl2_f::column_values(const soil& s, int row_lo, int row_hi, double& v_lo,
                            double& v_hi) const
{
    if (s.vid_grynta != kSiltyClay) {
        int col = sand_column(s.vid_grynta);
        if (col < 0)
            return false;
        v_lo = T[row_lo][col];
        v_hi = T[row_hi][col];
        return true;
    }
    // The code's first clay column holds for IL 0.2 and firmer, so a soil
    // firmer still (IL below 0) takes it too; past IL 1.0 the table ends.
    if (s.IL <= kIL[0]) {
        v_lo = T[row_lo][0];
        v_hi = T[row_hi][0];
    } else {
        int b = 1;
        while (b < kCols && !(s.IL <= kIL[b]))
            ++b;
        if (b == kCols)
            return false;
        int a = b - 1;
        double t = (s.IL - kIL[a]) / (kIL[b] - kIL[a]);
        // In double: the difference of two table integers need not fit an int.
        const double lo_a = T[row_lo][a];
        const double lo_b = T[row_lo][b];
        const double hi_a = T[row_hi][a];
        const double hi_b = T[row_hi][b];
        v_lo = lo_a - (lo_a - lo_b) * t;
        v_hi = hi_a - (hi_a - hi_b) * t;
    }
    okryglenie().okr(v_lo, 5);
    okryglenie().okr(v_hi, 5);
    return true;
}

int tabl2_f::evaluate(double z, double z_exact, double h, const soil& s, friction& out) const
{
    // Rows enclosing the depth, left-open and right-closed: 0 < z <= 1 takes
    // rows 0 and 1. Below 35 m the table gives its deepest row.
    int hi = 1;
    while (hi < kRows && !(z <= kDepth[hi]))
        ++hi;
    bool beyond = hi == kRows;
    int lo = beyond ? kRows - 1 : hi - 1;
    if (beyond)
        hi = kRows - 1;

    out = friction();
    if (!column_values(s, lo, hi, out.fmin, out.fmax)) {
        if (!s.f_given)
            return s.vid_grynta == kSiltyClay ? il_beyond_table : no_soil_column;
        out.fh = h * s.f;
        return found;
    }

    if (beyond)
        out.f = out.fmax;
    else
        out.f = out.fmin + (out.fmax - out.fmin) * (z_exact - kDepth[lo]) / (kDepth[hi] - kDepth[lo]);
    out.fh = out.f * h;
    if (s.plotn_peska == 1 && s.vid_grynta != kSiltyClay)
        out.fh = out.fh * kDenseSandFactor;
    // A friction that the survey gives replaces the table's, without the
    // dense-sand factor; the f column still shows the table's value.
    if (s.f_given)
        out.fh = h * s.f;
    return found;
}
