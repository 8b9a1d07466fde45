#ifndef KESTROLAN_TESTS_IO_READER_RECORDS_H
#define KESTROLAN_TESTS_IO_READER_RECORDS_H

#include "io/vectors.h"

namespace io_testing {

// The four records of a run, as the application object holds them (owned
// here, on the heap), and the input readers over them.
struct ReaderRecords {
    misc_data* md = new misc_data;
    pile* pl = new pile;
    results* res = new results;
    vecs* vc = new vecs;
    ReaderRecords() = default;
    ~ReaderRecords()
    {
        delete md;
        delete pl;
        delete res;
        delete vc;
    }
    ReaderRecords(const ReaderRecords&) = delete;
    ReaderRecords& operator=(const ReaderRecords&) = delete;

    vectors files() { return vectors(md, pl, res, vc); }
    int read_input() { return files().set_input_data(); }
    int read_geolchar() { return files().set_vec_geolchar(); }
    int read_geolvert() { return files().set_vec_geolvert(); }
};

}  // namespace io_testing

#endif
