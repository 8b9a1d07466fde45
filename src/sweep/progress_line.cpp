#include "sweep/progress_line.h"

namespace sweep {

void progress_line::level(int done)
{
    if (!shown)
        return;
    int percent = static_cast<int>(100.0 * done / total);
    // Once per percent is often enough and keeps the terminal quiet.
    if (percent == last && done != total)
        return;
    last = percent;
    out << "\rCalculating level " << done << " of " << total << " (" << percent << "%)"
        << std::flush;
}

void progress_line::end()
{
    // A line write cut short by the interrupt that ends the run (the system
    // call returns EINTR) leaves the stream failed; the line end and the
    // message that says why the run stops must still reach the terminal.
    if (shown)
        out.clear();
    if (shown && last >= 0)
        out << "\n" << std::flush;
    last = -1;
    shown = false;
}

}  // namespace sweep
