// The input data file dan/inpdata.txt read on its own.
#include <cmath>
#include <iostream>

#include "harness.h"
#include "files/vectors.h"
#include "records/data.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    misc_data settings;
    pile pile_record;
    std::string console;
    // run_reader writes the bytes to the path, calls the lambda with the console captured and
    // checks the status and messages. Both records are captured by reference, so their values can
    // be read below.
    const int status = run_reader(
        "dan/inpdata.txt", as_text(data, size),
        [&] { return read_input_data(settings, pile_record, std::cout); },
        "read_input_data", console);

    if (status == 0) {
        const misc_data* md = &settings;
        const pile* pl = &pile_record;
        // Only an accepted file gets this far, so a nan or an infinity here means that the reader
        // let it through.
        const double values[] = {pl->get_razmer1(),          pl->get_razmer2(),
                                 pl->get_diameter(),         md->get_dz(),
                                 pl->get_otm_podoshvi_verh(), pl->get_otm_podoshvi_niz(),
                                 pl->get_otm_prirodnaya(),   pl->get_otm_y_golovi_svai(),
                                 md->get_gamma_c(),          md->get_gamma_cr(),
                                 md->get_gamma_k()};
        for (double v : values)
            expect(std::isfinite(v), "every number read is finite", console);
        // Finite is not enough for a divisor: 0 passes the loop above and is caught here.
        expect(md->get_gamma_k() > 0, "gamma_k is greater than 0 (the design loads divide by it)",
               console);
    }
    return 0;
}
