#include "tip/lob_r.h"

Lob_R::Lob_R(misc_data*& md, pile*& pl, results*& res, vecs*& vc, double& otm)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc), otm_ostriya(otm)
{
}

int Lob_R::Get_R() { return 1; }  // to be filled in
int Lob_R::Get_R_A(double& ra) { ra = 0; return 1; }
