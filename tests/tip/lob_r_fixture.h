#ifndef KESTROLAN_TESTS_TIP_LOB_R_FIXTURE_H
#define KESTROLAN_TESTS_TIP_LOB_R_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "records/data.h"
#include "support/records_fixture.h"
#include "support/workdir.h"
#include "tip/lob_r.h"
#include "support/fragment_reader.h"

namespace lob_r_testing {

// What one tip evaluation gave: the statuses, the console and the fragments.
struct TipRun {
    int get_r = -1;
    int get_r_a = -1;  // -1: Get_R_A not called (Get_R did not return 0)
    double ra = 0;
    std::string console;
    std::vector<std::string> fragments;
};

// A tiny working directory with the shipped tables and in-memory records: a
// square pile 0.3 x 0.3 (A = 0.09 m2), natural ground and ground at the head
// both at level 0, so the tip depth is minus the tip level.
class LobRTest : public testing_support::RecordsTest {
protected:
    LobRTest()
    {
        md.set_printflag(1);
        pl.set_vid_svai(1);
        pl.set_razmer1(0.3);
        pl.set_razmer2(0.3);
        pl.set_otm_prirodnaya(0);
        pl.set_otm_y_golovi_svai(0);
        pl.set_otm_podoshvi_verh(-10);
        pl.set_otm_podoshvi_niz(-10);
        res.set_r(-123);
        res.set_ra(-456);
    }

    void soil(int nazv, int vid_grynta, double IL, int plotn_peska = 0)
    {
        data_geolchar g;
        g.set_nazv(nazv);
        g.set_vid_grynta(vid_grynta);
        g.set_IL(IL);
        g.set_plotn_peska(plotn_peska);
        g.set_gamma_cf(1);
        g.set_f("n");
        vc.getr_soil().getr_vec_geolchar().push_back(g);
    }

    // One column of a single soil, deep enough for every tip of the tests.
    void one_soil(int vid_grynta, double IL, int plotn_peska = 0)
    {
        soil(1, vid_grynta, IL, plotn_peska);
        add_layer(1, -100);
    }

    // Constructs the calculator for the tip level, calls Get_R and, when it
    // returned 0, Get_R_A, the way the side calculation does.
    TipRun run(double otm_ostriya)
    {
        TipRun r;
        testing_support::CaptureStdout out;
        {
            Lob_R lob(md, pl, vc.getr_soil(), vc.getr_text().tip, res, otm_ostriya, std::cout,
                      tables.for_evaluation());
            r.get_r = lob.Get_R();
            if (r.get_r == 0)
                r.get_r_a = lob.Get_R_A(r.ra);
        }
        r.console = out.text();
        r.fragments = testing_support::fragment_texts(vc.getr_text().tip);
        return r;
    }

    // The constructor alone: its console and the fragments it appended.
    TipRun construct(double otm_ostriya)
    {
        TipRun r;
        testing_support::CaptureStdout out;
        {
            Lob_R lob(md, pl, vc.getr_soil(), vc.getr_text().tip, res, otm_ostriya, std::cout,
                      tables.for_evaluation());
        }
        r.console = out.text();
        r.fragments = testing_support::fragment_texts(vc.getr_text().tip);
        return r;
    }
};

// A number as a part of a test name: -4.99999 -> m4_99999.
inline std::string name_part(double x)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.8g", x);
    std::string s;
    for (const char* p = buf; *p; ++p) {
        if (*p == '-')
            s += 'm';
        else if (*p == '.')
            s += '_';
        else if (*p == '+')
            s += 'p';
        else
            s += *p;
    }
    return s;
}

inline std::string joined(const std::vector<std::string>& fragments)
{
    std::string s;
    for (const std::string& f : fragments)
        s += f;
    return s;
}

}  // namespace lob_r_testing

#endif
