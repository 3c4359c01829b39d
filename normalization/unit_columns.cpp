#include "unit_columns.h"

#include "parallel.h"

#include <algorithm>
#include <cmath>

namespace {

// Two passes over Width columns at a time: the sums of squares side by side
// (each column one chain of additions in row order, Width chains in flight),
// then the scaling while the columns are still in cache.
template <std::size_t Width>
void unitColumnsBlock(const double* A, double* B, std::size_t m) {
    double s[Width];
    for (std::size_t c = 0; c < Width; ++c) s[c] = 0.0;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t c = 0; c < Width; ++c) s[c] += A[i + c * m] * A[i + c * m];
    for (std::size_t c = 0; c < Width; ++c) {
        const double scale = 1.0 / std::sqrt(s[c]);
        const double* a = A + c * m;
        double* b = B + c * m;
        for (std::size_t i = 0; i < m; ++i) b[i] = scale * a[i];
    }
}

}  // namespace

void unitColumns(const double* A, double* B, std::size_t m, std::size_t colBegin,
                 std::size_t colEnd) {
    constexpr std::size_t width = 8;
    std::size_t j = colBegin;
    for (; j + width <= colEnd; j += width) unitColumnsBlock<width>(A + j * m, B + j * m, m);
    for (; j < colEnd; ++j) unitColumnsBlock<1>(A + j * m, B + j * m, m);
}

bool unitColumnsParallel(const double* A, double* B, std::size_t m, std::size_t N,
                         std::size_t grain, const Interrupt& interrupt) {
    const std::size_t rows = std::max<std::size_t>(m, 1);
    parallel::forRanges(N, std::max<std::size_t>(1, grain / rows),
                        [&](std::size_t b, std::size_t e) { unitColumns(A, B, m, b, e); },
                        interrupt, kPollEntries / rows);
    return !interrupt.requested();
}
