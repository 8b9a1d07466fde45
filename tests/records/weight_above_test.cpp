// The sums of the soil above a tip kept for a walk are the sums of adding the
// layers one by one: bit for bit, for tips on, a hair off and between the
// bottoms, with a layer that has no record, and in columns that rise within
// the reading tolerance (where the kept sums are not used).

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "records/weight_above.h"

namespace {

data_geolvert layer(int ige, double bottom)
{
    data_geolvert v;
    v.set_nazv_ige(ige);
    v.set_otm_podoshvi_ige(bottom);
    return v;
}

data_geolchar soil(int nazv, double unit_weight)
{
    data_geolchar g;
    g.set_nazv(nazv);
    g.set_plotnost1(unit_weight);
    return g;
}

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expect_same(const weight_above& kept, const weight_above& scanned, double tip)
{
    EXPECT_EQ(kept.missing, scanned.missing) << "tip " << tip;
    EXPECT_EQ(kept.missing_ige, scanned.missing_ige) << "tip " << tip;
    if (!scanned.missing) {
        EXPECT_TRUE(same_bits(kept.thickness, scanned.thickness)) << "tip " << tip;
        EXPECT_TRUE(same_bits(kept.weighted, scanned.weighted)) << "tip " << tip;
    }
}

void expect_kept_sums_match(vecs& v, double head)
{
    std::vector<double> tips = {head, head - 1e-6, 1e9, -1e9};
    for (const data_geolvert& l : v.getr_vec_geolvert())
        for (double d : {0.0, 1e-6, -1e-6, 1e-5, -1e-5, 2e-5, -2e-5, 0.3, -0.3})
            tips.push_back(l.get_otm_podoshvi_ige() + d);
    std::vector<weight_above> scanned;
    for (double tip : tips)
        scanned.push_back(soil_weight_above(v, head, tip));
    v.index_records();
    for (size_t i = 0; i < tips.size(); ++i)
        expect_same(soil_weight_above(v, head, tips[i]), scanned[i], tips[i]);
    v.drop_index();
}

TEST(WeightAbove, KeptSumsAreTheSumsLayerByLayer)
{
    std::mt19937 random(181226);
    std::uniform_real_distribution<double> thickness(0.0, 2.3);
    std::uniform_real_distribution<double> weight(15.0, 22.0);
    for (int column = 0; column < 300; ++column) {
        vecs v;
        const int layers = static_cast<int>(random() % 30);
        double bottom = 101.0 - thickness(random);
        for (int i = 0; i < layers; ++i) {
            const int step = static_cast<int>(random() % 5);
            // Equal bottoms, now and then a rise within the tolerance (the
            // kept sums then stand aside), mostly a fall.
            bottom -= step == 0 ? 0.0 : (step == 1 && column % 3 == 0) ? -0.000006 : thickness(random);
            v.getr_vec_geolvert().push_back(layer(1 + i % 6, bottom));
        }
        for (int n = 1; n <= 6; ++n)
            if (column % 7 != 0 || n != 4)  // now and then IGE 4 has no record
                v.getr_vec_geolchar().push_back(soil(n, weight(random)));
        expect_kept_sums_match(v, 100.0);
    }
}

}  // namespace
