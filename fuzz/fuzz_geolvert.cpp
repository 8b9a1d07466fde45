// The geological column file read on its own (named dan/geolvert.txt here).
#include <cmath>
#include <iostream>

#include "harness.h"
#include "files/vectors.h"
#include "records/data.h"
#include "records/soil_records.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    soil_records soil;
    std::string console;
    const int status = run_reader(
        "dan/geolvert.txt", as_text(data, size),
        // The column file is named by the input data file; here it has this name.
        [&] { return read_column_file("dan/geolvert.txt", soil, std::cout); },
        "read_column_file", console);

    if (status == 0) {
        const std::vector<data_geolvert>& column = soil.getr_vec_geolvert();
        for (std::size_t i = 0; i < column.size(); ++i) {
            const double level = column[i].get_otm_podoshvi_ige();
            expect(std::isfinite(level), "every bottom level read is finite", console);
            if (i > 0)
                expect(level <= column[i - 1].get_otm_podoshvi_ige() + 0.00001,
                       "the layers of an accepted column go from the top down", console);
        }
    }
    return 0;
}
