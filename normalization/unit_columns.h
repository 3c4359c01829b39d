// Columns scaled to unit Euclidean norm. Host-free.
#ifndef UNIT_COLUMNS_H
#define UNIT_COLUMNS_H

#include "interrupt.h"

#include <cstddef>

// For the columns j in [colBegin, colEnd) of the m-row column-major A:
// B(:, j) = c * A(:, j) with c = 1.0 / sqrt(s), s the sum of the column's
// squares from +0.0 in row order. B may be A (in place); columns are
// independent, so ranges may be split anywhere.
void unitColumns(const double* A, double* B, std::size_t m, std::size_t colBegin,
                 std::size_t colEnd);

// Elements a thread gets at least; smaller inputs stay on the calling thread.
constexpr std::size_t kUnitColumnsGrain = std::size_t(1) << 20;

// unitColumns over all N columns, in column ranges on threads of their own
// (parallel.h) of at least `grain` elements each: the same result. The
// interrupt is asked about every kPollEntries elements of each range; false
// when it stopped the scaling.
bool unitColumnsParallel(const double* A, double* B, std::size_t m, std::size_t N,
                         std::size_t grain = kUnitColumnsGrain,
                         const Interrupt& interrupt = Interrupt::never());

#endif
