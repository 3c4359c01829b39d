// Threaded forms of the sparse products. The threads split the output rows,
// never the input: each part owns a range of rows [r0, r1), walks every
// column in increasing order and applies only the updates of its own rows, so
// every output receives the same contributions in the same order as in the
// one-pass loop, whatever the number of parts. Stored entries outside a
// part's rows are skipped by a binary search in each column (rows increase
// within a column).
#ifndef SPARSE_PARALLEL_H
#define SPARSE_PARALLEL_H

#include "parallel.h"
#include "sparse_kernels.h"

#include <algorithm>
#include <cstddef>

namespace sparse_detail {

// First position in [begin, end) whose row is not below r.
template <class Index>
inline Index firstRowAtLeast(const Index* ir, Index begin, Index end, Index r) {
    return Index(std::lower_bound(ir + begin, ir + end, r) - ir);
}

// Rows [r0, r1) of the lower-triangle product, by the steps of trilColumn:
// a column the part owns runs its accumulation over every entry, with the
// scatter limited to the part's rows; any other column only scatters.
template <class Index>
void trilRows(int n, const double* pr, const Index* ir, const Index* jc, const double* x,
              double* y, Index r0, Index r1) {
    for (Index i = r0; i < r1; ++i) y[i] = 0;
    for (int j = 0; j < n; ++j) {
        const Index begin = jc[j], end = jc[j + 1];
        if (begin == end) continue;
        const bool owned = Index(j) >= r0 && Index(j) < r1;
        const double xj = x[j];
        if (owned) {
            double acc = y[j];
            Index k = begin;
            if (ir[k] == Index(j)) {
                acc = acc + xj * pr[k];
                ++k;
            }
            const Index lo = std::max(k, firstRowAtLeast(ir, k, end, r0));
            const Index hi = std::max(lo, firstRowAtLeast(ir, lo, end, r1));
            for (; k < lo; ++k) acc = acc + x[ir[k]] * pr[k];
            for (; k < hi; ++k) {
                const Index r = ir[k];
                const double v = pr[k];
                y[r] = xj * v + y[r];
                acc = acc + x[r] * v;
            }
            for (; k < end; ++k) acc = acc + x[ir[k]] * pr[k];
            y[j] = acc;
        } else {
            if (ir[begin] >= r1 || ir[end - 1] < r0) continue;
            const Index hi = firstRowAtLeast(ir, begin, end, r1);
            for (Index k = firstRowAtLeast(ir, begin, hi, r0); k < hi; ++k) {
                const Index r = ir[k];
                y[r] = xj * pr[k] + y[r];
            }
        }
    }
}

}  // namespace sparse_detail

// CSRsymm_VecMult_CAB_double_tril with the rows split over threads; the same
// y bit for bit. Below `grain` stored entries per part it runs the one-pass
// loop on the calling thread.
template <class Index>
void CSRsymm_VecMult_CAB_double_tril_parallel(int n, const double* pr, const Index* ir,
                                              const Index* jc, const double* x, double* y,
                                              std::size_t grain = 1 << 16) {
    if (n == 0) return;
    const int parts = parallel::partsFor(std::size_t(jc[n]), grain);
    if (parts <= 1) {
        CSRsymm_VecMult_CAB_double_tril(n, pr, ir, jc, x, y);
        return;
    }
    parallel::runParts(parts, [&](int t) {
        sparse_detail::trilRows(n, pr, ir, jc, x, y, Index(parallel::evenBoundary(n, parts, t)),
                                Index(parallel::evenBoundary(n, parts, t + 1)));
    });
}

#endif
