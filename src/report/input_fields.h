#ifndef KESTROLAN_REPORT_INPUT_FIELDS_H
#define KESTROLAN_REPORT_INPUT_FIELDS_H

namespace report {

// The seventeen values of the input data file, in the file's order: the name
// the JSON gives each, and the words the page and the explanations use.
struct input_field {
    const char* name;
    const char* words;
    bool number;  // read as a number (the others are file names)
};

const int kInputFields = 17;
extern const input_field kInputFieldList[kInputFields];

// Field n, counted from 1 as the file and the console count it; nullptr
// outside 1..17.
const input_field* input_field_at(int n);

}  // namespace report

#endif
