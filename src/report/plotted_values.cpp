#include "report/plotted_values.h"

#include "report/side_columns.h"

namespace report {

namespace {

// The dense-sand factor of Table 2's friction; silty clay never takes it.
const double kDenseSandFactor = 1.3;
const int kSiltyClay = 7;

const data_geolchar* soil_of(const run_view& v, const side_row& row)
{
    return v.soils().find_geolchar(static_cast<int>(row.value(col_ige - 1)));
}

}  // namespace

std::vector<double> used_friction(const run_view& v)
{
    std::vector<double> out;
    out.reserve(v.elements.size());
    for (std::size_t i = 0; i < v.elements.size(); ++i) {
        const side_row row = v.elements[i];
        double f = row.value(col_f - 1);
        const data_geolchar* soil = soil_of(v, row);
        if (soil && soil->test_f())
            f = soil->get_f();
        else if (soil && soil->get_plotn_peska() == 1 && soil->get_vid_grynta() != kSiltyClay)
            f *= kDenseSandFactor;
        out.push_back(f);
    }
    return out;
}

std::vector<double> coulomb_side_in_fd(const run_view& v)
{
    std::vector<double> out;
    out.reserve(v.elements.size());
    double u = 0;
    if (v.used_pile.get_perimeter(u) != 0)
        return out;
    // The printed sum keeps five significant digits, 0.1 kN from 1000 kN on:
    // the element's own tau and h keep the curve within the rounding of
    // those, as close to the unrounded sum as the table allows.
    double sum = 0;
    for (std::size_t i = 0; i < v.elements.size(); ++i) {
        const side_row row = v.elements[i];
        const data_geolchar* soil = soil_of(v, row);
        double gamma_cf = soil ? soil->get_gamma_cf() : 1.0;
        sum += row.value(col_tau - 1) * row.value(col_h - 1) * u * gamma_cf;
        out.push_back(sum);
    }
    return out;
}

}  // namespace report
