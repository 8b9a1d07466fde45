#ifndef KESTROLAN_SIDE_WALK_POINT_H
#define KESTROLAN_SIDE_WALK_POINT_H

#include <cstddef>

// The IGE being walked: its layer's bottom and its soil's values, rounded as
// the walk keeps them.
struct walk_ige {
    int nazv = 0;
    double otm_podoshvi = 0;  // bottom level of the layer, m
    double plotnost1 = 0;     // unit weight, kN/m3
    double c1 = 0;            // cohesion, kPa
    double IL = 0;
    double fi1 = 0;           // angle of internal friction, degrees
    double koef_bok_davl = 0; // lateral pressure coefficient
    double gamma_cf = 0;
    int plotn_peska = 0;
    int vid_grynta = 0;
    int f_given = 0;
    double f = 0;
};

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

    // How far down the walk to the point reached: the top of its last element
    // and the lowest (rounded) layer bottom it compared the lower tip level
    // with when it entered a layer. A tip pair is far enough below when no
    // element above the point comes near either tip level.
    double last_element_top = 0;
    double lowest_entered_bottom = 0;

    // The walk at the point: the layer walked (its entry done), the warnings
    // about layers above the pile head printed on the way, and the state.
    std::size_t layer = 0;
    int layers_above_head = 0;
    walk_ige ige;
    double otm_tekushaya = 0;
    double glybina_sredn = 0;
    double h_pred = 0;
    double szg = 0;
    double h_pred_kylon = 0;
    double plotnost_pred = 0;
    double tay = 0;
    double summa_tay = 0;
    double summa_tay_cf = 0;
    double summa_fh = 0;
    double summa_fh_cf = 0;
    double f_sloya = 0;
    double fh_sloya = 0;
};

#endif
