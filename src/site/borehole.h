#ifndef KESTROLAN_SITE_BOREHOLE_H
#define KESTROLAN_SITE_BOREHOLE_H

#include <string>

#include "app/in_memory.h"
#include "site/borehole_list.h"

namespace site {

// A borehole of a site: the site's working directory with the borehole's
// column file (value 4 of the input), its natural ground level (value 12) and,
// where the list gives one, its ground at the pile head (value 13), read as
// kestrolan -c reads a working directory that holds them. Nothing is written.
// The boreholes share the site's code tables, read once for all of them.
class borehole {
public:
    explicit borehole(const borehole_entry& entry) : entry(entry) {}

    // Reads the site's input with the borehole's values, from the current
    // directory: 0 the input data file was read (the column may still be
    // refused, see is_readable), 1 the input data file was refused.
    int read();

    // Takes the code tables of the site's first borehole, and its soil
    // characteristics where this borehole read the same.
    void share_tables_of(const borehole& first)
    {
        input.share_tables_of(first.input);
        input.share_soil_of(first.input);
    }

    const borehole_entry& get_entry() const { return entry; }
    const workdir_input& get_input() const { return input; }
    // False when the geology could not be read: no pile of it calculates.
    bool is_readable() const { return !input.geology_failed(); }
    // What kestrolan -c says when it cannot read the borehole's geology.
    std::string get_failure() const;

private:
    borehole_entry entry;
    workdir_input input;
};

}  // namespace site

#endif
