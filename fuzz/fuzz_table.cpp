// One code table file, fuzzed, inside a whole calculation on a fixed good
// working directory: the tables are read by the side and tip calculators.
// KESTROLAN_FUZZ_TABLE names the table, KESTROLAN_FUZZ_BASE the working
// directory under fuzz/workdirs that reads it.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "harness.h"

using namespace fuzz_support;

namespace {

// The base working directory must calculate with the shipped table; otherwise
// the target would fuzz nothing but an early failure.
void check_base_once()
{
    static bool checked = false;
    if (checked)
        return;
    checked = true;
    clear_workdir();
    file_set inputs = base_workdir(KESTROLAN_FUZZ_BASE);
    put_files(inputs);
    calc_outcome run = run_calculation(inputs, nullptr);
    if (run.calc_status != 0) {
        std::fprintf(stderr, "fuzz harness: the working directory %s does not calculate:\n%s\n",
                     KESTROLAN_FUZZ_BASE, run.console.c_str());
        std::abort();
    }
}

// The numbers the table must hold: 14 rows of 9 for Table 2 and Table 6, 10
// rows of 7 for Table 1 and Table 7.
std::size_t table_size()
{
    const std::string name = KESTROLAN_FUZZ_TABLE;
    return (name == "tabl2_f.txt" || name == "tabl6.txt") ? 126 : 70;
}

// The numbers that formatted reading takes from the text before its first
// failure: integers for Tables 1 and 2, reals for Tables 6 and 7.
std::size_t readable_numbers(const std::string& text)
{
    const std::string name = KESTROLAN_FUZZ_TABLE;
    const bool reals = name == "tabl6.txt" || name == "tabl7.txt";
    std::istringstream in(text);
    std::size_t n = 0;
    if (reals) {
        for (double v; n < table_size() && in >> v;)
            ++n;
    } else {
        for (int v; n < table_size() && in >> v;)
            ++n;
    }
    return n;
}

// The numbers the reader of Table 7 takes: it reads with fscanf "%lf" cell
// by cell, and a read that fails leaves the number before in the cell.
std::size_t table7_numbers_read(const std::string& text)
{
    if (text.empty())
        return 0;
    std::string copy = text;
    std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
    if (!f)
        std::abort();
    std::size_t n = 0;
    for (int i = 0; i < 70; ++i) {
        double v = 0;
        if (std::fscanf(f, "%lf", &v) == 1)
            ++n;
    }
    std::fclose(f);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check_base_once();
    const std::string bytes = as_text(data, size);
    clear_workdir();
    file_set inputs = base_workdir(KESTROLAN_FUZZ_BASE);
    inputs[std::string("tables/") + KESTROLAN_FUZZ_TABLE] = bytes;
    put_files(inputs);
    calc_outcome run = run_calculation(inputs, nullptr);
    check_calculation(run, inputs);
    // A short Table 7 keeps its carried-over rule: the run may complete, but
    // then with the warning that says how many numbers were read.
    if (std::string(KESTROLAN_FUZZ_TABLE) == "tabl7.txt") {
        const std::size_t n = table7_numbers_read(bytes);
        const std::string warning = "WARNING: in file tables/tabl7.txt only " + std::to_string(n) +
                                    " of the 70 numbers could be read";
        const bool warned = run.console.find(warning) != std::string::npos;
        if (run.calc_status == 0)
            expect(warned == (n < 70),
                   "a completed run warns of a short Table 7 exactly when it is short", run.console);
        return 0;
    }
    // The base working directory reads this table: one too short to hold the
    // whole table cannot give a result.
    if (readable_numbers(bytes) < table_size())
        expect(run.calc_status == 1, "a table file with too few numbers is refused", run.console);
    return 0;
}
