// Hungarian method on a rectangular cost matrix with forbidden pairs, in the
// starred-zero / primed-zero formulation. Host-free: plain arrays in and out.
#ifndef HUNGARIAN_H
#define HUNGARIAN_H

#include "interrupt.h"

#include <cstddef>

enum class AssignmentStatus {
    ok,
    negativeEntry,  // a finite entry below 0
    nanEntry,       // a NaN entry: the search is not defined for it
    interrupted,    // the interrupt came (assignment and cost unspecified)
};

// C is n_rows x n_cols, column-major; +Inf and -Inf forbid a pair. Writes for
// each row its 1-based column, or 0 when the row stays unassigned, into
// assignment (n_rows values) and the total of C over the assigned pairs into
// cost. The first negative or NaN entry in storage order stops the call before
// the search, with assignment all 0 and cost 0.
// When the optimum is unique by more than the search's rounding could move
// (and C has no infinite entry), shortest augmenting paths find it without
// the search: the same result, from O(n_rows + n_cols) scratch (per line of
// the smaller dimension its 16 cheapest targets, 8 when the other dimension
// is at least twice as large, four times as many on the one retry; and
// per-line arrays). Otherwise
// the search takes 20 bytes per cost entry (the working copy of the costs, 8;
// the pool of each row's tied free columns, 4; the zero lists, 8; 32 bytes
// from 2^32 entries on, where the lists need 64-bit indices) plus
// O(n_rows + n_cols), allocated once before it starts.
// The interrupt is asked at every step of the search and every few
// milliseconds of the shortcut.
AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   std::size_t nRows, std::size_t nCols,
                                   const Interrupt& interrupt = Interrupt::never());

// Which way assignmentoptimal found its result (for tests and benchmarks).
enum class AssignmentPath {
    none,           // stopped before a search: empty C or a bad entry
    uniqueOptimum,  // shortest augmenting paths, the optimum proved unique by a margin
    search,         // the Hungarian search
};

AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   std::size_t nRows, std::size_t nCols, AssignmentPath* path,
                                   const Interrupt& interrupt = Interrupt::never());

// The Hungarian search alone, as assignmentoptimal without its shortcut.
AssignmentStatus hungarianSearch(double* assignment, double* cost, const double* C,
                                 std::size_t nRows, std::size_t nCols,
                                 const Interrupt& interrupt = Interrupt::never());

#endif
