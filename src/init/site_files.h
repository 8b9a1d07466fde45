#ifndef KESTROLAN_INIT_SITE_FILES_H
#define KESTROLAN_INIT_SITE_FILES_H

#include <string>
#include <vector>

namespace init {

// One input file of a new working directory: its path relative to the
// working directory and its text.
struct site_file {
    std::string path;
    std::string text;
};

// The input files of a new working directory: the shipped example (a driven
// pile 0.35 x 0.35 m, about 10 m long, in loam, sand and clay) with notes on
// every value, written so that the readers take the notes as labels and
// titles. The calculation is that of the repository's root example.
const std::vector<site_file>& example_inputs();

}  // namespace init

#endif
