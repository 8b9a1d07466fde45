// The index a walk looks its records up through gives what the scans of the
// lists give: the first record of an IGE number, the first layer whose bottom
// lies more than 0.00001 below a level and the layers that hold a level, also
// in a column whose bottoms rise within the reading tolerance from one layer
// to the next. The sums of the soil above a tip kept for a walk are the sums
// of adding the layers one by one, bit for bit: for tips on, a hair off and
// between the bottoms, with a layer that has no record, and in columns that
// rise within the tolerance (where the kept sums are not used).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "records/data.h"
#include "records/soil_records.h"
#include "records/weight_above.h"

namespace {

data_geolvert layer(int ige, double bottom)
{
    data_geolvert v;
    v.set_nazv_ige(ige);
    v.set_otm_podoshvi_ige(bottom);
    return v;
}

data_geolchar soil(int nazv, double unit_weight = 0)
{
    data_geolchar g;
    g.set_nazv(nazv);
    g.set_plotnost1(unit_weight);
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

void expect_index_matches_scan(soil_records& v, const std::vector<int>& numbers)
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
    soil_records v;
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
    soil_records v;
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
        soil_records v;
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

void expect_kept_sums_match(soil_records& v, double head)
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
        soil_records v;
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

namespace {

// The first layer whose IGE has no record, found once with the index: the
// same layer as the scan finds, for a column where every layer has its
// record, where one or several have none, and where the bottoms are not all
// numbers (no index then).
TEST(RecordIndex, TheFirstLayerWithoutARecordAsTheScanFindsIt)
{
    struct Case {
        const char* what;
        std::vector<data_geolvert> column;
        int expected;  // its position in the column, -1 for none
    } cases[] = {
        {"every layer has its record", {layer(1, 10), layer(2, 5), layer(1, 0)}, -1},
        {"the first layer has none", {layer(9, 10), layer(2, 5)}, 0},
        {"two layers have none", {layer(1, 10), layer(7, 5), layer(2, 3), layer(8, 0)}, 1},
        {"the last layer has none", {layer(1, 10), layer(2, 5), layer(5, 0)}, 2},
        {"a bottom that is no number", {layer(1, 10), layer(6, NAN), layer(2, 0)}, 1},
        {"no column", {}, -1},
    };
    for (const Case& c : cases) {
        soil_records v;
        v.getr_vec_geolchar() = {soil(2), soil(1), soil(3)};
        v.getr_vec_geolvert() = c.column;
        const data_geolvert* expected = c.expected < 0 ? nullptr : &v.getr_vec_geolvert()[c.expected];
        EXPECT_EQ(v.first_layer_without_record(), expected) << c.what << ", by the scan";
        v.index_records();
        EXPECT_EQ(v.first_layer_without_record(), expected) << c.what << ", by the index";
        const soil_records copy = v;
        const data_geolvert* in_copy =
            c.expected < 0 ? nullptr : &copy.getr_vec_geolvert()[c.expected];
        EXPECT_EQ(copy.first_layer_without_record(), in_copy) << c.what << ", in a copy";
    }
}

}  // namespace

namespace {

// A calculation of a series runs on a copy of the input's records: the copy
// shares the lists and the index instead of copying a long column, and a
// change to either side's lists leaves the other's as they were, index and
// lookups included.
TEST(RecordIndex, ACopySharesTheListsUntilOneIsChanged)
{
    soil_records input;
    input.getr_vec_geolchar() = {soil(1, 19.0), soil(2, 20.0)};
    input.getr_vec_geolvert() = {layer(1, 10), layer(2, 5)};
    input.index_records();
    const soil_records& read = input;

    soil_records copy = input;
    const soil_records& copy_read = copy;
    EXPECT_EQ(&copy_read.getr_vec_geolvert(), &read.getr_vec_geolvert());
    EXPECT_EQ(&copy_read.getr_vec_geolchar(), &read.getr_vec_geolchar());
    EXPECT_TRUE(copy.is_indexed());
    EXPECT_EQ(copy.find_geolchar(2), &read.getr_vec_geolchar()[1]);

    // The copy's own change: the input keeps its lists and finds its records.
    copy.getr_vec_geolchar()[1].set_plotnost1(99.0);
    EXPECT_NE(&copy_read.getr_vec_geolchar(), &read.getr_vec_geolchar());
    EXPECT_EQ(read.getr_vec_geolchar()[1].get_plotnost1(), 20.0);
    EXPECT_EQ(copy_read.getr_vec_geolchar()[1].get_plotnost1(), 99.0);
    EXPECT_EQ(input.find_geolchar(2)->get_plotnost1(), 20.0);
    EXPECT_EQ(copy.find_geolchar(2)->get_plotnost1(), 99.0);

    // The input's change after a copy: the copy keeps what it was made from.
    soil_records second = input;
    input.getr_vec_geolvert().push_back(layer(2, 0));
    EXPECT_EQ(read.getr_vec_geolvert().size(), 3u);
    EXPECT_EQ(std::as_const(second).getr_vec_geolvert().size(), 2u);

    // A walk's running sums are each copy's own.
    second.getr_layer_sums().built = true;
    EXPECT_FALSE(copy.getr_layer_sums().built);
}

}  // namespace

namespace {

// The boreholes of a site read one soil file each: the same records are then
// held once, and records that differ anywhere (a value, the friction's token)
// are kept apart.
TEST(RecordIndex, TheSameCharacteristicsAreHeldOnce)
{
    auto records = [](double weight, const char* f) {
        soil_records v;
        v.getr_vec_geolchar() = {soil(1, 19.0), soil(2, weight)};
        v.getr_vec_geolchar()[1].set_f(f);
        v.getr_vec_geolvert() = {layer(1, 10), layer(2, 5)};
        v.index_records();
        return v;
    };
    struct Case {
        const char* what;
        double weight;
        const char* f;
        bool shared;
    } cases[] = {
        {"the same records", 20.0, "n", true},
        {"another unit weight", 20.5, "n", false},
        {"another friction token", 20.0, "N", false},
    };
    for (const Case& c : cases) {
        const soil_records first = records(20.0, "n");
        soil_records other = records(c.weight, c.f);
        other.share_characteristics_of(first);
        const soil_records& read = other;
        EXPECT_EQ(&read.getr_vec_geolchar() == &first.getr_vec_geolchar(), c.shared) << c.what;
        EXPECT_EQ(other.find_geolchar(2)->get_plotnost1(), c.weight) << c.what;
        EXPECT_NE(&read.getr_vec_geolvert(), &first.getr_vec_geolvert()) << c.what;
    }
}

}  // namespace
