#ifndef KESTROLAN_IO_OKRYGLENIE_H
#define KESTROLAN_IO_OKRYGLENIE_H

#include <cstdint>
#include <cstring>

// Rounding of a value in place to n significant digits, halves away from zero.
class okryglenie {
public:
    void okr(double& x, int n);
};

// The same rounding for a series of values that often repeats the value
// before (a soil's values within a layer, the thickness dz, a table row):
// the result depends on the value and the digits alone, so a repeated value
// is given the result kept from before instead of being rounded again.
class okryglenie_repeat {
public:
    void okr(double& x, int n)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        if (m_kept && bits == m_in && n == m_digits) {
            x = m_out;
            return;
        }
        m_in = bits;
        m_digits = n;
        okryglenie().okr(x, n);
        m_out = x;
        m_kept = true;
    }

private:
    bool m_kept = false;
    int m_digits = 0;
    std::uint64_t m_in = 0;  // the bits of the value before
    double m_out = 0;        // its rounding
};

#endif
