#ifndef KESTROLAN_SIDE_WALK_STEP_H
#define KESTROLAN_SIDE_WALK_STEP_H

#include <vector>

#include "records/data_geolchar.h"
#include "records/data_geolvert.h"
#include "side/walk_state.h"

// The steps of the element walk down the side of the pile, each a function
// of the walk's state and the column alone: where the walk starts, how it
// enters a layer, and how long the next element is and where it ends. What
// an element carries (side friction, tip, capacity) is the calculator's.

// What the walk reads of the pile, the levels rounded as the report shows them.
struct walk_pile {
    double head = 0;        // ground at the pile head, m
    double tip_top = 0;     // upper tip level, m
    double tip_bottom = 0;  // lower tip level, m
    double dz = 0;          // elementary layer, m
    double perimeter = 0;   // m
};

// Where the walk starts and how deep that level lies below the level the
// depths of the side friction table are counted from.
struct walk_origin {
    double level = 0;         // m
    double depth_offset = 0;  // m
};

// A cut or a fill of this height or more moves the level the depths are
// counted from (SNiP 2.02.03-85, note to Table 2), m.
constexpr double kPlanningLimit = 3.0;

// A cut or a fill of the limit or more moves the level the depths are
// counted from; the two flags say which (the constructor decided it on the
// levels as given).
walk_origin origin_of_walk(bool cut_over_limit, bool fill_over_limit, double natural,
                           double head);

// The depth of the element's middle for the side friction table, and the
// same before its rounding (exact).
double element_depth(const walk_state& s, double depth_offset, double& exact);

// A layer whose bottom is at or above the ground at the head is not walked.
bool layer_above_head(const data_geolvert& layer, const walk_pile& p);

// Takes the layer s.layer of the column with its soil as the IGE walked,
// rounded as the walk keeps it. False when the pile ends above the layer, so
// that it has no element.
bool enter_layer(walk_state& s, const std::vector<data_geolvert>& column,
                 const data_geolchar& soil, const walk_pile& p);

// True when an element starting at this level may come near a tip level:
// within reach of an element and of the five-digit rounding of the levels
// and distances compared with the tips. Above such levels the walk does not
// depend on the tip levels at all: every element is a full dz or ends at a
// layer bottom, no capacity is formed and no tip is calculated.
bool near_tips(const walk_pile& p, double level);

// The next element within the IGE walked.
struct walk_step {
    enum kind_t {
        element,     // an element was laid: s stands at its bottom
        layer_done,  // the level stands at the layer's bottom (or below it): no element
        no_side,     // the walk starts at the upper tip level: the pile has no side
    };
    kind_t kind = layer_done;
    double h = 0;              // thickness of the element, m
    double level_before = 0;   // level of the element's top, m
    bool layer_ended = false;  // the element ends the layer, or the walk
    bool lowered = false;      // the rounded level went down by the element
};

// Lays the next element: chooses its thickness (down to a tip level, a
// layer's bottom, or dz), moves the level and the depth, sums the Coulomb
// friction and notes how far the walk came towards the tips.
walk_step step_down(walk_state& s, const walk_pile& p);

#endif
