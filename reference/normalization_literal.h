// Literal reference: the normalization kernels' steps written out one by one
// (bistochastic scaling, lower-triangle row sums, unit columns), with every
// pass and every scratch copy the steps name. The optimized cores must match
// them bit for bit. Never shipped.
#ifndef NORMALIZATION_LITERAL_H
#define NORMALIZATION_LITERAL_H

#include <cmath>
#include <cstddef>
#include <vector>

namespace literal {

// Alternate row and column scaling of the m x n column-major X, in place;
// history receives the Frobenius norm of each iteration's change.
inline void normalize_bistochastic(std::vector<double>& X, int m, int n, double tol,
                                   int max_iter, std::vector<double>& history) {
    const std::size_t M = std::size_t(m), N = std::size_t(n);
    std::vector<double> X_prev(M * N, 0.0), row_scale(M, 0.0), col_scale(N, 0.0);
    history.clear();
    for (int t = 0; t < max_iter; ++t) {
        for (std::size_t k = 0; k < M * N; ++k) X_prev[k] = X[k];
        for (std::size_t i = 0; i < M; ++i) row_scale[i] = 0;
        for (std::size_t j = 0; j < N; ++j)
            for (std::size_t i = 0; i < M; ++i) row_scale[i] += X[i + j * M];
        for (std::size_t i = 0; i < M; ++i)
            if (row_scale[i] != 0) row_scale[i] = 1.0 / row_scale[i];
        for (std::size_t j = 0; j < N; ++j)
            for (std::size_t i = 0; i < M; ++i) X[i + j * M] = X[i + j * M] * row_scale[i];
        for (std::size_t j = 0; j < N; ++j) {
            double s = 0.0;
            for (std::size_t i = 0; i < M; ++i) s += X[i + j * M];
            col_scale[j] = s;
        }
        for (std::size_t j = 0; j < N; ++j)
            if (col_scale[j] != 0) col_scale[j] = 1.0 / col_scale[j];
        for (std::size_t j = 0; j < N; ++j)
            for (std::size_t i = 0; i < M; ++i) X[i + j * M] = col_scale[j] * X[i + j * M];
        double sum = 0.0;
        for (std::size_t k = 0; k < M * N; ++k) {
            const double d = X[k] - X_prev[k];
            sum += d * d;
        }
        const double change = std::sqrt(sum);
        history.push_back(change);
        if (tol > change) break;
    }
}

// Row sums of L + L' - diag(L), L the lower triangle (diagonal included) of
// the first n columns of a compressed-column matrix; added to out.
template <class Index>
void computeRowSum_tril(double* out, const Index* ir, const Index* jc, const double* pr, int n) {
    for (int j = 0; j < n; ++j) {
        Index k = jc[j];
        while (k < jc[j + 1] && ir[k] < Index(j)) ++k;
        if (k < jc[j + 1] && ir[k] == Index(j)) {
            out[j] += pr[k];
            ++k;
        }
        for (; k < jc[j + 1]; ++k) {
            out[j] += pr[k];
            out[ir[k]] += pr[k];
        }
    }
}

// B(:, j) = c * A(:, j) with c = 1 / sqrt(sum of the column's squares), for
// the N columns of the m x N column-major A.
inline void unitColumns(const double* A, double* B, std::size_t m, std::size_t N) {
    for (std::size_t j = 0; j < N; ++j) {
        double s = 0.0;
        for (std::size_t i = 0; i < m; ++i) s += A[i + j * m] * A[i + j * m];
        const double c = 1.0 / std::sqrt(s);
        for (std::size_t i = 0; i < m; ++i) B[i + j * m] = c * A[i + j * m];
    }
}

}  // namespace literal

#endif
