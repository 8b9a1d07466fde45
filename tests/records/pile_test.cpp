#include <gtest/gtest.h>

#include <sstream>

#include "records/data.h"
#include "records/soil_records.h"
#include "support/workdir.h"

namespace {

using testing_support::CaptureStdout;

pile make_pile(int type, double diameter, double side1, double side2)
{
    pile p;
    p.set_vid_svai(type);
    p.set_diameter(diameter);
    p.set_razmer1(side1);
    p.set_razmer2(side2);
    return p;
}

struct GeometryCase {
    double diameter, side1, side2;
    int found;              // 0: a section exists
    double perimeter, area;
    int check;              // result of check_data
    const char* message;    // console text of check_data (verbose 0)
};

class PileGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PileGeometry, PerimeterAreaAndCheck)
{
    const GeometryCase& c = GetParam();
    pile p = make_pile(1, c.diameter, c.side1, c.side2);
    double u = -7, a = -7;
    EXPECT_EQ(p.get_perimeter(u), c.found);
    EXPECT_EQ(p.get_area(a), c.found);
    if (c.found == 0) {
        EXPECT_DOUBLE_EQ(u, c.perimeter);
        EXPECT_DOUBLE_EQ(a, c.area);
    } else {
        // No section: the output arguments are left untouched.
        EXPECT_EQ(u, -7);
        EXPECT_EQ(a, -7);
    }
    std::ostringstream out;
    EXPECT_EQ(p.check_data(0, out), c.check);
    EXPECT_EQ(out.str(), c.message);
}

const char* const kShape = "ERROR: Pile dimentions is wrong...\n";

INSTANTIATE_TEST_SUITE_P(Sections, PileGeometry, ::testing::Values(
    GeometryCase{0.4, 0, 0, 0, 1.2566370614359161, 0.12566370614359162, 0, ""},
    GeometryCase{0, 0.3, 0.4, 0, 1.4, 0.12, 0, ""},
    // A diameter wins over the sides for the geometry, but the check refuses the mix.
    GeometryCase{0.4, 0.3, 0.3, 0, 1.2566370614359161, 0.12566370614359162, 1, kShape},
    GeometryCase{0, 0.3, 0, 1, 0, 0, 1, kShape},
    // A negative diameter passes the shape check, yet there is no section.
    GeometryCase{-0.4, 0, 0, 1, 0, 0, 0, ""},
    GeometryCase{0, 0, 0, 1, 0, 0, 1, kShape},
    GeometryCase{10.0, 0, 0, 0, 31.4159265358979, 3.14159265358979 * 25, 0, ""},
    GeometryCase{12, 0, 0, 0, 37.69911184307748, 3.14159265358979 * 36, 1,
                 "ERROR: Pile dimentions too high...\nDiameter = 12\nDimension 1 = 0\nDimension 2 = 0\n"},
    GeometryCase{0, 10.5, 0.35, 0, 21.7, 3.675, 1,
                 "ERROR: Pile dimentions too high...\nDiameter = 0\nDimension 1 = 10.5\nDimension 2 = 0.35\n"}));

TEST(PileCheck, TypeIsCheckedFirstAndSaidOnlyWhenVerbose)
{
    struct Case {
        int type;
        int verbose;
        int result;
        const char* message;
    } cases[] = {
        {5, 0, 1, ""},
        {5, 1, 1, "Error in pile type."},  // no line end: the next text follows on the line
        {0, 1, 1, "Error in pile type."},
        {-1, 0, 1, ""},
        {1, 1, 0, ""},
        {4, 1, 0, ""},
    };
    for (const Case& c : cases) {
        // A wrong shape as well: the type check stops before the shape is looked at.
        pile p = make_pile(c.type, c.result ? 0 : 0.4, 0, 0);
        std::ostringstream out;
        EXPECT_EQ(p.check_data(c.verbose, out), c.result) << c.type;
        EXPECT_EQ(out.str(), c.message) << c.type;
    }
}

TEST(SoilRecords, GivenFrictionIsToldByTheToken)
{
    struct Case {
        const char* token;
        int given;
    } cases[] = {{"n", 0}, {"no", 0}, {"N", 0}, {"12.5", 1}, {"-", 1}, {"0", 1}, {"", 1}};
    for (const Case& c : cases) {
        data_geolchar g;
        g.set_f(c.token);
        EXPECT_EQ(g.test_f(), c.given) << c.token;
    }
}

TEST(SoilRecords, TipLayerAndCharacteristicsLookup)
{
    soil_records v;
    for (int i = 0; i < 3; ++i) {
        data_geolvert layer;
        layer.set_nazv_ige(i == 2 ? 1 : i + 1);  // two layers may name the same IGE
        layer.set_otm_podoshvi_ige(-2.0 * (i + 1));
        v.getr_vec_geolvert().push_back(layer);
    }
    for (int n = 1; n <= 2; ++n) {
        data_geolchar g;
        g.set_nazv(n);
        g.set_IL(0.1 * n);
        v.getr_vec_geolchar().push_back(g);
    }
    EXPECT_EQ(v.find_geolchar(1), &v.getr_vec_geolchar()[0]);
    EXPECT_EQ(v.find_geolchar(3), nullptr);
    // A tip on a layer bottom, or a hair above it, belongs to the layer below.
    EXPECT_EQ(v.find_tip_layer(-1.0), &v.getr_vec_geolvert()[0]);
    EXPECT_EQ(v.find_tip_layer(-2.0), &v.getr_vec_geolvert()[1]);
    EXPECT_EQ(v.find_tip_layer(-1.999995), &v.getr_vec_geolvert()[1]);
    EXPECT_EQ(v.find_tip_layer(-1.99998), &v.getr_vec_geolvert()[0]);
    EXPECT_EQ(v.find_tip_layer(-6.0), nullptr);
    EXPECT_EQ(v.find_geolchar(v.find_tip_layer(-5.0)->get_nazv_ige()), v.find_geolchar(1));
}

}  // namespace
