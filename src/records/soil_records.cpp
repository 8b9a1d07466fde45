#include "records/soil_records.h"

#include <algorithm>
#include <cmath>

namespace {
// A tip standing on a layer's bottom, or a hair above it, rests on the layer below, m.
const double kLevelTolerance = 0.00001;
}

const data_geolchar* soil_records::find_in_index(int nazv) const
{
    auto it = std::lower_bound(geolchar_index.begin(), geolchar_index.end(),
                               std::make_pair(nazv, size_t{0}));
    if (it == geolchar_index.end() || it->first != nazv)
        return nullptr;
    return &vec_geolchar[it->second];
}

const data_geolchar* soil_records::find_geolchar(int nazv) const
{
    if (indexed)
        return find_in_index(nazv);
    for (const data_geolchar& g : vec_geolchar)
        if (g.get_nazv() == nazv)
            return &g;
    return nullptr;
}

const data_geolvert* soil_records::find_tip_layer(double level) const
{
    const double below = level - kLevelTolerance;
    if (indexed) {
        // The running lowest falls (never rises) down the column: the layers
        // whose running lowest is not below the level come first.
        auto it = std::partition_point(lowest_bottom.begin(), lowest_bottom.end(),
                                       [below](double lowest) { return !(lowest < below); });
        if (it == lowest_bottom.end())
            return nullptr;
        return &vec_geolvert[static_cast<size_t>(it - lowest_bottom.begin())];
    }
    for (const data_geolvert& v : vec_geolvert)
        if (v.get_otm_podoshvi_ige() < below)
            return &v;
    return nullptr;
}

const data_geolvert* soil_records::first_layer_without_record() const
{
    if (indexed)
        return without_record < vec_geolvert.size() ? &vec_geolvert[without_record] : nullptr;
    for (const data_geolvert& layer : vec_geolvert)
        if (find_geolchar(layer.get_nazv_ige()) == nullptr)
            return &layer;
    return nullptr;
}

void soil_records::index_records()
{
    drop_index();
    column_falls = true;
    geolchar_index.reserve(vec_geolchar.size());
    for (size_t i = 0; i < vec_geolchar.size(); ++i)
        geolchar_index.emplace_back(vec_geolchar[i].get_nazv(), i);
    std::sort(geolchar_index.begin(), geolchar_index.end());
    without_record = vec_geolvert.size();
    for (size_t i = 0; i < vec_geolvert.size() && without_record == vec_geolvert.size(); ++i)
        if (find_in_index(vec_geolvert[i].get_nazv_ige()) == nullptr)
            without_record = i;
    lowest_bottom.reserve(vec_geolvert.size());
    for (const data_geolvert& v : vec_geolvert) {
        const double bottom = v.get_otm_podoshvi_ige();
        // A bottom that is not a number compares with nothing: such a column
        // is left to the scan.
        if (std::isnan(bottom)) {
            drop_index();
            return;
        }
        if (!lowest_bottom.empty() && bottom > lowest_bottom.back())
            column_falls = false;
        lowest_bottom.push_back(lowest_bottom.empty() ? bottom
                                                      : std::min(lowest_bottom.back(), bottom));
    }
    indexed = true;
}

std::vector<const data_geolvert*> soil_records::layers_holding(double level) const
{
    std::vector<const data_geolvert*> held;
    const size_t n = vec_geolvert.size();
    if (get_column_falls()) {
        // Only the first layer whose bottom is below the level can hold it.
        auto it = std::partition_point(lowest_bottom.begin(), lowest_bottom.end(),
                                       [level](double bottom) { return !(bottom < level); });
        const size_t i = static_cast<size_t>(it - lowest_bottom.begin());
        if (i < n && (i == 0 || vec_geolvert[i - 1].get_otm_podoshvi_ige() > level))
            held.push_back(&vec_geolvert[i]);
        return held;
    }
    for (size_t i = 0; i < n; ++i)
        if (vec_geolvert[i].get_otm_podoshvi_ige() < level &&
            (i == 0 || vec_geolvert[i - 1].get_otm_podoshvi_ige() > level))
            held.push_back(&vec_geolvert[i]);
    return held;
}

void soil_records::drop_index()
{
    indexed = false;
    column_falls = false;
    geolchar_index.clear();
    lowest_bottom.clear();
    sums = layer_sums();
}
