#include "io/vectors.h"

vectors::vectors(misc_data*& md, pile*& pl, results*& res, vecs*& vc)
    : m_misc(md), m_pile(pl), m_results(res), m_vecs(vc)
{
}

// Readers and writer: to be filled in.
int vectors::set_input_data() { return 1; }
int vectors::set_vec_geolchar() { return 1; }
int vectors::set_vec_geolvert() { return 1; }
int vectors::print_file_report() { return 1; }
