#ifndef KESTROLAN_REPORT_RUN_VIEW_H
#define KESTROLAN_REPORT_RUN_VIEW_H

#include <string>
#include <vector>

#include "app/in_memory.h"
#include "records/data.h"
#include "records/soil_records.h"
#include "report/tip_block.h"
#include "side/side_table_row.h"

namespace report {

// One calculation of a working directory as the outputs show it: the inputs
// as read, and everything else as the calculation printed it (the report's
// rounded values, the console's lines), so that no output shows a figure the
// report does not.
struct run_view {
    bool input_read = false;    // the input data file was read
    bool geology_read = false;  // and both geology files
    bool ok = false;            // the calculation succeeded (kestrolan -c's status 0)
    misc_data misc;
    pile input_pile;            // as read
    pile used_pile;             // after the calculation, its levels rounded
    soil_records soils;         // the soil records and the column, as read
    std::vector<std::string> input_texts;  // the input data file's values as written
    std::string report;         // the report's bytes in UTF-8
    std::string tip_part;       // the tip blocks
    std::string side_part;      // the coefficients, the parameters and the side table
    std::vector<std::string> messages;  // every console line, UTF-8
    std::vector<side_table_row> elements;
    bool table_closed = false;  // the closing rule follows the last row
    std::vector<tip_block> tips;

    // The result is the last row of a closed table of a calculation that succeeded.
    bool has_result() const { return ok && table_closed && !elements.empty(); }
    const side_table_row& last_row() const { return elements.back(); }
    // The planning case as the report states it, in words; "" when not stated.
    std::string planning_words() const;
};

// Builds the view of one run: read_status is workdir_input::read()'s, the
// outcome that of its calculation (ignored when the input was refused).
run_view make_run_view(const workdir_input& input, int read_status,
                       const calculation_outcome& outcome);

// Words for codes of the input.
std::string soil_kind_words(int vid_grynta);
std::string pile_type_words(int vid_svai);

// The console lines that are the calculation's summary of a success.
bool is_summary_line(const std::string& line);

}  // namespace report

#endif
