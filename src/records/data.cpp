#include "records/data.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
// Pi to 15 significant digits, the value used throughout the calculation.
const double kPi = 3.14159265358979;
// Largest cross-section dimension that the check accepts, m.
const double kMaxDimension = 10.0;
// A tip standing on a layer's bottom, or a hair above it, rests on the layer below, m.
const double kLevelTolerance = 0.00001;
}

int pile::get_perimeter(double& u) const
{
    if (diameter > 0) {
        u = diameter * kPi;
        return 0;
    }
    if (razmer1 > 0 && razmer2 > 0) {
        u = 2 * razmer1 + 2 * razmer2;
        return 0;
    }
    return 1;
}

int pile::get_area(double& a) const
{
    if (diameter > 0) {
        double half = 0.5 * diameter;
        a = kPi * (half * half);
        return 0;
    }
    if (razmer1 > 0 && razmer2 > 0) {
        a = razmer1 * razmer2;
        return 0;
    }
    return 1;
}

int pile::check_data(int verbose, std::ostream& diag) const
{
    if (vid_svai < 1 || vid_svai > 4) {
        if (verbose)
            diag << "Error in pile type.";
        return 1;
    }
    bool circular = diameter != 0 && razmer1 == 0 && razmer2 == 0;
    bool rectangular = diameter == 0 && razmer1 > 0 && razmer2 > 0;
    if (!circular && !rectangular) {
        diag << "ERROR: Pile dimentions is wrong..." << std::endl;
        return 1;
    }
    if (diameter > kMaxDimension || razmer1 > kMaxDimension || razmer2 > kMaxDimension) {
        diag << "ERROR: Pile dimentions too high..." << std::endl;
        diag << "Diameter = " << diameter << "\n";
        diag << "Dimension 1 = " << razmer1 << "\n";
        diag << "Dimension 2 = " << razmer2 << "\n";
        return 1;
    }
    return 0;
}

const data_geolchar* vecs::find_geolchar(int nazv) const
{
    if (indexed) {
        auto it = std::lower_bound(geolchar_index.begin(), geolchar_index.end(),
                                   std::make_pair(nazv, size_t{0}));
        if (it == geolchar_index.end() || it->first != nazv)
            return nullptr;
        return &vec_geolchar[it->second];
    }
    for (const data_geolchar& g : vec_geolchar)
        if (g.get_nazv() == nazv)
            return &g;
    return nullptr;
}

const data_geolvert* vecs::find_tip_layer(double level) const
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

void vecs::index_records()
{
    drop_index();
    column_falls = true;
    geolchar_index.reserve(vec_geolchar.size());
    for (size_t i = 0; i < vec_geolchar.size(); ++i)
        geolchar_index.emplace_back(vec_geolchar[i].get_nazv(), i);
    std::sort(geolchar_index.begin(), geolchar_index.end());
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

std::vector<const data_geolvert*> vecs::layers_holding(double level) const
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

void vecs::drop_index()
{
    indexed = false;
    column_falls = false;
    geolchar_index.clear();
    lowest_bottom.clear();
    sums = layer_sums();
}
