#ifndef KESTROLAN_TESTS_TIP_LOB_R_BYR_FIXTURE_H
#define KESTROLAN_TESTS_TIP_LOB_R_BYR_FIXTURE_H

// In-memory records for the bored-pile tip calculator, in a temporary working
// directory holding a copy of the shipped tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "records/data.h"
#include "support/records_fixture.h"
#include "support/workdir.h"
#include "tip/lob_r_byr.h"
#include "support/fragment_reader.h"

namespace lob_r_byr_testing {

struct BoredRun {
    int status = -7;
    int kod = -7;                     // soil case the constructor settled
    std::string console;
    std::vector<std::string> text;    // vec_lob_text after the run
    double r = NAN;                   // results r after the run
    double ra = NAN;                  // Get_R_A when the status was 0
    std::string joined() const
    {
        std::string s;
        for (const std::string& t : text)
            s += t;
        return s;
    }
    // The fragment after the first fragment equal to label; "<none>" when absent.
    std::string after(const std::string& label) const
    {
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == label)
                return text[i + 1];
        return "<none>";
    }
    double number_after(const std::string& label) const
    {
        std::string v = after(label);
        return v == "<none>" ? NAN : std::strtod(v.c_str(), nullptr);
    }
    bool has(const std::string& fragment) const
    {
        for (const std::string& t : text)
            if (t == fragment)
                return true;
        return false;
    }
};

// A round pile 1 m across, natural ground and ground at the head both at 100.0,
// report blocks on; soils and layers are added by each test.
class BoredTipTest : public testing_support::RecordsTest {
protected:
    BoredTipTest()
    {
        md.set_printflag(1);
        pl.set_vid_svai(2);
        pl.set_diameter(1.0);
        pl.set_otm_prirodnaya(100.0);
        pl.set_otm_y_golovi_svai(100.0);
        pl.set_otm_podoshvi_verh(90.0);
        pl.set_otm_podoshvi_niz(90.0);
    }

    void soil(int nazv, int vid_grynta, double gamma, double fi, double il, int dense = 0)
    {
        data_geolchar g;
        g.set_nazv(nazv);
        g.set_vid_grynta(vid_grynta);
        g.set_plotnost1(gamma);
        g.set_fi1(fi);
        g.set_c1(1);
        g.set_IL(il);
        g.set_plotn_peska(dense);
        g.set_koef_bok_davl(0.5);
        g.set_gamma_cf(1);
        g.set_f("n");
        vc.getr_soil().getr_vec_geolchar().push_back(g);
    }

    // One medium sand (kind 3, 20 kN/m3) from the top down to 0.0.
    void one_sand(double fi)
    {
        soil(1, 3, 20.0, fi, 0.0);
        add_layer(1, 0.0);
    }

    // One silty clay (kind 7, 19 kN/m3) from the top down to 0.0.
    void one_clay(double il)
    {
        soil(1, 7, 19.0, 18.0, il);
        add_layer(1, 0.0);
    }

    BoredRun run(double tip_level)
    {
        BoredRun out;
        vc.getr_text().tip.clear();
        double level = tip_level;
        out.kod = 99;  // whatever the caller holds is overwritten
        {
            testing_support::CaptureStdout capture;
            Lob_R_Byr tip(md, pl, vc.getr_soil(), vc.getr_text().tip, res, level, out.kod,
                          out.status, std::cout, tables.for_evaluation());
            if (out.status == 0)
                out.ra = tip.Get_R_A();
            out.console = capture.text();
        }
        out.text = testing_support::fragment_texts(vc.getr_text().tip);
        out.r = res.get_r();
        return out;
    }
};

// Report texts of the block.
const char* const kTitle =
    "*****************************************************************\n"
    "*Определение несущей способности грунтов основания под лбом сваи*\n"
    "*****************************************************************\n"
    "\n"
    "Вид грунта: ";
const char* const kAlpha1 = "Коэффициент альфа1: ";
const char* const kAlpha2 = "Коэффициент альфа2: ";
const char* const kAlpha3 = "Коэффициент альфа3: ";
const char* const kAlpha4 = "Коэффициент альфа4: ";
const char* const kAngleMin = "\tУгол минимальный: ";
const char* const kAngleMax = "\tУгол максимальный: ";
const char* const kRatio = "Отношение глубины погружения сваи к диаметру: ";
const char* const kRatioMin =
    "\tМинимальная величина отношения глубины погружения сваи к диаметру: ";
const char* const kRatioMax =
    "\tМаксимальная величина отношения глубины погружения сваи к диаметру: ";
const char* const kGamma = "Осредненное значение удельного веса грунта, кН/м3: ";
const char* const kSandR12 = "при песчаном грунте под лбом сваи (ф-ла (12) СНиП 2.02.03-85), кПа: ";
const char* const kSandR13 = "при песчаном грунте под лбом сваи (ф-ла (13) СНиП 2.02.03-85), кПа: ";
const char* const kClayR = "при пылевато-глинистом грунте под лбом сваи, кПа: ";
const char* const kDepthMin = "\tМинимум (глубина погружения нижнего конца сваи, м): ";
const char* const kDepthMax = "\tМаксимум (глубина погружения нижнего конца сваи, м): ";
const char* const kILMin = "\tМинимум (показатель текучести): ";
const char* const kILMax = "\tМаксимум (показатель текучести): ";
const char* const kRA = "Несущая способность основания под нижним концом сваи, кН: ";
const char* const kDepth1 = "Глубина погружения нижнего конца сваи, м: ";

}  // namespace lob_r_byr_testing

#endif
