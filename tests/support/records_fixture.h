#ifndef KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H
#define KESTROLAN_TESTS_SUPPORT_RECORDS_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "app/mainclass.h"
#include "files/code_tables.h"
#include "records/data.h"
#include "support/workdir.h"

namespace testing_support {

// The code tables that a calculator under test takes: read afresh for every
// evaluation, as by a calculator used on its own, or, within a run, read once
// for every evaluation of the run.
class tables_for_tests {
public:
    // Every evaluation from here on belongs to one new run (true), or reads
    // the tables for itself (false).
    void set_in_run(bool in_run)
    {
        m_in_run = in_run;
        m_taken.reset();
    }
    run_tables& for_evaluation()
    {
        if (!m_in_run || !m_taken) {
            m_taken.reset();
            m_tables = std::make_unique<code_tables>();
            m_taken = std::make_unique<run_tables>(*m_tables);
        }
        return *m_taken;
    }

private:
    bool m_in_run = false;
    std::unique_ptr<code_tables> m_tables;
    std::unique_ptr<run_tables> m_taken;
};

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
    tables_for_tests tables;
};

}  // namespace testing_support

#endif
