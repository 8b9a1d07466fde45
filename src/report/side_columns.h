#ifndef KESTROLAN_REPORT_SIDE_COLUMNS_H
#define KESTROLAN_REPORT_SIDE_COLUMNS_H

#include "side/side_table_row.h"

namespace report {

// The columns of the report's side table, in the report's order.
struct side_column {
    const char* name;     // the key in the JSON output
    const char* heading;  // the page's column head
    const char* unit;     // "" for a pure number
};

extern const side_column kSideColumns[kSideTableCells];

// Columns by number from 1, as the report counts them.
enum side_column_number {
    col_ige = 1,
    col_depth = 2,
    col_bottom = 3,
    col_h = 4,
    col_soil_kind = 5,
    col_f = 8,
    col_sum_fhu_cf = 11,
    col_tau = 16,
    col_sum_thu = 17,
    col_tip_ra = 18,
    col_fd_snip = 19,
    col_fd_coulomb = 20,
    col_n_snip = 21,
    col_n_coulomb = 22,
};

}  // namespace report

#endif
