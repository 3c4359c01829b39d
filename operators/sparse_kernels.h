// Sparse kernels over compressed arrays in the host layout: values pr, row
// indices ir and column starts jc (column j holds positions jc[j]..jc[j+1]-1).
// Host-free: no allocation, no checks; callers pass consistent arrays.
// Index is the host's index type (mwIndex), a template parameter so that unit
// tests can use narrower types too.
//
// Why the CSR and CSRsymm routines take the host's compressed-column arrays:
// the compressed columns of a matrix are the compressed rows of its transpose,
// so a CSR routine handed A's arrays works with A'. For a symmetric S stored
// as its lower triangle L, the columns of L are the rows of the upper
// triangle L', and S = L + L' - diag(L) reads the same either way: the CSRsymm
// routines walk the host's columns and mirror every off-diagonal entry.
#ifndef SPARSE_KERNELS_H
#define SPARSE_KERNELS_H

namespace sparse_detail {

// One column of the lower-triangle product, exactly in storage order.
template <class Index>
inline void trilColumn(int j, const double* pr, const Index* ir, Index begin, Index end,
                       const double* x, double* y) {
    double acc = y[j];
    const double xj = x[j];
    Index k = begin;
    if (k < end && ir[k] == Index(j)) {
        acc = acc + xj * pr[k];
        ++k;
    }
    for (; k < end; ++k) {
        const Index r = ir[k];
        const double v = pr[k];
        y[r] = xj * v + y[r];
        acc = acc + x[r] * v;
    }
    y[j] = acc;
}

}  // namespace sparse_detail

// y = S*x for the symmetric S of order n stored as its lower triangle L,
// diagonal included: y = (L + L' - diag(L))*x. x and y hold n values; y is
// overwritten. Only the first entry of a column is tested for the diagonal.
template <class Index>
void CSRsymm_VecMult_CAB_double_tril(int n, const double* pr, const Index* ir,
                                     const Index* jc, const double* x, double* y) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) y[i] = 0;
    for (int j = 0; j < n; ++j)
        sparse_detail::trilColumn(j, pr, ir, jc[j], jc[j + 1], x, y);
}

#endif
