// The whole calculation on a working directory assembled from the fuzzer's
// bytes. The bytes are cut at each line "@@" (the four bytes "\n@@\n") into
// sections:
//   1. dan/inpdata.txt
//   2. dan/geolch1.txt
//   3. the geological column file, written where the input data file names it
//   4. optional: a code table; its first byte chooses it, '0' to '4' for
//      tabl2_f, tabl1svp, tabl1svg, tabl6, tabl7 with the rest as its content,
//      '5' to '9' for the same table removed
// A file whose section is missing is not there. The shipped tables stand
// unless section 4 changes one.
#include <string>
#include <vector>

#include "harness.h"

using namespace fuzz_support;

namespace {

const char* const kSeparator = "\n@@\n";
const char* const kTables[] = {"tables/tabl2_f.txt", "tables/tabl1svp.txt",
                               "tables/tabl1svg.txt", "tables/tabl6.txt", "tables/tabl7.txt"};

std::vector<std::string> sections(const std::string& bytes)
{
    std::vector<std::string> out;
    const std::string sep(kSeparator);
    std::size_t start = 0;
    while (out.size() < 3) {
        std::size_t at = bytes.find(sep, start);
        if (at == std::string::npos)
            break;
        out.push_back(bytes.substr(start, at - start));
        start = at + sep.size();
    }
    out.push_back(bytes.substr(start));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    clear_workdir();
    const std::vector<std::string> parts = sections(as_text(data, size));
    file_set inputs = shipped_tables();
    inputs["dan/inpdata.txt"] = parts[0];
    if (parts.size() > 1)
        inputs["dan/geolch1.txt"] = parts[1];
    if (parts.size() > 3 && !parts[3].empty()) {
        const char choice = parts[3][0];
        if (choice >= '0' && choice <= '4')
            inputs[kTables[choice - '0']] = parts[3].substr(1);
        else if (choice >= '5' && choice <= '9')
            inputs.erase(kTables[choice - '5']);
    }
    put_files(inputs);

    calc_outcome run = run_calculation(inputs, parts.size() > 2 ? &parts[2] : nullptr);
    if (run.skipped)
        return -1;  // a path outside the working directory: not fuzzed
    check_calculation(run, inputs);
    return 0;
}
