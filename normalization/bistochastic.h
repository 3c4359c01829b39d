// Sinkhorn scaling of a dense column-major matrix: alternate row and column
// scaling, with the Frobenius norm of each iteration's change. Host-free.
//
// Every iteration is two passes over the matrix, with results identical to
// the six-pass form (copy, row sums, row scaling, column sums, column
// scaling, change norm):
//   1. column sums of the row-scaled matrix, without writing it;
//   2. column scaling of the row-scaled values, recomputed, together with the
//      change (new value minus the value before the iteration, so no copy of
//      the matrix is kept) and the next iteration's row sums.
// The row sums before the first iteration take one pass of their own.
// The passes are functions over ranges: row sums over independent row ranges,
// column sums over independent column ranges; the scaling pass keeps the
// change norm in storage order, so its column ranges run in order.
#ifndef BISTOCHASTIC_H
#define BISTOCHASTIC_H

#include "interrupt.h"

#include <cstddef>
#include <vector>

namespace bistochastic {

// rowSums[i] += X(i, j) over the columns j in order, for rows [rowBegin, rowEnd).
void addRowSums(const double* X, std::size_t m, std::size_t n, std::size_t rowBegin,
                std::size_t rowEnd, double* rowSums);

// v[k] = 1.0 / v[k] for k in [begin, end), except that an exact 0 stays 0.
void invertNonzero(double* v, std::size_t begin, std::size_t end);

// colSums[j] = the sum over i in order, from +0.0, of X(i, j) * rowScale[i],
// for columns [colBegin, colEnd). X is only read.
void scaledColumnSums(const double* X, std::size_t m, const double* rowScale,
                      std::size_t colBegin, std::size_t colEnd, double* colSums);

// X(i, j) = colScale[j] * (X(i, j) * rowScale[i]) for columns [colBegin,
// colEnd); in storage order sumSquares += (new - old)^2, and every new value
// is added to nextRowSums[i].
void scaleColumns(double* X, std::size_t m, const double* rowScale, const double* colScale,
                  std::size_t colBegin, std::size_t colEnd, double& sumSquares,
                  double* nextRowSums);

}  // namespace bistochastic

// At most maxIter iterations on the m x n matrix X, in place, stopping after
// the first one whose change is below tol; history receives each change.
// rowScale and rowSums hold m values, colScale n (scratch, any contents).
// The interrupt is asked about every kPollEntries entries the passes read
// (per block of columns, or per few iterations of a small matrix); false when
// it stopped the scaling (X and history are then partly updated).
bool normalizeBistochastic(double* X, int m, int n, double tol, int maxIter, double* rowScale,
                           double* rowSums, double* colScale, std::vector<double>& history,
                           const Interrupt& interrupt = Interrupt::never());

#endif
