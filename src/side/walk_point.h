#ifndef KESTROLAN_SIDE_WALK_POINT_H
#define KESTROLAN_SIDE_WALK_POINT_H

#include "side/walk_state.h"

// Where the element walk of the side calculation stood at one element
// boundary above the tip: everything the walk had summed and rounded down to
// there. The elements above the tip zone do not depend on the tip levels, so
// a calculation of the same pile on the same column with its tip elsewhere,
// far enough below, goes on from this point instead of walking down again;
// the sweep calculates dozens of tip levels of one pile this way.
struct walk_point {
    // What the walk down to the point depends on besides the tip levels; a
    // calculation goes on from the point only when all of them are equal.
    struct pile_values {
        double otm_prirodnaya = 0;     // natural ground level, m (rounded)
        double otm_y_golovi_svai = 0;  // ground level at the pile head, m (rounded)
        double perimeter = 0;          // m
        double dz = 0;                 // elementary layer, m
        double otm_nachala = 0;        // start level of the walk, m
        double smeshenie_glybiny = 0;  // depth of the start level, m
        int vid_svai = 0;

        bool operator==(const pile_values& o) const
        {
            return otm_prirodnaya == o.otm_prirodnaya &&
                   otm_y_golovi_svai == o.otm_y_golovi_svai && perimeter == o.perimeter &&
                   dz == o.dz && otm_nachala == o.otm_nachala &&
                   smeshenie_glybiny == o.smeshenie_glybiny && vid_svai == o.vid_svai;
        }
    };
    pile_values pile;

    // The walk at the point, its entry into the layer it stands in done.
    // A tip pair is far enough below when no element above the point comes
    // near either tip level (state.last_element_top) and the lower tip is
    // below every layer bottom the walk compared it with
    // (state.lowest_entered_bottom).
    walk_state state;
};

#endif
