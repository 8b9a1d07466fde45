#ifndef KESTROLAN_APP_PILE_CALCULATION_H
#define KESTROLAN_APP_PILE_CALCULATION_H

#include <sys/stat.h>

#include <optional>
#include <ostream>

#include "files/code_tables.h"
#include "records/data.h"
#include "records/soil_records.h"

// One calculation of the pile's bearing resistance: a clean start, the pile
// check, the coefficient block and the side-resistance calculator that
// carries the tip calculation. It is given the parts of a run it touches: it
// reads the settings, the soil and the code tables, forms the report text,
// fills the results, rounds the pile's levels as the report shows them and
// leaves the side walk for the next calculation of a series.
class pile_calculation {
public:
    pile_calculation(const misc_data& settings, pile& pl, soil_records& soil, report_text& text,
                     walk_series& series, results& res, std::ostream& diag,
                     const code_tables& tables);

    // 0 when the calculation completed, 1 when it failed (message on diag).
    // With delete_report the old report file is deleted first, so that no
    // report of an earlier run survives this one; a calculation whose report
    // is formed in memory and never written leaves the file alone.
    int run(bool delete_report);
    // The stat of the report deleted at the start (nothing when there was
    // none), for the new report to take over its permissions and owners.
    const std::optional<struct stat>& old_report() const { return m_old_report; }

private:
    class refused {};

    void start(bool delete_report);
    void append_coefficient_block();
    void reset_results();
    void calculate_sides_and_tip();

    const misc_data& m_settings;
    pile& m_pile;
    soil_records& m_soil;
    report_text& m_text;
    walk_series& m_series;
    results& m_results;
    std::ostream& m_diag;
    const code_tables& m_tables;
    std::optional<struct stat> m_old_report;
};

// The three summary lines of a completed calculation: its report file and
// the two bearing resistances.
void print_calculation_summary(const misc_data& settings, const results& res, std::ostream& diag);

#endif
