/*
 * Goes through the texts of the input values and keeps those where the number parser stopped short
 * of the end, each beside the number it took. The outputs then ask flag_of for a value by its
 * number. Nothing is flagged when the input was not read.
 */
#include "report/flagged_inputs.h"

#include "io/numtext.h"
#include "report/input_fields.h"
#include "report/text_escape.h"

namespace report {

namespace {

// The pile type and the print flag are integers; the other numbers are reals.
bool integer_field(int n)
{
    return n == 1 || n == kInputFields;
}

}  // namespace

std::vector<flagged_input> flagged_inputs(const run_view& v)
{
    std::vector<flagged_input> out;
    if (!v.input_read)
        return out;
    for (std::size_t i = 0; i < v.input_texts.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const input_field* field = input_field_at(n);
        const std::string& text = v.input_texts[i];
        if (!field || !field->number)
            continue;
        // The parser's length tells the cases apart: <40cm> uses 2 characters of 4 and is flagged,
        // <40> uses them all, and 0 means no leading number to show.
        std::size_t used = integer_field(n) ? numtext_int_length(text) : numtext_real_length(text);
        if (used == 0 || used >= text.size())
            continue;
        std::string read;
        if (integer_field(n)) {
            int x = 0;
            numtext_int(text, x);
            read = std::to_string(x);
        } else {
            double x = 0;
            numtext_real(text, x);
            read = written_number(x);
        }
        out.push_back({n, text, read});
    }
    return out;
}

const flagged_input* flag_of(const std::vector<flagged_input>& flags, int n)
{
    for (const flagged_input& f : flags)
        if (f.n == n)
            return &f;
    return nullptr;
}

}  // namespace report
