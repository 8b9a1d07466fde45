#ifndef KESTROLAN_TIP_LOB_R_H
#define KESTROLAN_TIP_LOB_R_H

#include "records/data.h"

// Resistance of the soil under the tip of a driven pile, Table 1 of SNiP 2.02.03-85.
class Lob_R {
public:
    class exError {};
    class ex_continue {};

    Lob_R(misc_data*& md, pile*& pl, results*& res, vecs*& vc, double& otm_ostriya);

    // 0 R computed, 1 error (reported), 2 the tip soil carries no load.
    int Get_R();
    // After Get_R returned 0: ra = R * A, kN. Returns 0.
    int Get_R_A(double& ra);

private:
    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
    int vid_grynta = 0;
    int plotn_peska = 0;
    double& otm_ostriya;
    double area = 0;
    double IL = 0;
    double glybina = 0;
    double R = 0;
};

#endif
