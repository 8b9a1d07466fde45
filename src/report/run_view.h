#ifndef KESTROLAN_REPORT_RUN_VIEW_H
#define KESTROLAN_REPORT_RUN_VIEW_H

#include <string>
#include <vector>

#include "app/in_memory.h"
#include "records/data.h"
#include "records/soil_records.h"
#include "report/tip_block.h"
#include "report/side_rows.h"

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
    std::vector<std::string> input_texts;  // the input data file's values as written
    int input_texts_error = 0;  // why the file could not be opened again for them (errno)
    // The report as the calculation formed it, KOI8-R: the tip blocks, then the
    // coefficients, the parameters and the side table. Held once; the rows and
    // the blocks below are read from it.
    report_text report;
    std::vector<std::string> messages;  // every console line, UTF-8
    side_rows elements;
    tip_blocks tips;

    run_view() = default;
    // The rows see the report's text: a copy would see the original's.
    run_view(const run_view&) = delete;
    run_view& operator=(const run_view&) = delete;
    run_view(run_view&&) = default;

    // The soil records and the column, as read (empty when not read).
    const soil_records& soils() const;
    // The result is the last row of a closed table of a calculation that succeeded.
    bool has_result() const { return ok && elements.closed() && !elements.empty(); }
    side_row last_row() const { return elements.back(); }
    // The planning case as the report states it, in words; "" when not stated.
    std::string planning_words() const;

    const soil_records* soil_source = nullptr;  // the input's, which outlives the view
};

// Builds the view of one run: read_status is workdir_input::read()'s, the
// outcome that of its calculation (ignored when the input was refused) and
// text its report, taken over by the view. The view refers to the input's
// soil: the input must outlive it.
run_view make_run_view(const workdir_input& input, int read_status,
                       const calculation_outcome& outcome, report_text&& text);
// The same where the tip blocks were read as the calculation formed them
// (report_text::tip_sink into tips): the view goes on with them.
run_view make_run_view(const workdir_input& input, int read_status,
                       const calculation_outcome& outcome, report_text&& text, tip_blocks&& tips);

// The values as written are read from the input data file a second time; where
// it could not be opened again for a reason other than a missing file, the
// message that no value is flagged, and why ("" otherwise).
std::string unread_texts_message(const run_view& v);

// Words for codes of the input.
std::string soil_kind_words(int vid_grynta);
std::string pile_type_words(int vid_svai);

// The console lines that are the calculation's summary of a success.
bool is_summary_line(const std::string& line);

}  // namespace report

#endif
