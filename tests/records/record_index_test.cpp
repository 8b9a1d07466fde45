// The index a walk looks its records up through gives what the scans of the
// lists give: the first record of an IGE number, the first layer whose bottom
// lies more than 0.00001 below a level and the layers that hold a level, also
// in a column whose bottoms rise within the reading tolerance from one layer
// to the next.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "records/data.h"

namespace {

data_geolvert layer(int ige, double bottom)
{
    data_geolvert v;
    v.set_nazv_ige(ige);
    v.set_otm_podoshvi_ige(bottom);
    return v;
}

data_geolchar soil(int nazv)
{
    data_geolchar g;
    g.set_nazv(nazv);
    return g;
}

// Every level worth asking: each bottom, and a hair and the tolerance on
// either side of it, and beyond the ends of the column.
std::vector<double> levels_around(const std::vector<data_geolvert>& column)
{
    std::vector<double> levels = {1e9, -1e9, NAN};
    for (const data_geolvert& v : column)
        for (double d : {0.0, 1e-6, -1e-6, 1e-5, -1e-5, 2e-5, -2e-5, 0.5, -0.5})
            levels.push_back(v.get_otm_podoshvi_ige() + d);
    return levels;
}

void expect_index_matches_scan(vecs& v, const std::vector<int>& numbers)
{
    std::vector<const data_geolvert*> layers;
    std::vector<const data_geolchar*> soils;
    std::vector<std::vector<const data_geolvert*>> holding;
    const std::vector<double> levels = levels_around(v.getr_vec_geolvert());
    for (double level : levels) {
        layers.push_back(v.find_tip_layer(level));
        holding.push_back(v.layers_holding(level));
    }
    for (int n : numbers)
        soils.push_back(v.find_geolchar(n));
    v.index_records();
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(v.find_tip_layer(levels[i]), layers[i]) << "level " << levels[i];
        EXPECT_EQ(v.layers_holding(levels[i]), holding[i]) << "level " << levels[i];
    }
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(v.find_geolchar(numbers[i]), soils[i]) << "IGE " << numbers[i];
    v.drop_index();
}

TEST(RecordIndex, FirstRecordOfANumberWins)
{
    vecs v;
    v.getr_vec_geolchar() = {soil(5), soil(2), soil(5), soil(9), soil(2), soil(-1)};
    v.index_records();
    EXPECT_EQ(v.find_geolchar(5), &v.getr_vec_geolchar()[0]);
    EXPECT_EQ(v.find_geolchar(2), &v.getr_vec_geolchar()[1]);
    EXPECT_EQ(v.find_geolchar(-1), &v.getr_vec_geolchar()[5]);
    EXPECT_EQ(v.find_geolchar(3), nullptr);
    v.drop_index();
    expect_index_matches_scan(v, {5, 2, 9, -1, 3, 0, 10});
}

TEST(RecordIndex, TipLayerWithEqualAndRisingBottoms)
{
    vecs v;
    // Equal bottoms, and rises within the tolerance: the first layer below
    // 8.000004 is the fourth, though later bottoms lie above it again.
    v.getr_vec_geolvert() = {layer(1, 10.0),     layer(2, 8.000008), layer(3, 8.000009),
                             layer(4, 7.999998), layer(5, 8.000005), layer(6, 8.000005),
                             layer(7, 5.0),      layer(8, 5.0)};
    v.index_records();
    EXPECT_EQ(v.find_tip_layer(8.000014), &v.getr_vec_geolvert()[3]);
    EXPECT_EQ(v.find_tip_layer(5.0), nullptr);
    EXPECT_EQ(v.find_tip_layer(5.0 + 2e-5), &v.getr_vec_geolvert()[6]);
    v.drop_index();
    expect_index_matches_scan(v, {});
}

TEST(RecordIndex, RandomColumnsMatchTheScan)
{
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> step(-0.00001, 1.5);
    std::uniform_int_distribution<int> size(0, 40);
    for (int column = 0; column < 300; ++column) {
        vecs v;
        double bottom = 100;
        const int layers = size(random);
        std::vector<int> numbers;
        for (int i = 0; i < layers; ++i) {
            // Mostly falling, now and then equal or rising within the tolerance.
            const int kind = static_cast<int>(random() % 4);
            bottom -= kind == 0 ? 0.0 : kind == 1 ? -0.000007 : step(random);
            v.getr_vec_geolvert().push_back(layer(i % 7, bottom));
            v.getr_vec_geolchar().push_back(soil(static_cast<int>(random() % 9)));
            numbers.push_back(i % 11);
        }
        expect_index_matches_scan(v, numbers);
    }
}

}  // namespace
