#ifndef KESTROLAN_IO_OKRYGLENIE_H
#define KESTROLAN_IO_OKRYGLENIE_H

// Rounding of a value in place to n significant digits, halves away from zero.
class okryglenie {
public:
    void okr(double& x, int n);
};

#endif
