#ifndef KESTROLAN_TIP_LOB_R_BYR_H
#define KESTROLAN_TIP_LOB_R_BYR_H

#include "records/data.h"

// Resistance of the soil under the tip of a bored pile: Table 6 and formulas
// (12)/(13) of SNiP 2.02.03-85 in sand, Table 7 in silty clay.
class Lob_R_Byr {
public:
    class exError {};
    class ex_continue {};
    class exFileError {};

    // status: 0 R computed, 1 a step failed (reported), 2 the tip soil carries no load.
    Lob_R_Byr(misc_data*& md, pile*& pl, results*& res, vecs*& vc, double& otm_ostriya,
              int& vid_grynta_pod_koncom, int& status);

    // After status 0: R * A, kN.
    double Get_R_A();

private:
    misc_data*& m_misc;
    pile*& m_pile;
    results*& m_results;
    vecs*& m_vecs;
    double& otm_ostriya;
    int& status;
    int& vid_grynta_pod_koncom;
};

#endif
