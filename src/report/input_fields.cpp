/*
 * Holds the table that gives each value of the input data file its JSON name and its wording for
 * explanations, and the lookup that turns a 1-based value number into a row of it.
 */
#include "report/input_fields.h"

namespace report {

// Row order is the numbering: moving a row renumbers the values for callers that look up by
// number.
const input_field kInputFieldList[kInputFields] = {
    {"pile_type", "pile type", true},
    {"soil_characteristics_file", "soil characteristics file", false},
    {"second_characteristics_file", "second characteristics file", false},
    {"geological_column_file", "geological column file", false},
    {"report_file", "report file", false},
    {"side_1", "side 1 of the section", true},
    {"side_2", "side 2 of the section", true},
    {"diameter", "diameter", true},
    {"elementary_layer_dz", "elementary layer dz", true},
    {"upper_tip_level", "upper tip level", true},
    {"lower_tip_level", "lower tip level", true},
    {"natural_ground_level", "natural ground level", true},
    {"ground_level_at_pile_head", "ground level at the pile head", true},
    {"gamma_c", "working-condition coefficient γc", true},
    {"gamma_cr", "working-condition coefficient of the tip γcR", true},
    {"gamma_k", "reliability coefficient γk", true},
    {"print_tip_blocks", "print_tip_blocks flag", true},
};

const input_field* input_field_at(int n)
{
    // Value 17 lands on index 16, the last row.
    return n >= 1 && n <= kInputFields ? &kInputFieldList[n - 1] : nullptr;
}

}  // namespace report
