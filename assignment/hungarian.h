// Hungarian method on a rectangular cost matrix with forbidden pairs, in the
// starred-zero / primed-zero formulation. Host-free: plain arrays in and out.
#ifndef HUNGARIAN_H
#define HUNGARIAN_H

#include <cstddef>

enum class AssignmentStatus {
    ok,
    negativeEntry,  // a finite entry below 0
    nanEntry,       // a NaN entry: the search is not defined for it
};

// C is n_rows x n_cols, column-major; +Inf and -Inf forbid a pair. Writes for
// each row its 1-based column, or 0 when the row stays unassigned, into
// assignment (n_rows values) and the total of C over the assigned pairs into
// cost. The first negative or NaN entry in storage order stops the call before
// the search, with assignment all 0 and cost 0.
// Scratch: 32 bytes per cost entry (the working copy of the costs, 8; the
// pool of each row's tied free columns, 8; the zero lists, 16) plus
// O(n_rows + n_cols), allocated once before the search.
AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   std::size_t nRows, std::size_t nCols);

#endif
