#ifndef KESTROLAN_SWEEP_PROGRESS_LINE_H
#define KESTROLAN_SWEEP_PROGRESS_LINE_H

#include <ostream>

namespace sweep {

// One line on the error stream, rewritten in place as the levels are
// calculated ("Calculating level 17 of 400 (4%)"), ended with a line end.
// Shown only when asked for: a long sweep on a terminal, never in a log file.
class progress_line {
public:
    progress_line(std::ostream& out, int total, bool shown) : out(out), total(total), shown(shown) {}
    void level(int done);
    void end();

private:
    std::ostream& out;
    int total;
    bool shown;
    int last = -1;
};

}  // namespace sweep

#endif
