// A site's borehole list read on its own: every list is either refused with
// one line naming its place, or gives boreholes that a site can take.
#include <cmath>
#include <set>

#include "harness.h"
#include "site/borehole_list.h"

using namespace fuzz_support;

namespace {

// Each entry is judged alone except for its name, which is also compared with the names before it.
// The list's own text is handed to expect where other targets hand over the console.
void check_accepted(const std::vector<site::borehole_entry>& list, const std::string& text)
{
    expect(!list.empty(), "an accepted list has a borehole", text);
    std::set<std::string> names;
    for (const site::borehole_entry& e : list) {
        expect(!e.name.empty() && e.name != "." && e.name != "..",
               "a name can name a directory", text);
        expect(e.name.find_first_of("/\\\t\r\n") == std::string::npos,
               "a name is one path component", text);
        // insert gives false in second for a name already in the set. The comparison is exact, so
        // "A1" and "a1" are two names.
        expect(names.insert(e.name).second, "no name is listed twice", text);
        // A value in the input data file opens with '<', closes at '>' and ends at white space, so
        // a column name holding one of these would be cut short.
        expect(!e.column.empty() && e.column.find_first_of(" \t\r\n>") == std::string::npos,
               "a column file can stand in an input data file", text);
        expect(std::isfinite(e.mouth_level) && (!e.has_head || std::isfinite(e.head_level)),
               "the levels are finite", text);
        expect(!e.has_plan || (std::isfinite(e.x) && std::isfinite(e.y)),
               "the plan coordinates are finite", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = as_text(data, size);
    std::vector<site::borehole_entry> list;
    std::string message;
    if (site::parse_borehole_list(text, "boreholes.csv", list, message) == 0) {
        check_accepted(list, text);
        return 0;
    }
    // 13 is the length of "boreholes.csv", the name given to the parser above. An empty message
    // fails here too.
    expect(message.compare(0, 13, "boreholes.csv") == 0, "a refusal names the list", text);
    expect(message.find('\n') == std::string::npos, "a refusal is one line", text);
    return 0;
}
