// The soil characteristics file dan/geolch1.txt read on its own.
#include <cmath>
#include <iostream>
#include <set>

#include "harness.h"
#include "files/vectors.h"
#include "records/data.h"
#include "records/soil_records.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    soil_records soil;
    std::string console;
    // The lambda fills soil by reference, so the records can still be examined after run_reader
    // has returned. The reader writes to std::cout because that is the stream run_reader captures.
    const int status = run_reader(
        "dan/geolch1.txt", as_text(data, size),
        [&] { return read_soil_file(soil, std::cout); }, "read_soil_file", console);

    if (status == 0) {
        std::set<int> seen;
        for (const data_geolchar& g : soil.getr_vec_geolchar()) {
            // insert gives false in second when the number is already in the set, so a second
            // layer with the same number breaks the property.
            expect(seen.insert(g.get_nazv()).second, "IGE numbers are unique", console);
            const double values[] = {g.get_plotnost1(), g.get_fi1(), g.get_c1(),
                                     g.get_IL(),        g.get_koef_bok_davl(),
                                     g.get_gamma_cf(),  g.get_f()};
            for (double v : values)
                expect(std::isfinite(v), "every soil value read is finite", console);
        }
    }
    return 0;
}
