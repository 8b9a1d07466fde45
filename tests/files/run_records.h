#ifndef KESTROLAN_TESTS_FILES_RUN_RECORDS_H
#define KESTROLAN_TESTS_FILES_RUN_RECORDS_H

#include <iostream>

#include "files/vectors.h"
#include "records/data.h"
#include "records/soil_records.h"

namespace io_testing {

// The records of a run that the file readers and the report writer fill or
// read, and those readers and that writer over them.
struct RunRecords {
    misc_data settings;
    pile pile_record;
    soil_records soil;
    report_text text;
    misc_data* md = &settings;
    pile* pl = &pile_record;

    // The readers speak on the console, which the tests capture.
    int read_input() { return read_input_data(settings, pile_record, std::cout); }
    int read_geolchar() { return read_soil_file(soil, std::cout); }
    int read_geolvert()
    {
        return read_column_file(settings.getr_filename_geolvert(), soil, std::cout);
    }
    int write_report()
    {
        return write_report_file(settings.getr_filename_report(), text, std::cout);
    }
};

}  // namespace io_testing

#endif
