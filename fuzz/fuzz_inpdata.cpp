// The input data file dan/inpdata.txt read on its own.
#include <cmath>

#include "app/mainclass.h"
#include "harness.h"
#include "io/vectors.h"
#include "records/data.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clear_workdir();
    const file_set inputs = {{"dan/inpdata.txt", as_text(data, size)}};
    put_files(inputs);

    mainclass app;
    int status = -1;
    std::string console;
    {
        console_capture capture;
        vectors reader(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                       app.getrp_vecs());
        status = reader.set_input_data();
        capture.release();
        console = capture.out();
        expect(capture.err().empty(), "nothing is written to the error stream", console);
    }
    expect(status == 0 || status == 1, "set_input_data returns 0 or 1", console);
    if (has_error_text(console))
        expect(status == 1, "an error message means the file is refused", console);
    if (status == 1)
        expect(has_failure_text(console), "a refused file comes with a message", console);

    std::string now;
    expect(get_file("dan/inpdata.txt", now) && now == inputs.at("dan/inpdata.txt"),
           "the input data file is left as it was", console);

    if (status == 0) {
        const misc_data* md = app.getrp_misc_data();
        const pile* pl = app.getrp_pile();
        const double values[] = {pl->get_razmer1(),          pl->get_razmer2(),
                                 pl->get_diameter(),         md->get_dz(),
                                 pl->get_otm_podoshvi_verh(), pl->get_otm_podoshvi_niz(),
                                 pl->get_otm_prirodnaya(),   pl->get_otm_y_golovi_svai(),
                                 md->get_gamma_c(),          md->get_gamma_cr(),
                                 md->get_gamma_k()};
        for (double v : values)
            expect(std::isfinite(v), "every number read is finite", console);
        expect(md->get_gamma_k() > 0, "gamma_k is greater than 0 (the design loads divide by it)",
               console);
    }
    return 0;
}
