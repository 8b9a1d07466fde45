/*
 * Hands the shared input reader a callback that writes the list's column file and levels over the
 * input, touching the head level only when given.
 */
#include "site/borehole.h"

#include "sweep/console_text.h"

namespace site {

int borehole::read()
{
    return input.read_adjusted([this](misc_data& misc, pile& p) {
        misc.getr_filename_geolvert() = entry.column;
        p.set_otm_prirodnaya(entry.mouth_level);
        if (entry.has_head)
            p.set_otm_y_golovi_svai(entry.head_level);
    });
}

std::string borehole::get_failure() const
{
    return sweep::failure_message(input.get_console());
}

}  // namespace site
