// Marginals of an affinity matrix W over the node pairs of one graph, and the
// divisions of W by them. Host-free.
//
// W is read in lower-triangle storage: each stored off-diagonal entry stands
// for itself and its mirror. For the entry at row r of column k, the row
// match is candidate r and the column match candidate k; the graph-g node of
// candidate m is I12[g * n12 + m] (g = 0 for graph 1, 1 for graph 2). An
// entry whose two matches are the same pair of nodes is a same-match entry.
//
// The marginal table D of graph g is n x n, column-major (n = n1 or n2):
// D(a, b) = the floor plus abs(x), in storage order, over the entries of the
// full symmetric matrix whose row match has graph-g node a and whose column
// match has graph-g node b. Every pass is a function over a range [begin,
// end) of its output's columns (of D, or of W) whose result depends on
// nothing outside that range, so that a split into ranges gives the same
// values.
#ifndef MARGINAL_NORMALIZATION_H
#define MARGINAL_NORMALIZATION_H

#include "interrupt.h"

#include <cmath>
#include <cstddef>
#include <limits>

// Every marginal starts at the machine epsilon, so that no finite W divides
// by zero.
constexpr double kMarginalFloor = std::numeric_limits<double>::epsilon();

template <class Index>
struct AffinityMatrix {
    double* pr;  // values of the first n12 columns of W
    const Index* ir;
    const Index* jc;
    const int* I12;  // n12 x 2, 0-based
    int n12;
};

// D(a, b) for the columns b in [begin, end) of graph g's n x n table. The
// interrupt is asked about every kPollEntries entries of W; false when it
// stopped the sums.
template <class Index>
bool computeMarginals(const AffinityMatrix<Index>& W, int g, int n, int begin, int end, double* D,
                      const Interrupt& interrupt = Interrupt::never()) {
    const std::size_t n12 = std::size_t(W.n12);
    const int* own = W.I12 + (g == 0 ? 0 : n12);
    const int* other = W.I12 + (g == 0 ? n12 : 0);
    for (std::size_t cell = std::size_t(n) * std::size_t(begin); cell < std::size_t(n) * std::size_t(end);
         ++cell)
        D[cell] = kMarginalFloor;
    WorkPoll poll(interrupt, kPollEntries);
    for (std::size_t k = 0; k < n12; ++k) {
        if (poll.requested(std::size_t(W.jc[k + 1] - W.jc[k]) + 1)) return false;
        const int b = own[k];
        for (Index e = W.jc[k]; e < W.jc[k + 1]; ++e) {
            const std::size_t r = std::size_t(W.ir[e]);
            const int a = own[r];
            const double x = std::fabs(W.pr[e]);
            if (begin <= b && b < end) D[std::size_t(a) + std::size_t(n) * std::size_t(b)] += x;
            const bool sameMatch = a == b && other[r] == other[k];
            if (!sameMatch && begin <= a && a < end)
                D[std::size_t(b) + std::size_t(n) * std::size_t(a)] += x;
        }
    }
    return true;
}

// x = x / D(own node of the row match, own node of the column match), for
// the entries of W's columns [begin, end).
template <class Index>
void divideByMarginals(const AffinityMatrix<Index>& W, int g, int n, const double* D, int begin,
                       int end) {
    const int* own = W.I12 + (g == 0 ? 0 : std::size_t(W.n12));
    for (int k = begin; k < end; ++k) {
        const std::size_t column = std::size_t(n) * std::size_t(own[k]);
        for (Index e = W.jc[k]; e < W.jc[k + 1]; ++e)
            W.pr[e] = W.pr[e] / D[std::size_t(own[W.ir[e]]) + column];
    }
}

// x = x / (D1(j1, i1) * D2(j2, i2)), the product formed first, for the
// entries of W's columns [begin, end).
template <class Index>
void divideByJointMarginals(const AffinityMatrix<Index>& W, int n1, const double* D1, int n2,
                            const double* D2, int begin, int end) {
    const std::size_t n12 = std::size_t(W.n12);
    for (int k = begin; k < end; ++k) {
        const std::size_t column1 = std::size_t(n1) * std::size_t(W.I12[k]);
        const std::size_t column2 = std::size_t(n2) * std::size_t(W.I12[n12 + std::size_t(k)]);
        for (Index e = W.jc[k]; e < W.jc[k + 1]; ++e) {
            const std::size_t r = std::size_t(W.ir[e]);
            const double d = D1[std::size_t(W.I12[r]) + column1] * D2[std::size_t(W.I12[n12 + r]) + column2];
            W.pr[e] = W.pr[e] / d;
        }
    }
}

#endif
