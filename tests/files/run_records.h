#ifndef KESTROLAN_TESTS_FILES_RUN_RECORDS_H
#define KESTROLAN_TESTS_FILES_RUN_RECORDS_H

#include <iostream>

#include "app/mainclass.h"
#include "files/vectors.h"

namespace io_testing {

// The four records of a run, held by the application object as a run holds
// them, and the file readers over them.
struct RunRecords {
    mainclass app;
    misc_data*& md = app.getrp_misc_data();
    pile*& pl = app.getrp_pile();
    results*& res = app.getrp_results();
    vecs*& vc = app.getrp_vecs();

    // The readers speak on the console, which the tests capture.
    vectors files() { return vectors(md, pl, res, vc, std::cout); }
    int read_input() { return files().set_input_data(); }
    int read_geolchar() { return files().set_vec_geolchar(); }
    int read_geolvert() { return files().set_vec_geolvert(); }
};

}  // namespace io_testing

#endif
