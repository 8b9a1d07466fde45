#ifndef KESTROLAN_TESTS_SIDE_SIDE_FIXTURE_H
#define KESTROLAN_TESTS_SIDE_SIDE_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "records/data.h"
#include "side/bok_f.h"
#include "support/fragment_reader.h"
#include "support/records_fixture.h"
#include "support/workdir.h"

namespace side_testing {

using namespace testing_support;

// One IGE of the soil characteristics, with the values a test does not care
// about set to a firm silty clay.
struct Soil {
    int nazv = 1;
    int vid_grynta = 7;
    double IL = 0.3;
    double plotnost1 = 19.0;
    double fi1 = 20.0;
    double c1 = 10.0;
    double koef_bok_davl = 0.5;
    double gamma_cf = 1.0;
    int plotn_peska = 0;
    std::string f_text = "n";
};

// The 22 cells of one row of the side table, as numbers, with its IGE.
struct Row {
    std::vector<std::string> text;
    double at(int column) const { return std::strtod(text.at(column - 1).c_str(), nullptr); }
    int ige() const { return std::atoi(text.at(0).c_str()); }
    double z() const { return at(2); }
    double level() const { return at(3); }
    double h() const { return at(4); }
};

const std::string kClosingRule = std::string(175, '-') + "\n";

// Records built in memory in a fresh working directory with the shipped
// tables (RecordsTest). The pile is 0.3 x 0.3 m (perimeter 1.2 m) of type 5,
// for which no tip calculator is called, unless a test says otherwise.
class SideTest : public RecordsTest {
protected:
    SideTest()
    {
        md.set_dz(1.0);
        md.set_gamma_c(1.0);
        md.set_gamma_cr(1.0);
        md.set_gamma_k(1.4);
        md.set_printflag(1);
        pl.set_vid_svai(5);
        pl.set_razmer1(0.3);
        pl.set_razmer2(0.3);
        levels(0, 0, -10.0, -10.0);
    }

    void levels(double golovi, double prirodnaya, double verh, double niz)
    {
        pl.set_otm_y_golovi_svai(golovi);
        pl.set_otm_prirodnaya(prirodnaya);
        pl.set_otm_podoshvi_verh(verh);
        pl.set_otm_podoshvi_niz(niz);
    }

    void add_soil(const Soil& s)
    {
        data_geolchar g;
        g.set_nazv(s.nazv);
        g.set_vid_grynta(s.vid_grynta);
        g.set_IL(s.IL);
        g.set_plotnost1(s.plotnost1);
        g.set_fi1(s.fi1);
        g.set_c1(s.c1);
        g.set_koef_bok_davl(s.koef_bok_davl);
        g.set_gamma_cf(s.gamma_cf);
        g.set_plotn_peska(s.plotn_peska);
        g.set_f(s.f_text.c_str());
        g.set_f(std::atof(s.f_text.c_str()));
        vc.getr_soil().getr_vec_geolchar().push_back(g);
    }

    // The firm clay (IGE 1) down to bottom1 over a sand (IGE 2, kind 3, IL 0)
    // down to bottom2.
    void two_ige(double bottom1, double bottom2)
    {
        Soil a;
        a.nazv = 1;
        add_soil(a);
        Soil b;
        b.nazv = 2;
        b.vid_grynta = 3;
        b.IL = 0;
        add_soil(b);
        add_layer(1, bottom1);
        add_layer(2, bottom2);
    }

    // Constructs the calculator and, when it is ready, runs Get_f; the console
    // goes to `console`. Returns Get_f's result, or -1 when the constructor failed.
    int run()
    {
        std::ostringstream out;
        // The working directory's tables, read for this run alone.
        const code_tables tables;
        run_tables taken(tables);
        int flag = -1;
        Bok_f side(md, pl, vc.getr_soil(), vc.getr_text(), vc.getr_series(), res, flag, out,
                   taken);
        ctor_result = flag;
        after_ctor = vc.getr_text().side.size();
        int r = -1;
        if (flag == 0) {
            r = side.Get_f();
            snip = side.get_nes_spos_snip();
            kylon = side.get_nes_spos_kylon();
        }
        console = out.str();
        return r;
    }

    fragment_list& bok() { return vc.getr_text().side; }

    // Index of the side table's head in the side list, or -1.
    int header_index()
    {
        const std::vector<std::string> b = fragment_texts(vc.getr_text().side);
        const std::string start = "\n\n" + std::string(28, ' ') + "Таблица расчета";
        for (size_t i = 0; i < b.size(); ++i)
            if (b[i].compare(0, start.size(), start) == 0)
                return static_cast<int>(i);
        return -1;
    }

    // The rows after the head, up to the closing rule or the end of the list;
    // warnings between them are collected apart.
    std::vector<Row> rows()
    {
        std::vector<Row> result;
        warnings.clear();
        const std::vector<std::string> b = fragment_texts(vc.getr_text().side);
        int h = header_index();
        if (h < 0)
            return result;
        size_t i = static_cast<size_t>(h) + 1;
        while (i < b.size() && b[i] != kClosingRule) {
            if (b[i].rfind("ВНИМАНИЕ", 0) == 0) {
                warnings.push_back(b[i]);
                ++i;
                continue;
            }
            Row r;
            for (int c = 0; c < 22 && i < b.size(); ++c, ++i)
                r.text.push_back(b[i]);
            result.push_back(r);
        }
        return result;
    }

    bool ends_with_closing_rule()
    {
        const std::vector<std::string> b = fragment_texts(vc.getr_text().side);
        return !b.empty() && b.back() == kClosingRule;
    }

    int ctor_result = -2;
    size_t after_ctor = 0;
    double snip = -1;
    double kylon = -1;
    std::string console;
    std::vector<std::string> warnings;
};

}  // namespace side_testing

#endif
