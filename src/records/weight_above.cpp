#include "records/weight_above.h"

#include <algorithm>
#include <utility>

namespace {

const double kTol = 0.00001;

// Layer by layer from the top, as the sums are defined.
weight_above scan(soil_records& v, double head, double tip)
{
    const std::vector<data_geolvert>& column = std::as_const(v).getr_vec_geolvert();
    weight_above w;
    bool first_layer = true;
    bool tip_reached = false;
    for (size_t i = 0; i < column.size() && !tip_reached; ++i) {
        const double bottom = column[i].get_otm_podoshvi_ige();
        if (!(bottom < head - kTol))
            continue;
        const data_geolchar* soil = v.find_geolchar(column[i].get_nazv_ige());
        if (soil == nullptr) {
            w.missing = true;
            w.missing_ige = column[i].get_nazv_ige();
            return w;
        }
        const double top = first_layer ? head : column[i - 1].get_otm_podoshvi_ige();
        double thickness;
        if (tip >= bottom - kTol) {
            thickness = top - tip;
            tip_reached = true;
        } else {
            thickness = top - bottom;
        }
        w.thickness += thickness;
        w.weighted += soil->get_plotnost1() * thickness;
        first_layer = false;
    }
    return w;
}

// The sums over the first n layers counted, for every n: the same additions
// in the same order as the scan makes them.
void build_sums(soil_records& v, double head)
{
    const std::vector<data_geolvert>& column = std::as_const(v).getr_vec_geolvert();
    soil_records::layer_sums& s = v.getr_layer_sums();
    s = soil_records::layer_sums();
    s.built = true;
    s.head = head;
    s.thickness.push_back(0);
    s.weighted.push_back(0);
    bool missing = false;
    for (size_t i = 0; i < column.size(); ++i) {
        const double bottom = column[i].get_otm_podoshvi_ige();
        if (!(bottom < head - kTol))
            continue;
        const data_geolchar* soil = v.find_geolchar(column[i].get_nazv_ige());
        if (soil == nullptr && !missing) {
            missing = true;
            s.first_missing = s.layers.size();
        }
        const double top = s.layers.empty() ? head : column[i - 1].get_otm_podoshvi_ige();
        const double thickness = top - bottom;
        s.layers.push_back(i);
        // Past a layer without a record the sums are never used.
        s.thickness.push_back(missing ? 0 : s.thickness.back() + thickness);
        s.weighted.push_back(missing ? 0 : s.weighted.back() + soil->get_plotnost1() * thickness);
    }
    if (!missing)
        s.first_missing = s.layers.size();
}

}  // namespace

weight_above soil_weight_above(soil_records& v, double head, double tip)
{
    if (!v.get_column_falls())
        return scan(v, head, tip);
    soil_records::layer_sums& s = v.getr_layer_sums();
    if (!s.built || !(s.head == head))
        build_sums(v, head);
    const std::vector<data_geolvert>& column = std::as_const(v).getr_vec_geolvert();
    // The layers counted fall down the column: those the tip lies above come first.
    auto it = std::partition_point(s.layers.begin(), s.layers.end(), [&](size_t i) {
        return !(tip >= column[i].get_otm_podoshvi_ige() - kTol);
    });
    const size_t j = static_cast<size_t>(it - s.layers.begin());
    weight_above w;
    // The scan stops at the tip's layer: a layer without a record below it is never met.
    const size_t met = j < s.layers.size() ? j + 1 : s.layers.size();
    if (s.first_missing < met) {
        w.missing = true;
        w.missing_ige = column[s.layers[s.first_missing]].get_nazv_ige();
        return w;
    }
    if (j == s.layers.size()) {
        w.thickness = s.thickness[j];
        w.weighted = s.weighted[j];
        return w;
    }
    const size_t i = s.layers[j];
    const double top = j == 0 ? head : column[i - 1].get_otm_podoshvi_ige();
    const double thickness = top - tip;
    w.thickness = s.thickness[j] + thickness;
    w.weighted = s.weighted[j] + v.find_geolchar(column[i].get_nazv_ige())->get_plotnost1() * thickness;
    return w;
}
