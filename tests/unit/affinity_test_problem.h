// Small affinity problems for the tests of the affinity cores: feature
// arrays, graphs as compressed sparse columns, candidate lists and their
// numbering, built from plain lists.
#ifndef AFFINITY_TEST_PROBLEM_H
#define AFFINITY_TEST_PROBLEM_H

#include "affinity_assembly.h"
#include "affinity_parallel.h"
#include "clique_potentials.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Edge features n1 x n1 x nF and n2 x n2 x nF, node-pair features n1 x n2 x
// nF12 and nF weights, all zero until set.
struct FeatureArrays {
    int n1, n2, nF, nF12;
    std::vector<double> F1, F2, F12, fG;

    FeatureArrays(int n1_, int n2_, int nF_, int nF12_)
        : n1(n1_), n2(n2_), nF(nF_), nF12(nF12_),
          F1(std::size_t(n1_) * n1_ * nF_), F2(std::size_t(n2_) * n2_ * nF_),
          F12(std::size_t(n1_) * n2_ * nF12_), fG(std::size_t(nF_)) {}

    double& f1(int a, int b, int f) { return F1[a + std::size_t(n1) * b + std::size_t(n1) * n1 * f]; }
    double& f2(int a, int b, int f) { return F2[a + std::size_t(n2) * b + std::size_t(n2) * n2 * f]; }
    double& f12(int a, int b, int l) { return F12[a + std::size_t(n1) * b + std::size_t(n1) * n2 * l]; }

    AffinityFeatures view() const {
        return {F1.data(), F2.data(), F12.data(), fG.data(), n1, n2, nF, nF12};
    }
};

// The pattern of an n x n sparse matrix from (row, column) pairs, rows sorted
// within each column unless kept in the given order.
template <class Index>
struct Pattern {
    int n = 0;
    std::vector<Index> ir, jc;

    static Pattern from(int n, std::vector<std::pair<int, int>> entries, bool sortRows = true) {
        if (sortRows)
            std::sort(entries.begin(), entries.end(),
                      [](auto x, auto y) { return std::make_pair(x.second, x.first) < std::make_pair(y.second, y.first); });
        else
            std::stable_sort(entries.begin(), entries.end(),
                             [](auto x, auto y) { return x.second < y.second; });
        Pattern p;
        p.n = n;
        p.jc.assign(std::size_t(n) + 1, 0);
        for (const auto& [r, c] : entries) {
            p.ir.push_back(Index(r));
            ++p.jc[std::size_t(c) + 1];
        }
        for (int c = 0; c < n; ++c) p.jc[c + 1] += p.jc[c];
        return p;
    }
};

// Candidates (graph-1 node, graph-2 node) in the given order, numbered
// 1, 2, ... in E12 (m1 x m2) in that order.
struct Candidates {
    std::vector<int> I12;  // n12 x 2
    std::vector<double> E12;
    int n12 = 0;

    Candidates(int m1, int m2, const std::vector<std::pair<int, int>>& pairs)
        : E12(std::size_t(m1) * m2, 0.0), n12(int(pairs.size())) {
        I12.resize(2 * pairs.size());
        for (int m = 0; m < n12; ++m) {
            I12[m] = pairs[m].first;
            I12[n12 + m] = pairs[m].second;
            E12[pairs[m].first + std::size_t(m1) * pairs[m].second] = m + 1;
        }
    }

    // Every pair of the m1 x m2 grid, in column-major order.
    static Candidates all(int m1, int m2) {
        std::vector<std::pair<int, int>> pairs;
        for (int b = 0; b < m2; ++b)
            for (int a = 0; a < m1; ++a) pairs.push_back({a, b});
        return Candidates(m1, m2, pairs);
    }
};

// W in compressed sparse columns, and what the counting pass found wrong.
template <class Index>
struct AssembledW {
    std::vector<Index> jc, ir;
    std::vector<double> pr;
    PatternCheck check;

    // After the counting pass into jc[1 .. n12]: the check and, unless it
    // failed (false), the column starts and storage for the entries, filled
    // with -1 so that an entry no pass writes shows.
    bool counted(int n12) {
        check = firstFault(jc.data() + 1, n12);
        if (!check.rowsInRange || !check.rowsIncrease) return false;
        const Index nnz = columnStartsFromCounts(jc.data(), n12);
        ir.assign(std::size_t(nnz), Index(-1));
        pr.assign(std::size_t(nnz), -1.0);
        return true;
    }
};

// The column of every stored entry, from the column starts.
template <class Index>
std::vector<int> columnsOf(const std::vector<Index>& jc) {
    std::vector<int> col;
    for (std::size_t k = 0; k + 1 < jc.size(); ++k) col.insert(col.end(), std::size_t(jc[k + 1] - jc[k]), int(k));
    return col;
}

template <class Index>
AffinityGraphs<Index> graphsOf(const Pattern<Index>& G1, const Pattern<Index>& G2,
                               const Candidates& c) {
    return {G1.ir.data(), G1.jc.data(), G2.ir.data(), G2.jc.data(), std::size_t(G1.n),
            c.E12.data(), c.I12.data(), c.n12};
}

// The ranges [cuts[i], cuts[i+1]) of 0 .. n, cuts sorted, within 0 .. n.
inline std::vector<int> rangesOf(int n, std::vector<int> cuts) {
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(n);
    return cuts;
}

// W assembled by the passes of affinity_assembly.h on the calling thread,
// each pass over the column ranges that the cut points give, one range after
// another (a split must not change the result).
template <class Index>
AssembledW<Index> assemble(const FeatureArrays& x, const Pattern<Index>& G1, const Pattern<Index>& G2,
                           const Candidates& c, int cliqueMode, const std::vector<int>& cuts = {}) {
    const AffinityGraphs<Index> g = graphsOf(G1, G2, c);
    const std::vector<int> ranges = rangesOf(c.n12, cuts);
    AssembledW<Index> W;
    W.jc.assign(std::size_t(c.n12) + 1, 0);
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
        countColumns(g, ranges[i], ranges[i + 1], W.jc.data() + 1);
    if (!W.counted(c.n12)) return W;
    std::vector<double> P(std::size_t(c.n12));
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i) {
        writePattern(g, ranges[i], ranges[i + 1], W.jc.data(), W.ir.data());
        candidateProducts(x.view(), c.I12.data(), c.n12, ranges[i], ranges[i + 1], P.data());
    }
    const ValuePass<Index> pass = valuePassFor<Index>(cliqueMode);
    for (std::size_t i = 0; i + 1 < ranges.size(); ++i)
        pass(x.view(), c.I12.data(), c.n12, P.data(), ranges[i], ranges[i + 1], W.jc.data(),
             W.ir.data(), W.pr.data());
    return W;
}

// W assembled as the module assembles it, the passes split over threads
// (affinity_parallel.h) with the grains given.
template <class Index>
AssembledW<Index> assembleOnThreads(const FeatureArrays& x, const Pattern<Index>& G1,
                                    const Pattern<Index>& G2, const Candidates& c, int cliqueMode,
                                    std::size_t traversalGrain, std::size_t valueGrain,
                                    const Interrupt& interrupt = Interrupt::never()) {
    const AffinityGraphs<Index> g = graphsOf(G1, G2, c);
    AssembledW<Index> W;
    std::vector<double> work(std::size_t(c.n12) + 1);
    traversalWork(g, work.data());
    W.jc.assign(std::size_t(c.n12) + 1, 0);
    countColumnsSplit(g, work.data(), W.jc.data() + 1, traversalGrain, interrupt);
    if (!W.counted(c.n12)) return W;
    std::vector<double> P(std::size_t(c.n12));
    writePatternSplit(g, work.data(), W.jc.data(), W.ir.data(), x.view(), P.data(), traversalGrain,
                      interrupt);
    fillValuesSplit(valuePassFor<Index>(cliqueMode), x.view(), c.I12.data(), c.n12, P.data(),
                    W.jc.data(), W.ir.data(), W.pr.data(), valueGrain, interrupt);
    return W;
}

#endif
