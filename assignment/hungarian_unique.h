// The shortcut of assignmentoptimal: a shortest-augmenting-path solver that
// returns an assignment only when it is provably the one the Hungarian search
// would return. Host-free; internal to the assignment core.
#ifndef HUNGARIAN_UNIQUE_H
#define HUNGARIAN_UNIQUE_H

#include "interrupt.h"

#include <cstddef>

enum class UniqueOutcome {
    found,          // assignment written: the unique optimum, by a margin
    undecided,      // the Hungarian search must decide (ties, close call, Inf entries)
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

#endif
