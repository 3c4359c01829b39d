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
// the search, with assignment all 0 and cost 0. The assignment is the one the
// Hungarian steps give, rounding included, on every input (costs so large
// that the steps would overflow are scaled by a power of two first).
// It is found the quickest way that provably gives it:
// - when the optimum is unique by more than the steps' rounding could move
//   (and C has no infinite entry), by shortest augmenting paths, from
//   O(n_rows + n_cols) scratch (per line of the smaller dimension its 16
//   cheapest targets, 8 when the other dimension is at least twice as large,
//   four times as many on the one retry; and per-line arrays);
// - when the search computes every value exactly (integer costs, and any
//   whose entries, the stand-in of forbidden pairs included, are whole
//   multiples of 2^(e - 50) for the largest entry's leading binary digit
//   2^e), by the Hungarian search over offsets, O(n^3): 20 bytes per cost
//   entry (the working copy of the costs, 8; the pool of each row's tied
//   free columns, 4; the zero lists, 8; 32 bytes from 2^32 entries on, where
//   the lists need 64-bit indices) plus O(n_rows + n_cols);
// - costs without infinite entries that the shortcut does not try (square-
//   ish ones of fewer than 2^16 entries) or cannot solve (ties at the minima,
//   each line's cheapest entries too few), by that search too, when the same
//   certificate as the first way proves its optimum unique;
// - otherwise by the steps on the working matrix itself, in their order of
//   operations: 16 bytes per cost entry (the working copy and the zero
//   lists; 24 from 2^32 entries on) plus O(n_rows + n_cols). Real costs
//   whose optima tie to the last bits (a(i) + b(j) plus noise) or that have
//   forbidden pairs take this way; each shift rewrites the uncovered
//   columns, so it is slower than the search on large inputs.
// Scratch is allocated before each search starts. The interrupt is asked at
// every step of the searches and every few milliseconds of the shortcut and
// the certificate.
AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   std::size_t nRows, std::size_t nCols,
                                   const Interrupt& interrupt = Interrupt::never());

// Which way assignmentoptimal found its result (for tests and benchmarks).
enum class AssignmentPath {
    none,             // stopped before a search: empty C or a bad entry
    uniqueOptimum,    // shortest augmenting paths, the optimum proved unique by a margin
    search,           // the Hungarian search, every value exact
    certifiedSearch,  // the Hungarian search, its optimum proved unique by a margin
    steps,            // the steps on the working matrix itself
};

AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   std::size_t nRows, std::size_t nCols, AssignmentPath* path,
                                   const Interrupt& interrupt = Interrupt::never());

// The searches alone, as assignmentoptimal without its shortcut (the
// certified search is tried at every size).
AssignmentStatus hungarianSearch(double* assignment, double* cost, const double* C,
                                 std::size_t nRows, std::size_t nCols,
                                 const Interrupt& interrupt = Interrupt::never());

// The steps on the working matrix alone, on every input (for tests and
// benchmarks).
AssignmentStatus hungarianSteps(double* assignment, double* cost, const double* C,
                                std::size_t nRows, std::size_t nCols,
                                const Interrupt& interrupt = Interrupt::never());

#endif
