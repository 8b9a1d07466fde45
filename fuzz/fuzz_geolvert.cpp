// The geological column file read on its own (named dan/geolvert.txt here).
#include <cmath>

#include "app/mainclass.h"
#include "harness.h"
#include "io/vectors.h"
#include "records/data.h"

using namespace fuzz_support;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clear_workdir();
    const std::string path = "dan/geolvert.txt";
    const file_set inputs = {{path, as_text(data, size)}};
    put_files(inputs);

    mainclass app;
    app.getrp_misc_data()->getr_filename_geolvert() = path;
    int status = -1;
    std::string console;
    {
        console_capture capture;
        vectors reader(app.getrp_misc_data(), app.getrp_pile(), app.getrp_results(),
                       app.getrp_vecs());
        status = reader.set_vec_geolvert();
        capture.release();
        console = capture.out();
        expect(capture.err().empty(), "nothing is written to the error stream", console);
    }
    expect(status == 0 || status == 1, "set_vec_geolvert returns 0 or 1", console);
    if (has_error_text(console))
        expect(status == 1, "an error message means the file is refused", console);
    if (status == 1)
        expect(has_failure_text(console), "a refused file comes with a message", console);

    std::string now;
    expect(get_file(path, now) && now == inputs.at(path),
           "the geological column file is left as it was", console);

    if (status == 0) {
        const std::vector<data_geolvert>& column = app.getrp_vecs()->getr_vec_geolvert();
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
