#ifndef KESTROLAN_SITE_INPUT_REWRITE_H
#define KESTROLAN_SITE_INPUT_REWRITE_H

#include <map>
#include <string>

namespace site {

// The bytes of an input data file with some of its values replaced: the n-th
// value (counted from 1 as the reader counts them: words that begin with '<'
// and close with a '>' after their second character) gets the new text
// between its brackets; every other byte stays. 0 done, 1 the file has fewer
// values than the highest one to replace.
int replace_input_values(const std::string& bytes, const std::map<int, std::string>& values,
                         std::string& out);

}  // namespace site

#endif
