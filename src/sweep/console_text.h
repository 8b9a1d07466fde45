#ifndef KESTROLAN_SWEEP_CONSOLE_TEXT_H
#define KESTROLAN_SWEEP_CONSOLE_TEXT_H

#include <string>

namespace sweep {

// KOI8-R bytes (kestrolan's Russian texts) as UTF-8: the Cyrillic letters and
// Ё/ё become their UTF-8 sequences, ASCII stays, any other byte at 0x80 or
// above becomes U+FFFD.
std::string koi8r_to_utf8(const std::string& koi8r);

// What kestrolan -c said about a level it could not calculate, as one line of
// UTF-8: its error lines joined by "; ", without its warnings and without the
// run's closing lines that only repeat that a step failed (these stay when
// nothing else was said). exit_status goes into the text when the console
// holds no message at all.
std::string failure_message(const std::string& console, int exit_status);

}  // namespace sweep

#endif
