#include "report/text_output.h"

#include <algorithm>

#include "io/koi8r.h"

namespace report {

namespace {

// The report's KOI8-R bytes as UTF-8, a slice at a time: the report may be
// hundreds of megabytes, and its UTF-8 text half as much again.
void write_utf8(std::string_view koi8r_bytes, output_pieces& out)
{
    const std::size_t kSlice = std::size_t{1} << 19;
    for (std::size_t from = 0; from < koi8r_bytes.size() && !out.failed(); from += kSlice)
        out << koi8r_to_utf8(std::string(koi8r_bytes.substr(from, kSlice)));
}

}  // namespace

void write_text(const run_view& v, output_pieces& out)
{
    const std::string_view tip = v.report.tip.bytes();
    const std::string_view side = v.report.side.bytes();
    write_utf8(tip, out);
    write_utf8(side, out);
    if (v.ok)
        return;
    const std::string_view last = side.empty() ? tip : side;
    if (!last.empty())
        out << (last.back() == '\n' ? "\n" : "\n\n");
    out << "The calculation failed. Its console:\n";
    for (const std::string& m : v.messages)
        out << m << "\n";
}

}  // namespace report
