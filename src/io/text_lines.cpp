/*
 * Splits text at line feeds, keeping the empty lines between them.
 */
#include "io/text_lines.h"

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(from, end - from));
        // Without a final line end this passes size() by one, hence the < test.
        from = end + 1;
    }
    return lines;
}
