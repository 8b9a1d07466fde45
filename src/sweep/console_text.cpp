/*
 * Turns the console output of a failed calculation into a one-line message. The bytes are
 * converted from KOI8-R first, then cut into lines, cleaned and filtered in two passes: warnings
 * and blank lines are dropped for good, closing lines only while something else remains.
 */
#include "sweep/console_text.h"

#include <vector>

#include "io/koi8r.h"

namespace sweep {

namespace {

// Printed by the side calculator's exception, without a line end, so that it
// runs into the message after it.
const char* const kExceptionMark = "ERROR (EXCEPTION)";

// The run's closing lines after a failed step: they say only that it failed.
const char* const kClosingLines[] = {
    "ERROR calculating bearing resistance of side face",
    "ERROR in Bok_f constructor!",
    "ERROR in lob_R_byr constructor",
    "ERROR: Pile data check failed. Calculation terminated.",
};

std::string trim(const std::string& s)
{
    std::size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos)
        return "";
    std::size_t to = s.find_last_not_of(" \t\r");
    return s.substr(from, to - from + 1);
}

bool is_closing_line(const std::string& line)
{
    for (const char* c : kClosingLines)
        if (line == c)
            return true;
    return false;
}

}  // namespace

std::string failure_message(const std::string& console)
{
    std::vector<std::string> lines;
    std::string text = koi8r_to_utf8(console);
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(from, end - from);
        // Without a final line end, end is text.size() and from becomes one more, which ends the
        // loop too.
        from = end + 1;
        for (std::size_t at; (at = line.find(kExceptionMark)) != std::string::npos;)
            line.erase(at, std::string(kExceptionMark).size());
        // Trimming follows the removal of the mark, so that a blank left behind cannot hide a
        // WARNING prefix or a closing line, both matched from the first character.
        line = trim(line);
        if (line.empty() || line.compare(0, 7, "WARNING") == 0)
            continue;
        lines.push_back(line);
    }
    std::vector<std::string> said;
    for (const std::string& l : lines)
        if (!is_closing_line(l))
            said.push_back(l);
    if (said.empty())
        said = lines;
    // Reached when the output was empty or held only warnings, blanks and the mark.
    if (said.empty())
        return "the calculation failed without a message";
    std::string joined;
    for (const std::string& l : said)
        joined += (joined.empty() ? "" : "; ") + l;
    return joined;
}

}  // namespace sweep
