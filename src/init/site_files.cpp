/*
 * Holds the texts of the input files that a new working directory starts with, and hands them out
 * as one list of paths and contents. The texts describe a single example and must be changed
 * together: the input data names the soil file and the column file by path, the column refers to
 * the soil lines by their IGE number, and its levels belong to the same system as the tip and
 * ground levels. new_site writes the texts as they stand here, so their layout is what the user
 * sees. Each begins right after the opening parenthesis, which keeps an empty first line out of
 * the file.
 */
#include "init/site_files.h"

namespace init {

namespace {

// Every word of these notes that does not begin with an opening angle bracket
// is a label to the reader of the input data file; only the seventeen
// bracketed values are read. No note may hold such a bracket.
const char* const kInputData = R"(Kestrolan input data, made by kestrolan-init: the shipped example, one driven
pile 0.35 x 0.35 m, about 10 m long, in loam, sand and clay. Put your pile's
values in place of the example's and run   kestrolan -c   in this directory.

How this file is read: the seventeen values each stand between angle brackets,
in a word of their own; every other word is a note and is skipped, and the
lines may be laid out as you like. The n-th bracketed value is value n, so
never remove one and never write an angle bracket in a note. Numbers take a
decimal point (0.35, not 0,35); file names hold no blanks. Levels are
elevations in metres in one system, upward positive, as the layer bottoms of
the geological column are.

 1 Pile type: 1 driven; 2, 3 and 4 bored (over sand 2 and 4 take the code's
   formula 12 and 3 its formula 13; over silty clay all three take Table 7).
pile_type                                    <1>

 2 Soil characteristics file. The program always reads dan/geolch1.txt and
   warns when this value names another file.
soil_characteristics_file                    <dan/geolch1.txt>

 3 A second characteristics file: held, not used.
second_characteristics_file                  <dan/geolch2.txt>

 4 Geological column file: pairs of IGE number and layer bottom level, from
   the top down, nothing else in the file (no notes).
geological_column_file                       <dan/geolvert.txt>

 5 Report file, written by each run (KOI8-R text). It must not be an input.
report_file                                  <dan/report.txt>

 6-8 Section, m: the two sides of a rectangular pile and a diameter of 0, or
   sides of 0 and the diameter of a round pile.
side_1,_m                                    <0.35>
side_2,_m                                    <0.35>
diameter,_m                                  <0>

 9 Thickness of the elementary layers of the side calculation, m: more than
   0.01 and at most 2.
elementary_layer_dz,_m                       <0.5>

10-11 Upper and lower tip level, m: where the point of the pile begins and
   where it ends (equal for a pile without a point).
upper_tip_level,_m                           <140.0>
lower_tip_level,_m                           <139.7>

12-13 Natural ground level and planned ground level at the pile head, m. A cut
   or fill of 3 m or more between them changes the level the depths are
   measured from. The pile must be longer than 3 m from the ground at its head
   to the upper tip level.
natural_ground_level,_m                      <150.0>
ground_level_at_pile_head,_m                 <150.0>

14-16 Working-condition coefficient gamma_c (more than 0), that of the tip
   gamma_cR (0 or more) and the reliability coefficient gamma_k (more than 0).
gamma_c                                      <1.0>
gamma_cr                                     <1.0>
gamma_k                                      <1.4>

17 Tip blocks written in full in the report: 1 yes, 0 only the tip depth.
print_tip_blocks                             <1>
)";

// The reader of the soil file skips every word before the opening brace and
// stops at the closing one: the notes stand before and after the block, and no
// word of the notes before it begins with a brace.
const char* const kSoilCharacteristics = R"(Soil characteristics of the example, one IGE (engineering-geological element)
per line, ten values each, between the braces below:
IGE       number of the element; the geological column refers to it
gamma     unit weight, kN/m3
phi       angle of internal friction, degrees
c         cohesion, kPa
IL        liquidity index (0 for sands)
xi        coefficient of lateral soil pressure (Coulomb variant)
gamma_cf  working-condition coefficient of the side friction
dense     1 dense sand, 0 otherwise
kind      0 gravelly, 1 coarse, 3 medium, 4 fine, 5 silty sand; 7 silty clay
f         side friction given by the survey, kPa, or n to take the code's Table 2
IGE gamma phi  c    IL     xi     gamma_cf dense kind f
{
1   19.2   21   22   0.35   0.70   1.0      0     7    n
2   19.8   33   1    0.0    0.50   1.0      0     3    n
3   20.1   19   45   0.20   0.75   1.0      0     7    n
}
Nothing after the closing brace is read. Numbers take a decimal point.
gamma, phi, c, IL and xi are held to five significant digits.
The example: 1 loam, 2 medium sand, 3 clay. The geological column file
dan/geolvert.txt lists the layers from the top down, each as the IGE number
and the level of the layer's bottom, m; a layer reaches from the bottom of the
one above it down to its own, and the column must reach below the lower tip
level. That file takes no notes: every word in it is read as a number.
)";

// With the ground at 150.0, the loam (IGE 1) is 3.5 m thick down to 146.5, the medium sand 4.5 m
// down to 142.0 and the clay 12 m down to 130.0. The tip levels 140.0 and 139.7 thus lie in the
// clay, and the column reaches 9.7 m below the lower one. The levels must fall from line to line,
// since each layer begins at the bottom of the one above. These lines are explained in the soil
// file, after its closing brace, because this file takes no notes.
const char* const kGeologicalColumn = R"({
1   146.5
2   142.0
3   130.0
}
)";

}  // namespace

// Several steps work from this list: new_site::check() refuses a directory that already holds one
// of the files, write_inputs() writes them in this order, and run_init() names them in its closing
// message. A file added here is checked, written and named without a change there. Its path must
// lie directly in the working directory or in dan/, since no other directory is made for inputs.
const std::vector<site_file>& example_inputs()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers can loop over it without a copy.
    static const std::vector<site_file> files = {
        {"dan/inpdata.txt", kInputData},
        {"dan/geolch1.txt", kSoilCharacteristics},
        {"dan/geolvert.txt", kGeologicalColumn},
    };
    return files;
}

}  // namespace init
