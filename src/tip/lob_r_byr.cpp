#include "tip/lob_r_byr.h"

#include <iostream>

Lob_R_Byr::Lob_R_Byr(misc_data*& md, pile*& pl, results*& res, vecs*& vc, double& otm,
                     int& pod_koncom, int& st)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc), otm_ostriya(otm), status(st),
      vid_grynta_pod_koncom(pod_koncom)
{
    std::cout << "ERROR: bored-pile tip resistance is not available yet" << std::endl;
    status = 1;  // to be filled in
}

double Lob_R_Byr::Get_R_A() { return 0; }
