/*
 * Looks up soil records by IGE number and column layers by level, by binary search when an index
 * stands and by scanning the lists otherwise. Building the index first discards the old one and
 * the running sums, then sorts the record numbers and stores the lowest bottom reached at each
 * layer. Both routes return pointers into the lists, so these hold only while the lists are
 * unchanged.
 */
#include "records/soil_records.h"

#include <algorithm>
#include <cmath>

namespace {
// A tip standing on a layer's bottom, or a hair above it, rests on the layer below, m.
const double kLevelTolerance = 0.00001;
}

void soil_records::share_characteristics_of(const soil_records& other)
{
    // Comparing the pointers first spares a record-by-record comparison of a list already shared.
    // Equal lists keep equal positions, so a standing index still fits, but pointers found earlier
    // in the replaced list may no longer be valid.
    if (m_chars != other.m_chars && other.m_chars && read(m_chars) == *other.m_chars)
        m_chars = other.m_chars;
}

const data_geolchar* soil_records::find_in_index(int nazv) const
{
    const std::vector<std::pair<int, size_t>>& index = m_index->geolchar_index;
    // Position 0 sorts before any other for the same number, so the search lands on the earliest
    // record: numbers 3, 1, 3 are indexed as (1,1), (3,0), (3,2), and 3 finds position 0.
    auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(nazv, size_t{0}));
    if (it == index.end() || it->first != nazv)
        return nullptr;
    return &read(m_chars)[it->second];
}

const data_geolchar* soil_records::find_geolchar(int nazv) const
{
    if (m_index)
        return find_in_index(nazv);
    for (const data_geolchar& g : read(m_chars))
        if (g.get_nazv() == nazv)
            return &g;
    return nullptr;
}

const data_geolvert* soil_records::find_tip_layer(double level) const
{
    const double below = level - kLevelTolerance;
    const std::vector<data_geolvert>& column = read(m_layers);
    if (m_index) {
        // The running lowest falls (never rises) down the column: the layers
        // whose running lowest is not below the level come first.
        const std::vector<double>& lowest = m_index->lowest_bottom;
        auto it = std::partition_point(lowest.begin(), lowest.end(),
                                       [below](double l) { return !(l < below); });
        if (it == lowest.end())
            return nullptr;
        return &column[static_cast<size_t>(it - lowest.begin())];
    }
    for (const data_geolvert& v : column)
        if (v.get_otm_podoshvi_ige() < below)
            return &v;
    return nullptr;
}

const data_geolvert* soil_records::first_layer_without_record() const
{
    const std::vector<data_geolvert>& column = read(m_layers);
    if (m_index) {
        const size_t i = m_index->without_record;
        return i < column.size() ? &column[i] : nullptr;
    }
    for (const data_geolvert& layer : column)
        if (find_geolchar(layer.get_nazv_ige()) == nullptr)
            return &layer;
    return nullptr;
}

void soil_records::index_records()
{
    // Dropped first, so that the early return below leaves no index at all rather than a stale
    // one.
    drop_index();
    const std::vector<data_geolchar>& chars = read(m_chars);
    const std::vector<data_geolvert>& layers = read(m_layers);
    auto index = std::make_shared<index_data>();
    index->geolchar_index.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        index->geolchar_index.emplace_back(chars[i].get_nazv(), i);
    std::sort(index->geolchar_index.begin(), index->geolchar_index.end());
    index->lowest_bottom.reserve(layers.size());
    std::vector<double>& lowest = index->lowest_bottom;
    for (const data_geolvert& v : layers) {
        const double bottom = v.get_otm_podoshvi_ige();
        // A bottom that is not a number compares with nothing: such a column
        // is left to the scan.
        if (std::isnan(bottom))
            return;
        // Equal bottoms still count as falling; bottoms 5, 3, 4 clear the flag and store 5, 3, 3.
        if (!lowest.empty() && bottom > lowest.back())
            index->column_falls = false;
        lowest.push_back(lowest.empty() ? bottom : std::min(lowest.back(), bottom));
    }
    // Set before the loop below because find_in_index reads m_index; the local pointer is not
    // const and can still fill in without_record.
    m_index = index;
    index->without_record = layers.size();
    for (size_t i = 0; i < layers.size(); ++i)
        if (find_in_index(layers[i].get_nazv_ige()) == nullptr) {
            index->without_record = i;
            break;
        }
}

std::vector<const data_geolvert*> soil_records::layers_holding(double level) const
{
    std::vector<const data_geolvert*> held;
    const std::vector<data_geolvert>& column = read(m_layers);
    const size_t n = column.size();
    if (get_column_falls()) {
        // Only the first layer whose bottom is below the level can hold it.
        const std::vector<double>& lowest = m_index->lowest_bottom;
        auto it = std::partition_point(lowest.begin(), lowest.end(),
                                       [level](double bottom) { return !(bottom < level); });
        // With bottoms 5, 3, 0, level 4 gives the second layer, while level 3 stops at the third
        // and holds nothing, since the bottom above equals the level.
        const size_t i = static_cast<size_t>(it - lowest.begin());
        if (i < n && (i == 0 || column[i - 1].get_otm_podoshvi_ige() > level))
            held.push_back(&column[i]);
        return held;
    }
    // In a column that rises, several layers can qualify: bottoms 5, 2, 6, 1 at level 4 give the
    // second and the fourth.
    for (size_t i = 0; i < n; ++i)
        if (column[i].get_otm_podoshvi_ige() < level &&
            (i == 0 || column[i - 1].get_otm_podoshvi_ige() > level))
            held.push_back(&column[i]);
    return held;
}

void soil_records::drop_index()
{
    m_index.reset();
    // The sums store positions in the column, so they must not outlive a change of the layers.
    sums = layer_sums();
}
