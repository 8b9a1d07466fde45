// The soil characteristics file dan/geolch1.txt read on its own.
#include <cmath>
#include <set>

#include "app/mainclass.h"
#include "harness.h"
#include "io/vectors.h"
#include "records/data.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clear_workdir();
    const file_set inputs = {{"dan/geolch1.txt", as_text(data, size)}};
    put_files(inputs);

    mainclass app;
    int status = -1;
    std::string console;
    {
        console_capture capture;
        vectors reader(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                       app.getrp_vecs());
        status = reader.set_vec_geolchar();
        capture.release();
        console = capture.out();
        expect(capture.err().empty(), "nothing is written to the error stream", console);
    }
    expect(status == 0 || status == 1, "set_vec_geolchar returns 0 or 1", console);
    if (has_error_text(console))
        expect(status == 1, "an error message means the file is refused", console);
    if (status == 1)
        expect(has_failure_text(console), "a refused file comes with a message", console);

    std::string now;
    expect(get_file("dan/geolch1.txt", now) && now == inputs.at("dan/geolch1.txt"),
           "the soil characteristics file is left as it was", console);

    if (status == 0) {
        std::set<int> seen;
        for (const data_geolchar& g : app.getrp_vecs()->getr_vec_geolchar()) {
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
