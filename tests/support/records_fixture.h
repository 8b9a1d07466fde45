#ifndef KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H
#define KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H

#include <gtest/gtest.h>

#include "records/data.h"
#include "support/workdir.h"

namespace testing_support {

// The records a calculator reads, built in memory, in a fresh working
// directory holding a copy of the shipped tables. The pointers are the ones
// the calculators' constructors take. The pile, the soils and the settings are
// left to the fixture built on this one.
class RecordsTest : public ::testing::Test {
protected:
    RecordsTest();

    // One layer of the column: IGE `nazv` from the layer above down to `bottom`.
    void add_layer(int nazv, double bottom);

    ScopedWorkDir dir;
    misc_data md;
    pile pl;
    results res;
    vecs vc;
    misc_data* pmd = &md;
    pile* ppl = &pl;
    results* pres = &res;
    vecs* pvc = &vc;
};

}  // namespace testing_support

#endif
