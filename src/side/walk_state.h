#ifndef KESTROLAN_SIDE_WALK_STATE_H
#define KESTROLAN_SIDE_WALK_STATE_H

#include <cmath>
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

// Everything the element walk of the side calculation carries from one
// element to the next, and nothing else: where the walk stands in the column,
// what it has summed and rounded down to there, and how far it has come
// towards the tips. A walk that stops at an element boundary and is given
// this back goes on exactly as if it had never stopped.
struct walk_state {
    // Where the walk stands: the layer of the column (its entry done when
    // in_layer), its IGE, and the top of the next element.
    std::size_t layer = 0;
    bool in_layer = false;
    bool any_layer_taken = false;  // an IGE has been taken: the next one is not the first
    walk_ige ige;
    double otm_tekushaya = 0;      // top of the next element, m
    double glybina_sredn = 0;      // depth of the element's middle below the start level, m
    double h_pred = 0;             // thickness of the element made before, m

    // Towards the tips.
    bool verh_dostignut = false;     // an element has ended at the upper tip level
    bool zakoncheno = false;         // the element to the lower tip level has been made
    bool poslednii_u_pyaty = false;  // the last element ends at or below the upper tip level

    // By the code's side friction table.
    double summa_fh = 0;             // sum of f * h, kN/m (rounded as shown)
    double summa_fh_cf = 0;          // the same with gamma_cf, never rounded

    // By Coulomb friction.
    double szg = 0;                  // stress of the soil's own weight at the element's middle, kPa
    double h_pred_kylon = 0;
    double plotnost_pred = 0;        // unit weight of the element made before, kN/m3
    double tay = 0;                  // shear stress on the side of the element, kPa
    double summa_tay = 0;            // sum of tau * h * u, kN (rounded as shown)
    double summa_tay_cf = 0;         // the same with gamma_cf, never rounded

    // What the walk has passed, for a later calculation that goes on from
    // here (walk_point.h): the warnings given about layers above the pile
    // head, the lowest (rounded) layer bottom compared with the lower tip
    // level on entering a layer, and the top of the last element made while
    // the walk kept away from the tips.
    int layers_above_head = 0;
    double lowest_entered_bottom = HUGE_VAL;
    bool element_made = false;
    double last_element_top = 0;
};

#endif
