#ifndef KESTROLAN_SWEEP_SIDE_ROW_H
#define KESTROLAN_SWEEP_SIDE_ROW_H

#include <string>

#include "side/side_table_row.h"

namespace sweep {

// The last row of the side table of a kestrolan report: the values of the
// element that ends at the lower tip level, i.e. the results of the run.
// The table has 22 tab-separated cells per row; columns are numbered from 1.
class side_row {
public:
    static const int kCells = kSideTableCells;

    double cell(int column) const { return cells[column - 1]; }

    double get_side_snip() const { return cell(11); }    // u·Σ γcf·f·h, kN
    double get_side_kylon() const { return cell(17); }   // Σ τ·h·u, kN
    double get_ra() const { return cell(18); }           // R·A, kN
    double get_fd_snip() const { return cell(19); }      // Fd by SNiP, kN
    double get_fd_kylon() const { return cell(20); }     // Fd by Coulomb, kN
    double get_n_snip() const { return cell(21); }       // N by SNiP, kN
    double get_n_kylon() const { return cell(22); }      // N by Coulomb, kN

    // Takes the last row of the side table out of the report's bytes (KOI8-R
    // text; the cells are ASCII numbers): 0 found, 1 the report holds no
    // complete side table (no row of 22 numbers followed by the closing rule).
    int read_last(const std::string& report);

private:
    double cells[kCells] = {};
};

// One line of 22 tab-separated cells, each a number with optional blanks
// around it, into cells: true when the line is such a row.
bool parse_side_cells(const std::string& line, double (&cells)[side_row::kCells]);

}  // namespace sweep

#endif
