// Sums over the first n columns of a compressed-column matrix in the host
// layout: values pr, row indices ir, column starts jc (n + 1 of them). Each
// adds to out, which it never clears. Host-free; Index is the host's index
// type, a parameter so that tests can use narrower types.
#ifndef ROW_SUMS_H
#define ROW_SUMS_H

#include "interrupt.h"

// out[j] += the sum of column j's stored values, in storage order (ir unused).
template <class Index>
void computeColumnSum(double* out, const Index* ir, const Index* jc, const double* pr, int n) {
    (void)ir;
    for (int j = 0; j < n; ++j) {
        double acc = out[j];
        for (Index k = jc[j]; k < jc[j + 1]; ++k) acc += pr[k];
        out[j] = acc;
    }
}

// out[r] += v for every stored entry (r, j) with value v, in storage order.
template <class Index>
void computeRowSum(double* out, const Index* ir, const Index* jc, const double* pr, int n) {
    for (Index k = jc[0]; k < jc[n]; ++k) out[ir[k]] += pr[k];
}

// Row sums of S = L + L' - diag(L), L the lower triangle (diagonal included):
// in column j, entries above the diagonal are skipped, the diagonal is added
// once to out[j], and every entry (r, j) below it adds its value to out[j],
// then to out[r]. Rows must ascend within each column, so that entries
// below the diagonal never touch out[j] and its sum can stay in a register.
// The interrupt is asked about every kPollEntries entries; false when it
// stopped the sums.
template <class Index>
bool computeRowSum_tril(double* out, const Index* ir, const Index* jc, const double* pr, int n,
                        const Interrupt& interrupt = Interrupt::never()) {
    for (int begin = 0, blockEnd; begin < n; begin = blockEnd) {
        if (interrupt.requested()) return false;
        blockEnd = pollBlockEnd(jc, begin, n);
        for (int j = begin; j < blockEnd; ++j) {
            const Index end = jc[j + 1];
            Index k = jc[j];
            while (k < end && ir[k] < Index(j)) ++k;
            double acc = out[j];
            if (k < end && ir[k] == Index(j)) {
                acc += pr[k];
                ++k;
            }
            for (; k < end; ++k) {
                const double v = pr[k];
                acc += v;
                out[ir[k]] += v;
            }
            out[j] = acc;
        }
    }
    return true;
}

#endif
