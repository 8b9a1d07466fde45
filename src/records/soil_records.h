#ifndef KESTROLAN_RECORDS_SOIL_RECORDS_H
#define KESTROLAN_RECORDS_SOIL_RECORDS_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "records/data_geolchar.h"
#include "records/data_geolvert.h"

// The soil of a run: the characteristics records read from the soil file, the
// layers of the geological column, and the lookups of both.
//
// A copy shares the lists and the index with the records it is made from
// until either is given out to be changed (the lists by the getters that are
// not const, which then copy them): the calculations of a series each take a
// copy, and a column of a million layers is then not copied for each. What a
// walk keeps (the running sums) is each copy's own.
class soil_records {
public:
    std::vector<data_geolchar>& getr_vec_geolchar() { return own(m_chars); }
    std::vector<data_geolvert>& getr_vec_geolvert() { return own(m_layers); }
    const std::vector<data_geolchar>& getr_vec_geolchar() const { return read(m_chars); }
    const std::vector<data_geolvert>& getr_vec_geolvert() const { return read(m_layers); }

    // Takes the characteristics records of other where they are the same as
    // these, record for record (the boreholes of a site read one soil file
    // each): one list is then held for all. The index stays as it is.
    void share_characteristics_of(const soil_records& other);

    // The first characteristics record with IGE number nazv, or nullptr.
    const data_geolchar* find_geolchar(int nazv) const;
    // The layer under a tip at the given level: the first layer whose bottom is
    // lower than the level by more than 0.00001 (a tip standing on a bottom, or
    // a hair above it, belongs to the layer below). nullptr when the column ends
    // above the tip.
    const data_geolvert* find_tip_layer(double level) const;

    // A walk down the column looks records up for every layer and every tip
    // element: with an index built once for the walk a lookup is a binary
    // search instead of a scan of the lists. The lists must not change while
    // it stands; without it (or after drop_index) the lookups scan, with the
    // same results.
    void index_records();
    void drop_index();
    bool is_indexed() const { return m_index != nullptr; }
    // The first layer of the column whose IGE has no characteristics record,
    // or nullptr. With the index it is found once, when the index is built:
    // every calculation asks, and a series of them would otherwise look up
    // every layer of the column for each.
    const data_geolvert* first_layer_without_record() const;
    // With the index: every bottom at or below the one above it (the column
    // does not rise within the reading tolerance anywhere).
    bool get_column_falls() const { return m_index && m_index->column_falls; }
    // The layers that hold a level, taken without tolerance: bottom below the
    // level and the bottom above (if any) above it; in column order.
    std::vector<const data_geolvert*> layers_holding(double level) const;

    // Running sums of the layers below the ground at the pile head, kept with
    // the index for the tip elements of one walk (records/weight_above.h).
    struct layer_sums {
        bool built = false;
        double head = 0;
        std::vector<size_t> layers;      // positions in the column of the layers counted
        std::vector<double> thickness;   // sums over the first n of them, from 0
        std::vector<double> weighted;    // the same of unit weight times thickness
        size_t first_missing = 0;        // the first without a record (layers.size() if none)
    };
    layer_sums& getr_layer_sums() { return sums; }

private:
    struct index_data {
        // (IGE number, position) of every record, sorted: the first of equal
        // numbers is the first record of that number.
        std::vector<std::pair<int, size_t>> geolchar_index;
        // The lowest bottom from the top of the column down to each layer.
        // The column may rise within the reading tolerance from one layer to
        // the next; the running lowest never rises, and the first layer whose
        // own bottom is below a level is the first whose running lowest is.
        std::vector<double> lowest_bottom;
        bool column_falls = true;
        size_t without_record = 0;  // the first layer without a record, or the count
    };

    // A list given out to be changed is this side's own: a shared one is
    // copied first.
    template <typename T>
    static std::vector<T>& own(std::shared_ptr<std::vector<T>>& list)
    {
        if (!list)
            list = std::make_shared<std::vector<T>>();
        else if (list.use_count() > 1)
            list = std::make_shared<std::vector<T>>(*list);
        return *list;
    }
    // Records moved from read as empty.
    template <typename T>
    static const std::vector<T>& read(const std::shared_ptr<std::vector<T>>& list)
    {
        static const std::vector<T> none;
        return list ? *list : none;
    }
    const data_geolchar* find_in_index(int nazv) const;

    std::shared_ptr<std::vector<data_geolchar>> m_chars =
        std::make_shared<std::vector<data_geolchar>>();
    std::shared_ptr<std::vector<data_geolvert>> m_layers =
        std::make_shared<std::vector<data_geolvert>>();
    std::shared_ptr<const index_data> m_index;  // none: the lookups scan
    layer_sums sums;
};

#endif
