#ifndef KESTROLAN_TESTS_IO_RUN_RECORDS_H
#define KESTROLAN_TESTS_IO_RUN_RECORDS_H

#include "io/vectors.h"

namespace io_testing {

// The four records of a run, as the application object holds them (owned
// here, on the heap), and the file readers over them.
struct RunRecords {
    misc_data* md = new misc_data;
    pile* pl = new pile;
    results* res = new results;
    vecs* vc = new vecs;
    RunRecords() = default;
    ~RunRecords()
    {
        delete md;
        delete pl;
        delete res;
        delete vc;
    }
    RunRecords(const RunRecords&) = delete;
    RunRecords& operator=(const RunRecords&) = delete;

    vectors files() { return vectors(md, pl, res, vc); }
    int read_input() { return files().set_input_data(); }
    int read_geolchar() { return files().set_vec_geolchar(); }
    int read_geolvert() { return files().set_vec_geolvert(); }
};

}  // namespace io_testing

#endif
