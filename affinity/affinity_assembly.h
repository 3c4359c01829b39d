// Assembly of the sparse affinity matrix W (n12 x n12, compressed sparse
// columns) of two graphs and their candidate matches. Host-free.
//
// Column k belongs to the candidate (i1, i2) = (I12[k], I12[n12 + k]). The
// traversal of column k visits every graph-2 neighbour j2 of i2 (the rows
// stored in column i2 of G2, in storage order) and within it every graph-1
// neighbour j1 of i1; it selects (j1, j2) when E12(j1, j2) != 0 (NaN counts
// as non-zero) and (j1, j2) lies at or after (i1, i2) in the column-major
// order of the grid. The entry's row is E12(j1, j2) - 1, truncated toward
// zero. Stored values of the graphs are never read.
//
// Every pass is a function over a range [begin, end) of W's columns whose
// output depends on nothing outside that range, so that a split of the
// columns into ranges gives the same W (affinity_parallel.h runs the ranges
// on threads).
#ifndef AFFINITY_ASSEMBLY_H
#define AFFINITY_ASSEMBLY_H

#include "clique_potentials.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

template <class Index>
struct AffinityGraphs {
    const Index* ir1;  // pattern of G1: row indices and column starts
    const Index* jc1;
    const Index* ir2;  // pattern of G2
    const Index* jc2;
    std::size_t m1;    // row count of G1, the column stride of E12
    const double* E12;
    const int* I12;    // n12 x 2, 0-based: graph-1 nodes, then graph-2 nodes
    int n12;
};

// Calls visit(v) with the value v = E12(j1, j2) of every pair selected in
// column k, in traversal order, while visit returns true; returns false when
// visit stopped it. Candidate nodes must be columns of the graphs, and E12
// must hold every (row of G1, row of G2) position.
template <class Index, class Visit>
bool forEachSelected(const AffinityGraphs<Index>& g, int k, Visit&& visit) {
    const std::size_t i1 = std::size_t(g.I12[k]), i2 = std::size_t(g.I12[g.n12 + k]);
    for (Index q2 = g.jc2[i2]; q2 < g.jc2[i2 + 1]; ++q2) {
        const std::size_t j2 = std::size_t(g.ir2[q2]);
        if (j2 < i2) continue;
        const double* numbers = g.E12 + g.m1 * j2;
        for (Index q1 = g.jc1[i1]; q1 < g.jc1[i1 + 1]; ++q1) {
            const std::size_t j1 = std::size_t(g.ir1[q1]);
            const double v = numbers[j1];
            if (v != 0 && (j2 > i2 || j1 >= i1) && !visit(v)) return false;
        }
    }
    return true;
}

// What the counting pass found wrong first, in traversal order: a number
// whose row falls outside 0 .. n12-1 (NaN included), or a row not above the
// previous one of its column (candidates out of the grid's column-major
// order, repeated, or numbered inconsistently; the host requires strictly
// increasing rows).
struct PatternCheck {
    bool rowsInRange = true;
    bool rowsIncrease = true;
};

// What the counting pass stores in place of the count of a column where it
// met a fault: values above every count (a count is at most n12, itself an
// int, and the module's index type is wider).
template <class Index>
constexpr Index rowOutOfRangeCode() {
    return std::numeric_limits<Index>::max();
}
template <class Index>
constexpr Index rowNotIncreasingCode() {
    return std::numeric_limits<Index>::max() - 1;
}

// Counting pass: counts[k] = the number of entries of column k, for k in
// [begin, end). At the first faulty entry it stores the fault's code in place
// of that column's count and stops, leaving the later columns of the range
// unwritten, so that ranges counted apart report their faults where a single
// pass would (firstFault). Every count is at most n12 (rows increase within
// 0 .. n12-1).
template <class Index>
void countColumns(const AffinityGraphs<Index>& g, int begin, int end, Index* counts) {
    for (int k = begin; k < end; ++k) {
        long long previous = -1;
        Index count = 0;
        const bool ok = forEachSelected(g, k, [&](double v) {
            const double r = v - 1.0;
            if (!(r > -1.0 && r < double(g.n12))) {
                count = rowOutOfRangeCode<Index>();
                return false;
            }
            const long long row = static_cast<long long>(r);
            if (row <= previous) {
                count = rowNotIncreasingCode<Index>();
                return false;
            }
            previous = row;
            ++count;
            return true;
        });
        counts[k] = count;
        if (!ok) return;
    }
}

// The fault the counting pass met first in traversal order, from the counts
// of all n12 columns (whatever ranges counted them): the first column holding
// a code. Columns after it may be unwritten.
template <class Index>
PatternCheck firstFault(const Index* counts, int n12) {
    PatternCheck check;
    for (int k = 0; k < n12; ++k) {
        if (counts[k] == rowOutOfRangeCode<Index>()) {
            check.rowsInRange = false;
            break;
        }
        if (counts[k] == rowNotIncreasingCode<Index>()) {
            check.rowsIncrease = false;
            break;
        }
    }
    return check;
}

// Column starts from the counts, in place: on entry starts[k + 1] holds the
// count of column k; on return starts[0] = 0 and starts[k + 1] = starts[k] +
// count. Returns the total, starts[n12].
template <class Index>
Index columnStartsFromCounts(Index* starts, int n12) {
    starts[0] = 0;
    for (int k = 0; k < n12; ++k) starts[k + 1] += starts[k];
    return starts[n12];
}

// Pattern pass over the columns [begin, end) of a pattern already counted and
// checked: the rows of column k's entries, in traversal order, into Wir from
// position Wjc[k] on. The column starts come from the counts, so no entry
// needs its column stored.
template <class Index>
void writePattern(const AffinityGraphs<Index>& g, int begin, int end, const Index* Wjc, Index* Wir) {
    for (int k = begin; k < end; ++k) {
        Index e = Wjc[k];
        forEachSelected(g, k, [&](double v) {
            Wir[e++] = static_cast<Index>(v - 1.0);
            return true;
        });
    }
}

// P[m] = the node product of candidate m (nodeProduct of its two nodes), for
// m in [begin, end). The value pass reads it for both matches of an entry.
inline void candidateProducts(const AffinityFeatures& x, const int* I12, int n12, int begin,
                              int end, double* P) {
    for (int m = begin; m < end; ++m) P[m] = nodeProduct(x, I12[m], I12[n12 + m]);
}

// Value pass over the columns [begin, end): Wpr[e] = the potential of the
// row match Wir[e] against the column match k, with the node products taken
// from P (candidateProducts of every candidate).
template <class Potential, class Index>
void fillValues(const AffinityFeatures& x, const int* I12, int n12, const double* P, int begin,
                int end, const Index* Wjc, const Index* Wir, double* Wpr) {
    for (int k = begin; k < end; ++k) {
        const int i1 = I12[k], i2 = I12[n12 + k];
        const double Pcol = P[k];
        for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) {
            const std::size_t r = std::size_t(Wir[e]);
            Wpr[e] = cliqueFromProducts<Potential>(x, I12[r], I12[std::size_t(n12) + r], i1, i2,
                                                   P[r], Pcol);
        }
    }
}

// The value pass over a range of columns, with the potential bound.
template <class Index>
using ValuePass = void (*)(const AffinityFeatures& x, const int* I12, int n12, const double* P,
                           int begin, int end, const Index* Wjc, const Index* Wir, double* Wpr);

// The value pass of the potential of code cliqueMode (kPotentials), selected
// once for all entries; null for a code no potential has.
template <class Index>
ValuePass<Index> valuePassFor(int cliqueMode) {
    ValuePass<Index> pass = nullptr;
    withPotential(cliqueMode, [&](const auto& row) {
        pass = fillValues<typename std::decay_t<decltype(row)>::potential, Index>;
    });
    return pass;
}

// The tables describing the stored entries of the columns [begin, end), int32
// with nnz rows each, all 1-based. entryNodes (nnz x 4): the graph-1 and
// graph-2 node of the row match, then those of the column match.
// entryPositions (nnz x 2): the entry's row and column in W.
template <class Index>
void writeEntryNodes(const int* I12, int n12, int begin, int end, const Index* Wjc,
                     const Index* Wir, std::size_t nnz, std::int32_t* entryNodes) {
    for (int k = begin; k < end; ++k)
        for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) {
            const std::size_t r = std::size_t(Wir[e]), at = std::size_t(e);
            entryNodes[at] = I12[r] + 1;
            entryNodes[at + nnz] = I12[std::size_t(n12) + r] + 1;
            entryNodes[at + 2 * nnz] = I12[k] + 1;
            entryNodes[at + 3 * nnz] = I12[n12 + k] + 1;
        }
}

template <class Index>
void writeEntryPositions(int begin, int end, const Index* Wjc, const Index* Wir, std::size_t nnz,
                         std::int32_t* entryPositions) {
    for (int k = begin; k < end; ++k)
        for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) {
            entryPositions[std::size_t(e)] = std::int32_t(Wir[e]) + 1;
            entryPositions[std::size_t(e) + nnz] = k + 1;
        }
}

#endif
