#ifndef KESTROLAN_TESTS_SUPPORT_BROWSER_H
#define KESTROLAN_TESTS_SUPPORT_BROWSER_H

#include <string>
#include <vector>

#include "support/workdir.h"

namespace testing_support {

// Headless Chromium: KESTROLAN_CHROMIUM names it, else it is looked for on
// the PATH. "" when there is none.
std::string find_chromium();

// One headless browser run on the page (an absolute path) with a fresh
// profile, no network services, and a time limit; what holds the browser's
// own arguments (--dump-dom, --screenshot=...).
CliResult run_browser(const std::string& chromium, const std::string& profile,
                      const std::vector<std::string>& what, const std::string& page);

}  // namespace testing_support

#endif
