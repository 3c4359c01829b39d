#include "bistochastic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bistochastic {

void addRowSums(const double* X, std::size_t m, std::size_t n, std::size_t rowBegin,
                std::size_t rowEnd, double* rowSums) {
    for (std::size_t j = 0; j < n; ++j) {
        const double* x = X + j * m;
        for (std::size_t i = rowBegin; i < rowEnd; ++i) rowSums[i] += x[i];
    }
}

void invertNonzero(double* v, std::size_t begin, std::size_t end) {
    // A zero sum stays a zero factor, so an all-zero row or column remains zero instead of turning
    // into NaN through 0 * Inf.
    for (std::size_t k = begin; k < end; ++k)
        if (v[k] != 0) v[k] = 1.0 / v[k];
}

namespace {

// Each column's sum is one chain of additions in row order; Width columns
// side by side keep that many independent chains in flight.
template <std::size_t Width>
void scaledColumnSumsBlock(const double* X, std::size_t m, const double* rowScale,
                           double* colSums) {
    double s[Width];
    for (std::size_t c = 0; c < Width; ++c) s[c] = 0.0;
    for (std::size_t i = 0; i < m; ++i) {
        const double r = rowScale[i];
        for (std::size_t c = 0; c < Width; ++c) s[c] += X[i + c * m] * r;
    }
    for (std::size_t c = 0; c < Width; ++c) colSums[c] = s[c];
}

}  // namespace

void scaledColumnSums(const double* X, std::size_t m, const double* rowScale,
                      std::size_t colBegin, std::size_t colEnd, double* colSums) {
    constexpr std::size_t width = 8;
    std::size_t j = colBegin;
    // With columns 0 to 18, blocks start at 0 and 8, and columns 16 to 18 go singly; both widths
    // add in the same order, so the grouping does not alter a sum.
    for (; j + width <= colEnd; j += width)
        scaledColumnSumsBlock<width>(X + j * m, m, rowScale, colSums + j);
    for (; j < colEnd; ++j) scaledColumnSumsBlock<1>(X + j * m, m, rowScale, colSums + j);
}

void scaleColumns(double* X, std::size_t m, const double* rowScale, const double* colScale,
                  std::size_t colBegin, std::size_t colEnd, double& sumSquares,
                  double* nextRowSums) {
    double sum = sumSquares;
    for (std::size_t j = colBegin; j < colEnd; ++j) {
        double* x = X + j * m;
        const double c = colScale[j];
        for (std::size_t i = 0; i < m; ++i) {
            const double old = x[i];
            // The product with rowScale comes first, as in scaledColumnSums, so the column factor
            // applies to exactly the values that were summed.
            const double v = c * (old * rowScale[i]);
            const double d = v - old;
            sum += d * d;
            x[i] = v;
            nextRowSums[i] += v;
        }
    }
    sumSquares = sum;
}

}  // namespace bistochastic

bool normalizeBistochastic(double* X, int m, int n, double tol, int maxIter, double* rowScale,
                           double* rowSums, double* colScale, std::vector<double>& history,
                           const Interrupt& interrupt) {
    using namespace bistochastic;
    const std::size_t M = std::size_t(m), N = std::size_t(n);
    history.clear();
    if (maxIter <= 0) return true;
    // The column passes run in blocks of columns with a poll between them;
    // each column's values are computed alike in any block, and the change
    // norm carries over from block to block in storage order.
    const std::size_t block = std::max<std::size_t>(1, kPollEntries / std::max<std::size_t>(M, 1));
    WorkPoll poll(interrupt, kPollEntries);
    for (std::size_t i = 0; i < M; ++i) rowSums[i] = 0.0;
    addRowSums(X, M, N, 0, M, rowSums);
    for (int t = 0; t < maxIter; ++t) {
        // This iteration scales by the sums just gathered; the scaling pass
        // gathers the next ones.
        std::swap(rowScale, rowSums);
        invertNonzero(rowScale, 0, M);
        for (std::size_t j = 0; j < N; j += block) {
            if (poll.requested(M * std::min(block, N - j))) return false;
            scaledColumnSums(X, M, rowScale, j, std::min(N, j + block), colScale);
        }
        invertNonzero(colScale, 0, N);
        for (std::size_t i = 0; i < M; ++i) rowSums[i] = 0.0;
        double sumSquares = 0.0;
        for (std::size_t j = 0; j < N; j += block) {
            if (poll.requested(M * std::min(block, N - j))) return false;
            scaleColumns(X, M, rowScale, colScale, j, std::min(N, j + block), sumSquares, rowSums);
        }
        const double change = std::sqrt(sumSquares);
        history.push_back(change);
        if (tol > change) break;
    }
    return true;
}
