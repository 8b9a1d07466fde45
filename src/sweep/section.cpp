/*
 * Puts a section's size into a copy of a pile record, clearing the fields of the other shape, and
 * names the section for output.
 */
#include "sweep/section.h"

#include "sweep/sweep_text.h"

namespace sweep {

pile pile_section::applied_to(const pile& p) const
{
    pile out = p;
    if (k == kind::square) {
        out.set_razmer1(size);
        out.set_razmer2(size);
        out.set_diameter(0);
    } else if (k == kind::round) {
        out.set_razmer1(0);
        out.set_razmer2(0);
        out.set_diameter(size);
    }
    return out;
}

std::string pile_section::label() const
{
    if (k == kind::input)
        return "";
    // Two decimals unless the size needs more (0.325 m stays 0.325).
    std::string text = level_text(size);
    // For "0.4" the dot is at 1 and one digit follows, so 2 - 1 = 1 zero is added: "0.40".
    std::size_t dot = text.find('.');
    if (dot == std::string::npos)
        text += ".00";
    else if (text.size() - dot - 1 < 2)
        text.append(2 - (text.size() - dot - 1), '0');
    return k == kind::square ? text + "x" + text : "d" + text;
}

}  // namespace sweep
