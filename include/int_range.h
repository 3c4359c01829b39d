// Host values converted to int without undefined behaviour. Host-free and
// header-only, so that the cores and the modules carrying only the assertion
// macros can use them.
#ifndef INT_RANGE_H
#define INT_RANGE_H

#include <climits>

// True when v truncated toward zero is an int (false for NaN and infinities).
inline bool fitsInt(double v) { return v > -2147483649.0 && v < 2147483648.0; }
// v truncated toward zero and saturated to the int range; NaN gives 0.
inline int saturateInt(double v) {
    if (v != v) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return int(v);
}

#endif
