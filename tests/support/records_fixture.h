#ifndef KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H
#define KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H

#include <gtest/gtest.h>

#include "app/mainclass.h"
#include "records/data.h"
#include "support/workdir.h"

namespace testing_support {

// The records a calculator reads, built in memory, in a fresh working
// directory holding a copy of the shipped tables. The application object holds
// them as in a run; the pointers are the ones the calculators' constructors
// take. The pile, the soils and the settings are left to the fixture built on
// this one.
class RecordsTest : public ::testing::Test {
protected:
    RecordsTest();

    // One layer of the column: IGE `nazv` from the layer above down to `bottom`.
    void add_layer(int nazv, double bottom);

    ScopedWorkDir dir;
    mainclass app;
    misc_data*& pmd = app.getrp_misc_data();
    pile*& ppl = app.getrp_pile();
    results*& pres = app.getrp_results();
    vecs*& pvc = app.getrp_vecs();
    misc_data& md = *pmd;
    pile& pl = *ppl;
    results& res = *pres;
    vecs& vc = *pvc;
};

}  // namespace testing_support

#endif
