#include "side/bok_f.h"

#include <iostream>

Bok_f::exError::exError()
{
    std::cout << "ERROR (EXCEPTION)";
}

Bok_f::Bok_f(misc_data*& md, pile*& pl, results*& res, vecs*& vc, int& result)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc), m_result(result)
{
    m_result = 1;  // to be filled in
}

int Bok_f::Get_f() { return 1; }
