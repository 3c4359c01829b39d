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

#include "interrupt.h"

#include <cstddef>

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
// The interrupt is asked about every kPollEntries entries; false when it
// stopped the product (y then partly summed).
template <class Index>
bool CSRsymm_VecMult_CAB_double_tril(int n, const double* pr, const Index* ir,
                                     const Index* jc, const double* x, double* y,
                                     const Interrupt& interrupt = Interrupt::never()) {
    if (n == 0) return true;
    for (int i = 0; i < n; ++i) y[i] = 0;
    for (int begin = 0, end; begin < n; begin = end) {
        if (interrupt.requested()) return false;
        end = pollBlockEnd(jc, begin, n);
        for (int j = begin; j < end; ++j)
            sparse_detail::trilColumn(j, pr, ir, jc[j], jc[j + 1], x, y);
    }
    return true;
}

// Products with one vector. Entries of column j are (ir[k], pr[k]) for k in
// jc[j]..jc[j+1]-1; a CSR routine reads column i of the arrays as row i, with
// ir holding column indices. Sums start at 0 and add in storage order; a sum
// kept for one component is added to it once, at the end.

// y (m values) = A*x for the m x n matrix A; y is overwritten.
template <class Index>
void CSC_VecMult_CAB_double(int m, int n, const double* pr, const Index* ir, const Index* jc,
                            const double* x, double* y) {
    for (int i = 0; i < m; ++i) y[i] = 0;
    for (int j = 0; j < n; ++j) {
        const double xj = x[j];
        for (Index k = jc[j]; k < jc[j + 1]; ++k) y[ir[k]] = xj * pr[k] + y[ir[k]];
    }
}

// CSC_VecMult_CAB_double with the running sum of one row held in a register:
// the row of the last entry of a column, for as long as the following
// columns add to it (the sums of a row of a grid's constraints, whose
// columns each end in it). Each row still receives its terms one by one in
// column order, so y is the same; a chain through a register costs an
// addition, one through memory a store and a load as well.
template <class Index>
void CSC_VecMult_CAB_double_held(int m, int n, const double* pr, const Index* ir,
                                 const Index* jc, const double* x, double* y) {
    for (int i = 0; i < m; ++i) y[i] = 0;
    bool holding = false;
    Index row = 0;   // the row held, when holding
    double sum = 0;  // its running sum; y[row] is stale meanwhile
    for (int j = 0; j < n; ++j) {
        const double xj = x[j];
        const Index end = jc[j + 1];
        for (Index k = jc[j]; k < end; ++k) {
            const Index r = ir[k];
            const double term = xj * pr[k];
            if (holding && r == row) {
                sum = term + sum;
            } else if (k + 1 < end) {
                y[r] = term + y[r];
            } else {
                if (holding) y[row] = sum;
                holding = true;
                row = r;
                sum = term + y[r];
            }
        }
    }
    if (holding) y[row] = sum;
}

// y += a*A*x for the matrix A of n columns; each product is (a*x[j])*value.
template <class Index>
void CSC_VecMult_CaABC_double(int /*m*/, int n, double a, const double* pr, const Index* ir,
                              const Index* jc, const double* x, double* y) {
    for (int j = 0; j < n; ++j) {
        const double axj = a * x[j];
        for (Index k = jc[j]; k < jc[j + 1]; ++k) y[ir[k]] = axj * pr[k] + y[ir[k]];
    }
}

// y (n values) = A*x for A read as n rows; n = 0 leaves y untouched.
template <class Index>
void CSR_VecMult_CAB_double(int /*m*/, int n, const double* pr, const Index* ir, const Index* jc,
                            const double* x, double* y) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) y[i] = 0;
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (Index k = jc[i]; k < jc[i + 1]; ++k) s = s + x[ir[k]] * pr[k];
        y[i] = s + y[i];
    }
}

// y += a*A*x for A read as n rows; each product is (a*x[c])*value, so a = -1
// subtracts every product exactly.
template <class Index>
void CSR_VecMult_CaABC_double(int /*m*/, int n, double a, const double* pr, const Index* ir,
                              const Index* jc, const double* x, double* y) {
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (Index k = jc[i]; k < jc[i + 1]; ++k) s = s + (a * x[ir[k]]) * pr[k];
        y[i] = s + y[i];
    }
}

// y = S*x for the symmetric S of order n: each diagonal entry of column j is
// added to the accumulator of y[j], every other entry is mirrored. Testing
// only the first entry of a column for the diagonal gives the same y for
// every input (a diagonal entry that is not first also reaches the
// accumulator, and its write to y[j] is overwritten), so this routine is the
// lower-triangle product, which saves a test per entry. n = 0 leaves y
// untouched.
template <class Index>
bool CSRsymm_VecMult_CAB_double(int /*m*/, int n, const double* pr, const Index* ir,
                                const Index* jc, const double* x, double* y,
                                const Interrupt& interrupt = Interrupt::never()) {
    return CSRsymm_VecMult_CAB_double_tril(n, pr, ir, jc, x, y, interrupt);
}

// Complex products: values pr + i*pi, vectors xr + i*xi and yr + i*yi.

// y (m) = A*x for the complex m x n matrix A.
template <class Index>
void CSC_CmplxVecMult_CAB_double(int m, int n, const double* pr, const double* pi,
                                 const Index* ir, const Index* jc, const double* xr,
                                 const double* xi, double* yr, double* yi) {
    for (int i = 0; i < m; ++i) yr[i] = 0;
    for (int i = 0; i < m; ++i) yi[i] = 0;
    for (int j = 0; j < n; ++j)
        for (Index k = jc[j]; k < jc[j + 1]; ++k) {
            const Index r = ir[k];
            yr[r] = (xr[j] * pr[k] - xi[j] * pi[k]) + yr[r];
            yi[r] = (xr[j] * pi[k] + xi[j] * pr[k]) + yi[r];
        }
}

// y (n) = A*x for the complex A read as n rows; n = 0 leaves y untouched.
template <class Index>
void CSR_CmplxVecMult_CAB_double(int /*m*/, int n, const double* pr, const double* pi,
                                 const Index* ir, const Index* jc, const double* xr,
                                 const double* xi, double* yr, double* yi) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) yr[i] = 0;
    for (int i = 0; i < n; ++i) yi[i] = 0;
    for (int i = 0; i < n; ++i) {
        double sr = 0, si = 0;
        for (Index k = jc[i]; k < jc[i + 1]; ++k) {
            const Index c = ir[k];
            sr = sr + (xr[c] * pr[k] - xi[c] * pi[k]);
            si = si + (xr[c] * pi[k] + pr[k] * xi[c]);
        }
        yr[i] = sr + yr[i];
        yi[i] = si + yi[i];
    }
}

// y = S*x for the complex symmetric S (mirrored without conjugation) whose
// lower triangle is stored in n columns; entries above the diagonal are
// skipped. y has m components, all zero-filled.
template <class Index>
void CSRsymm_CmplxVecMult_CAB_double(int n, int m, const double* pr, const double* pi,
                                     const Index* ir, const Index* jc, const double* xr,
                                     const double* xi, double* yr, double* yi) {
    for (int i = 0; i < m; ++i) yr[i] = 0;
    for (int i = 0; i < m; ++i) yi[i] = 0;
    if (n == 0) return;
    for (int j = 0; j < n; ++j)
        for (Index k = jc[j]; k < jc[j + 1]; ++k) {
            const Index r = ir[k];
            const double vr = pr[k], vi = pi[k];
            if (r == Index(j)) {
                yr[j] = yr[j] + (vr * xr[j] - vi * xi[j]);
                yi[j] = yi[j] + (vr * xi[j] + vi * xr[j]);
            } else if (r > Index(j)) {
                yr[r] = yr[r] + (vr * xr[j] - vi * xi[j]);
                yi[r] = yi[r] + (vr * xi[j] + vi * xr[j]);
                yr[j] = yr[j] + (vr * xr[r] - vi * xi[r]);
                yi[j] = yi[j] + (vr * xi[r] + vi * xr[r]);
            }
        }
}

// Triangular solves of order n: x receives the solution, b is only read. The
// triangle must store every diagonal entry where the routine reads it (a zero
// one gives infinite or NaN components).

// L*x = b, L lower triangular in columns, diagonal first in each column.
template <class Index>
void CSC_VecTriangSlvLD_CAB_double(int n, const double* pr, const Index* ir, const Index* jc,
                                   const double* b, double* x) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) x[i] = b[i];
    for (int i = 0; i < n; ++i) {
        Index k = jc[i];
        x[i] = x[i] / pr[k];
        for (++k; k < jc[i + 1]; ++k) x[ir[k]] = x[ir[k]] - x[i] * pr[k];
    }
}

// U*x = b, U upper triangular in columns, diagonal last in each column.
template <class Index>
void CSC_VecTriangSlvUD_CAB_double(int n, const double* pr, const Index* ir, const Index* jc,
                                   const double* b, double* x) {
    for (int i = 0; i < n; ++i) x[i] = b[i];
    for (int i = n - 1; i >= 0; --i) {
        const Index last = jc[i + 1] - 1;
        x[i] = x[i] / pr[last];
        for (Index k = jc[i]; k < last; ++k) x[ir[k]] = x[ir[k]] - x[i] * pr[k];
    }
}

// L*x = b, L lower triangular read as rows; the diagonal is found by its
// index (a row without one divides by 0). Only components already solved are
// read, so x needs no initial value.
template <class Index>
void CSR_VecTriangSlvLD_CAB_double(int n, const double* pr, const Index* ir, const Index* jc,
                                   const double* b, double* x) {
    if (n == 0) return;
    for (int i = 0; i < n; ++i) {
        double s = 0, d = 0;
        for (Index k = jc[i]; k < jc[i + 1]; ++k) {
            if (ir[k] == Index(i))
                d = pr[k];
            else
                s = s + x[ir[k]] * pr[k];
        }
        x[i] = (b[i] - s) / d;
    }
}

// U*x = b, U upper triangular read as rows, diagonal first in each row.
template <class Index>
void CSR_VecTriangSlvUD_CAB_double(int n, const double* pr, const Index* ir, const Index* jc,
                                   const double* b, double* x) {
    if (n == 0) return;
    for (int i = n - 1; i >= 0; --i) {
        const Index first = jc[i];
        double s = 0;
        for (Index k = first + 1; k < jc[i + 1]; ++k) s = s + x[ir[k]] * pr[k];
        x[i] = (b[i] - s) / pr[first];
    }
}

// Products with a dense column-major block of n vectors.

// Y (m x n) = A*X for the m x k matrix A and X of k x n (column c of X starts
// at element c*k, c*m when A is square); the two int parameters are not read.
// n = 0 leaves Y untouched.
template <class Index>
void CSC_MatMult_CAB_double(int m, int n, int k, const double* pr, const Index* ir,
                            const Index* jc, const double* X, int /*unused*/, double* Y,
                            int /*unused*/) {
    if (n == 0) return;
    for (std::size_t i = 0; i < std::size_t(m) * std::size_t(n); ++i) Y[i] = 0;
    for (int c = 0; c < n; ++c) {
        const double* xc = X + std::size_t(c) * std::size_t(k);
        double* yc = Y + std::size_t(c) * std::size_t(m);
        for (int j = 0; j < k; ++j)
            for (Index p = jc[j]; p < jc[j + 1]; ++p) yc[ir[p]] = xc[j] * pr[p] + yc[ir[p]];
    }
}

// Y (m x n) = S*X for the symmetric S whose k columns are walked, X and Y of
// column stride m; the entries are walked again for every column of X. The
// additions land directly in Y. n = 0 leaves Y untouched.
template <class Index>
void CSRsymm_MatMult_CAB_double(int m, int n, int k, const double* pr, const Index* ir,
                                const Index* jc, const double* X, double* Y) {
    if (n == 0) return;
    for (std::size_t i = 0; i < std::size_t(m) * std::size_t(n); ++i) Y[i] = 0;
    for (int c = 0; c < n; ++c) {
        const double* xc = X + std::size_t(c) * std::size_t(m);
        double* yc = Y + std::size_t(c) * std::size_t(m);
        for (int j = 0; j < k; ++j)
            for (Index p = jc[j]; p < jc[j + 1]; ++p) {
                const Index r = ir[p];
                if (r == Index(j)) {
                    yc[j] = yc[j] + xc[j] * pr[p];
                } else {
                    yc[r] = yc[r] + xc[j] * pr[p];
                    yc[j] = yc[j] + xc[r] * pr[p];
                }
            }
    }
}

// As CSRsymm_MatMult_CAB_double with the loops the other way: the entries are
// walked once, each applied to every column. Y is zero-filled even for k = 0.
template <class Index>
void CSRsymm_MatMult_CAB_double_bis(int m, int n, int k, const double* pr, const Index* ir,
                                    const Index* jc, const double* X, double* Y) {
    for (std::size_t i = 0; i < std::size_t(m) * std::size_t(n); ++i) Y[i] = 0;
    if (k == 0) return;
    for (int j = 0; j < k; ++j)
        for (Index p = jc[j]; p < jc[j + 1]; ++p) {
            const Index r = ir[p];
            const double v = pr[p];
            for (int c = 0; c < n; ++c) {
                const double* xc = X + std::size_t(c) * std::size_t(m);
                double* yc = Y + std::size_t(c) * std::size_t(m);
                if (r == Index(j)) {
                    yc[j] = yc[j] + v * xc[j];
                } else {
                    yc[r] = yc[r] + v * xc[j];
                    yc[j] = yc[j] + v * xc[r];
                }
            }
        }
}

#endif
