/*
 * Holds the key, heading and unit of the side table's columns in one constant array.
 */
#include "report/side_columns.h"

namespace report {

// Position carries the meaning: column n of side_column_number is entry n - 1, so col_f = 8 is the
// entry at index 7.
const side_column kSideColumns[kSideTableCells] = {
    {"ige", "IGE", ""},
    {"depth", "Depth z", "m"},
    {"bottom", "Bottom level", "m"},
    {"h", "h", "m"},
    {"soil_kind", "Soil kind", ""},
    {"f_below", "fmin", "kPa"},
    {"f_above", "fmax", "kPa"},
    {"f", "f", "kPa"},
    {"fh", "f·h", "kN/m"},
    {"sum_fhu", "u·Σf·h", "kN"},
    {"sum_fhu_cf", "u·Σγcf·f·h", "kN"},
    {"szg", "σzg", "kPa"},
    {"phi", "φ", "°"},
    {"c", "c", "kPa"},
    {"xi", "ξ", ""},
    {"tau", "τ", "kPa"},
    {"sum_thu", "Στ·h·u", "kN"},
    {"tip_ra", "R·A", "kN"},
    {"fd_snip", "Fd by SNiP", "kN"},
    {"fd_coulomb", "Fd by Coulomb", "kN"},
    {"n_snip", "N by SNiP", "kN"},
    {"n_coulomb", "N by Coulomb", "kN"},
};

}  // namespace report
