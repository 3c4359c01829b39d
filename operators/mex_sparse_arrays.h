// Host-side helpers of the operator-product entries: class tests that also
// refuse an unset struct field (a null value), and views on sparse arrays.
#ifndef MEX_SPARSE_ARRAYS_H
#define MEX_SPARSE_ARRAYS_H

#include "mex.h"
#include "operator_products.h"

#include <cstddef>

inline bool isSparseDouble(const mxArray* A) {
    return A != nullptr && mxIsSparse(A) && mxIsDouble(A);
}

inline bool isFullDouble(const mxArray* A) {
    return A != nullptr && !mxIsSparse(A) && mxIsDouble(A);
}

inline SparseArrays<mwIndex> sparseArrays(const mxArray* A) {
    return {mxGetPr(A), mxGetIr(A), mxGetJc(A)};
}

// Whether column i of the sparse A stores its diagonal entry, and stores it
// last (so that no entry lies below the diagonal).
inline bool diagonalStoredLast(const mxArray* A, std::size_t i) {
    const mwIndex* ir = mxGetIr(A);
    const mwIndex* jc = mxGetJc(A);
    return jc[i] < jc[i + 1] && ir[jc[i + 1] - 1] == mwIndex(i);
}

inline double* allocDoubles(std::size_t n) {
    return static_cast<double*>(mxCalloc(n, sizeof(double)));
}

#endif
