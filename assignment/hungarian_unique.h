// The shortcut of assignmentoptimal: a shortest-augmenting-path solver that
// returns an assignment only when it is provably the one the Hungarian steps
// would return, and the certificate it rests on. Host-free; internal to the
// assignment core.
#ifndef HUNGARIAN_UNIQUE_H
#define HUNGARIAN_UNIQUE_H

#include "interrupt.h"

#include <cstddef>

enum class UniqueOutcome {
    found,          // assignment written: the unique optimum, by a margin
    undecided,      // an alternative within the margin: a search must decide
    unsolved,       // nothing to certify (ties at the minima, Inf entries, costs out of
                    // range, too few candidates): a search must decide
    negativeEntry,  // the first bad entry in storage order is a negative one
    nanEntry,       // ... or a NaN
    interrupted,    // the interrupt came; assignment untouched
};

// C is n_rows x n_cols (column-major, n_rows * n_cols > 0). On found, writes
// each row's 1-based column, or 0, into assignment (n_rows values, all 0 on
// entry); otherwise leaves it untouched. The interrupt is asked every few
// milliseconds (a block of columns of C, a source's augmentation).
UniqueOutcome uniqueOptimum(double* assignment, const double* C, std::size_t nRows,
                            std::size_t nCols, const Interrupt& interrupt = Interrupt::never());

// The same certificate for an assignment found otherwise: whether assignment
// (each row's 1-based column or 0), which must assign every line of C's
// smaller dimension, is provably the result of the Hungarian steps. u holds
// the duals of those lines, v those of the others, with C - u - v >= 0 (up
// to rounding) and 0 on the assignment, v <= 0 and v = 0 on the lines it
// leaves free; C is finite and non-negative, its entries from minCost to
// maxCost (or bounds of them). Every entry of C is read, the interrupt asked
// every few milliseconds. found: proved; undecided or unsolved: not proved.
UniqueOutcome provedUnique(const double* assignment, const double* C, std::size_t nRows,
                           std::size_t nCols, const double* u, const double* v, double maxCost,
                           double minCost, const Interrupt& interrupt = Interrupt::never());

#endif
