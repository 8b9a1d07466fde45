/*
 * Prepares the tables for a test and builds its soil column by appending one layer at a time.
 */
#include "support/records_fixture.h"

namespace testing_support {

RecordsTest::RecordsTest()
{
    copy_tables();
}

void RecordsTest::add_layer(int nazv, double bottom)
{
    data_geolvert v;
    v.set_num_tip_str(1);
    v.set_nazv_ige(nazv);
    v.set_otm_podoshvi_ige(bottom);
    vc.getr_soil().getr_vec_geolvert().push_back(v);
}

}  // namespace testing_support
