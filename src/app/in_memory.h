#ifndef KESTROLAN_APP_IN_MEMORY_H
#define KESTROLAN_APP_IN_MEMORY_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "files/code_tables.h"
#include "records/data.h"
#include "records/soil_records.h"

// The calculation of kestrolan -c run inside another program: the working
// directory is read once, and any number of calculations run on copies of
// its records. Such a calculation forms its report in memory; nothing in the
// working directory is deleted, created or written.

// The working directory's inputs as kestrolan -c reads them: the input data
// file and the two geology files, with every console message of the readers,
// and its code tables, which its calculations share (each read once, on the
// first calculation that needs it). Calculations of one input may run on
// several threads at once.
class workdir_input {
public:
    // Reads from the current directory: 0 the input data file was read (the
    // geology may still have failed, see geology_failed), 1 it was refused.
    // The code tables are those of this directory, wherever the process
    // stands when it calculates.
    int read();
    // The same, with some input values changed after the input data file is
    // read and before the geology files are (a borehole of a site: its column
    // file and its ground levels), as if the file had held them.
    int read_adjusted(const std::function<void(misc_data&, pile&)>& adjust);

    const misc_data& get_misc() const { return misc; }
    const pile& get_pile() const { return pl; }
    // Indexed (soil_records::index_records) once read: its lookups are
    // binary searches, in the input and in every copy of it.
    const soil_records& get_soil() const { return soil; }
    // The records themselves, for the one calculation of an input that runs
    // on them instead of a copy (see calculate_in_memory below).
    soil_records& getr_soil() { return soil; }
    // A geology file could not be read: every calculation then fails, as
    // kestrolan -c fails, with the readers' messages and an empty report.
    bool geology_failed() const { return geology_status != 0; }
    // What the readers printed, as the console shows it (KOI8-R bytes).
    const std::string& get_console() const { return console; }
    const code_tables& get_tables() const { return *tables; }
    // Takes the code tables of another input of the same working directory
    // (a site's boreholes), so that each table is read once for all of them.
    void share_tables_of(const workdir_input& other) { tables = other.tables; }
    // Takes the soil characteristics records of another input where they are
    // the same (a site's boreholes read the one soil file each), so that one
    // list is held for all.
    void share_soil_of(const workdir_input& other) { soil.share_characteristics_of(other.soil); }

    // The point of the side walk that the last calculation of a series left,
    // for the next one to go on from.
    void keep_walk_of(const walk_series& run) const;
    void lend_walk_to(walk_series& run) const;
    std::shared_ptr<const walk_point> get_walk_point() const;

private:
    struct series_point {
        std::mutex lock;
        std::shared_ptr<const walk_point> walk;
    };

    misc_data misc;
    pile pl;
    soil_records soil;
    std::shared_ptr<const code_tables> tables = std::make_shared<const code_tables>();
    std::shared_ptr<series_point> series = std::make_shared<series_point>();
    int geology_status = 1;
    std::string console;
};

// What one calculation gave, exactly as kestrolan -c shows and writes it.
struct calculation_outcome {
    // 0 the calculation completed, 1 it failed: kestrolan -c's exit status.
    int status = 1;
    // Every byte kestrolan -c prints for this calculation, the readers'
    // messages first, the summary lines last (KOI8-R where Russian).
    std::string console;
    // The bytes kestrolan -c writes to the report file.
    std::string report;
    // The pile after the calculation (its levels rounded as the report shows
    // them) and the results record.
    pile pl;
    results res;

    bool is_ok() const { return status == 0; }
};

// How much of the side table a calculation in memory forms.
enum class side_table {
    whole,     // the report exactly as kestrolan -c writes it
    last_row,  // of the side table only its last row, the results
    results,   // the same without the tip blocks, dropped as they are formed:
               // a level of a series whose numbers alone are taken
};

// One calculation of the input with the given pile (the input's own pile, or
// one with other tip levels or another cross-section). With
// side_table::last_row the console, the status, the results and the last row
// of the side table are those of kestrolan -c, but the report holds no other
// row; such calculations of one input share the walk down the column above
// their tips, so a series of tip levels of one pile costs little more than
// the elements near its tips.
calculation_outcome calculate_in_memory(const workdir_input& input, const pile& pl,
                                        side_table table = side_table::whole);
// The whole calculation with its report left in text as the calculation
// formed it, in its two parts, instead of copied into the outcome: a report
// of hundreds of megabytes is then held once. The one calculation of the
// input: it runs on the input's own soil records, not on a copy of a column
// that may hold a million layers, so no other calculation of the input may
// run meanwhile. The records keep their index. With text.tip_sink set the
// tip blocks go there as they are formed, and text.tip ends empty.
calculation_outcome calculate_in_memory(workdir_input& input, const pile& pl, report_text& text);

#endif
