#include "init/site_example.h"

namespace init {

namespace {

// name, column file, natural ground level, ground at the pile head (empty:
// the input data file's 150.0), plan coordinates in metres.
const char* const kBoreholeList =
    "name,column,mouth_level,ground_at_pile_head,x,y\n"
    "BH-1,boreholes/bh1.txt,150.20,,12.0,40.5\n"
    "BH-2,boreholes/bh2.txt,149.00,150.50,31.5,38.0\n"
    "BH-3,boreholes/bh3.txt,151.00,147.50,22.0,12.0\n";

// The example's loam, sand and clay at other depths; in BH-3 a lens of loam
// within the clay.
const char* const kColumn1 = "{\n1   147.0\n2   141.5\n3   125.0\n}\n";
const char* const kColumn2 = "{\n1   145.5\n2   140.0\n3   125.0\n}\n";
const char* const kColumn3 = "{\n1   148.0\n2   143.0\n1   138.0\n3   125.0\n}\n";

}  // namespace

const std::vector<site_file>& example_site_inputs()
{
    static const std::vector<site_file> files = [] {
        std::vector<site_file> all = example_inputs();
        all.push_back({"boreholes.csv", kBoreholeList});
        all.push_back({"boreholes/bh1.txt", kColumn1});
        all.push_back({"boreholes/bh2.txt", kColumn2});
        all.push_back({"boreholes/bh3.txt", kColumn3});
        return all;
    }();
    return files;
}

}  // namespace init
