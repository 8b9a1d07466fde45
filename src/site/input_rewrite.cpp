/*
 * Copies the bytes through word by word, whitespace unchanged, and swaps the text between the
 * brackets of those values whose number is a key in the map.
 */
#include "site/input_rewrite.h"

#include <cctype>

namespace site {

int replace_input_values(const std::string& bytes, const std::map<int, std::string>& values,
                         std::string& out)
{
    // The result is built here while bytes is still being read, so out must be a different string.
    out.clear();
    int count = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (std::isspace(static_cast<unsigned char>(bytes[at]))) {
            out.push_back(bytes[at++]);
            continue;
        }
        std::size_t end = at;
        while (end < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[end])))
            ++end;
        const std::string word = bytes.substr(at, end - at);
        // Searching from index 2 leaves "<>" uncounted, while "<5>," counts and keeps its comma.
        const std::size_t close = word[0] == '<' ? word.find('>', 2) : std::string::npos;
        auto it = close == std::string::npos ? values.end() : values.find(++count);
        if (it != values.end())
            out += "<" + it->second + word.substr(close);
        else
            out += word;
        at = end;
    }
    // The empty test comes first because rbegin needs an entry.
    return values.empty() || count >= values.rbegin()->first ? 0 : 1;
}

}  // namespace site
