// The passes of the assembly of W, of its entry tables and of the marginal
// divisions, split over threads (parallel.h) by chunks of W's columns, which
// the threads take in turn. Every chunk runs the pass functions of
// affinity_assembly.h and marginal_normalization.h over its own columns,
// which read nothing another chunk writes, so every value is computed by the
// same operations whatever the number of threads. Host-free: the threads
// never call the host, allocate or throw; the caller allocates before a pass
// and checks after it. The counting pass records a fault in the faulty
// column's count, so the caller finds the first one in traversal order
// (firstFault) after the join.
//
// The marginals stay on the calling thread: each table cell sums entries
// from all over W in storage order.
//
// Every pass takes the user's interrupt (interrupt.h), asked before each
// chunk; an interrupted pass leaves its output partly written.
#ifndef AFFINITY_PARALLEL_H
#define AFFINITY_PARALLEL_H

#include "affinity_assembly.h"
#include "marginal_normalization.h"
#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The least work worth a thread of its own (parallel::partsFor): about 0.3
// ms of one core each, ten times what starting a thread costs (30-40 us on
// the benchmarks' virtual machine), so that a split pass is never slower
// than one thread.
// Pairs visited by the counting and pattern passes (about 1 ns each),
// potentials evaluated by the value pass (7 to 36 ns, the grain set by the
// cheapest), entries written by the tables and divisions (1 to 3 ns).
constexpr std::size_t kTraversalGrain = std::size_t(1) << 19;
constexpr std::size_t kValueGrain = std::size_t(1) << 15;
constexpr std::size_t kEntryGrain = std::size_t(1) << 18;

// work[k] = the pairs the traversal visits in the columns before k (n12 + 1
// prefix sums, in double so that no sum overflows; they only balance the
// ranges).
template <class Index>
void traversalWork(const AffinityGraphs<Index>& g, double* work) {
    work[0] = 0;
    for (int k = 0; k < g.n12; ++k) {
        const std::size_t i1 = std::size_t(g.I12[k]), i2 = std::size_t(g.I12[g.n12 + k]);
        const double d1 = double(g.jc1[i1 + 1] - g.jc1[i1]);
        const double d2 = double(g.jc2[i2 + 1] - g.jc2[i2]);
        work[k + 1] = work[k] + d2 * (d1 + 1);
    }
}

// The threads of a pass over the columns [0, n12) whose work is given by
// prefix (n12 + 1 prefix sums of the columns' work, W's column starts for the
// passes over its entries): as many as the work is worth
// (parallel::partsFor, at least `grain` each).
template <class Prefix>
int columnThreads(int n12, const Prefix* prefix, std::size_t grain) {
    return parallel::partsFor(std::size_t(double(prefix[n12] - prefix[0])), grain);
}

// Chunks per thread of a split pass: the threads take the chunks in turn, so
// that a thread that other work on the machine slows down takes fewer.
constexpr int kChunksPerThread = 8;
// A chunk holds at most this many grains of work (about 20 ms of one core),
// so that every thread asks the interrupt that often in a long pass.
constexpr double kGrainsPerChunk = 64;

// range(begin, end) over the columns [0, n12), on columnThreads threads, in
// chunks of near-equal work, asking the interrupt before each chunk; on the
// calling thread alone, in chunks of about one grain when the interrupt can
// come, else as one range.
template <class Prefix, class Range>
void forColumnRanges(int n12, const Prefix* prefix, std::size_t grain, const Range& range,
                     const Interrupt& interrupt = Interrupt::never()) {
    const double total = double(prefix[n12] - prefix[0]);
    const int threads = columnThreads(n12, prefix, grain);
    if (threads <= 1 && !interrupt.canStop()) {
        range(0, n12);
        return;
    }
    const double perChunk =
        double(std::max<std::size_t>(grain, 1)) * (threads > 1 ? kGrainsPerChunk : 1);
    const int chunks = int(std::min<double>(
        std::max<double>(threads > 1 ? threads * kChunksPerThread : 1, std::ceil(total / perChunk)),
        std::max(n12, 1)));
    // Chunk c starts at the first column with total * c / chunks work before it.
    const auto start = [&](int c) {
        if (c >= chunks) return n12;
        const double target = total * double(c) / double(chunks);
        const Prefix* at = std::lower_bound(prefix, prefix + n12, target, [&](const Prefix& p, double t) {
            return double(p - prefix[0]) < t;
        });
        return int(at - prefix);
    };
    std::atomic<int> next{0};
    parallel::runParts(threads, [&](int) {
        for (int c = next++; c < chunks && !interrupt.requested(); c = next++)
            range(start(c), start(c + 1));
    }, interrupt);
}

// Counting pass over all columns: counts[k] for k in [0, n12), faults
// recorded as countColumns records them.
template <class Index>
void countColumnsSplit(const AffinityGraphs<Index>& g, const double* work, Index* counts,
                       std::size_t grain = kTraversalGrain,
                       const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(g.n12, work, grain, [&](int begin, int end) {
        countColumns(g, begin, end, counts);
    }, interrupt);
}

// Pattern pass over all columns of a pattern counted and checked, and the
// candidates' node products P (candidateProducts), which the value pass
// reads after the join.
template <class Index>
void writePatternSplit(const AffinityGraphs<Index>& g, const double* work, const Index* Wjc,
                       Index* Wir, const AffinityFeatures& x, double* P,
                       std::size_t grain = kTraversalGrain,
                       const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(g.n12, work, grain, [&](int begin, int end) {
        writePattern(g, begin, end, Wjc, Wir);
        candidateProducts(x, g.I12, g.n12, begin, end, P);
    }, interrupt);
}

// Value pass over all columns, P complete.
template <class Index>
void fillValuesSplit(ValuePass<Index> pass, const AffinityFeatures& x, const int* I12, int n12,
                     const double* P, const Index* Wjc, const Index* Wir, double* Wpr,
                     std::size_t grain = kValueGrain,
                     const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(n12, Wjc, grain, [&](int begin, int end) {
        pass(x, I12, n12, P, begin, end, Wjc, Wir, Wpr);
    }, interrupt);
}

// The entry tables and the divisions by the marginals over all columns,
// chunks balanced by W's column starts.
template <class Index>
void writeEntryNodesSplit(const int* I12, int n12, const Index* Wjc, const Index* Wir,
                          std::size_t nnz, std::int32_t* entryNodes,
                          std::size_t grain = kEntryGrain,
                          const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(n12, Wjc, grain, [&](int begin, int end) {
        writeEntryNodes(I12, n12, begin, end, Wjc, Wir, nnz, entryNodes);
    }, interrupt);
}

template <class Index>
void writeEntryPositionsSplit(int n12, const Index* Wjc, const Index* Wir, std::size_t nnz,
                              std::int32_t* entryPositions, std::size_t grain = kEntryGrain,
                              const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(n12, Wjc, grain, [&](int begin, int end) {
        writeEntryPositions(begin, end, Wjc, Wir, nnz, entryPositions);
    }, interrupt);
}

template <class Index>
void divideByMarginalsSplit(const AffinityMatrix<Index>& W, int g, int n, const double* D,
                            std::size_t grain = kEntryGrain,
                            const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(W.n12, W.jc, grain, [&](int begin, int end) {
        divideByMarginals(W, g, n, D, begin, end);
    }, interrupt);
}

template <class Index>
void divideByJointMarginalsSplit(const AffinityMatrix<Index>& W, int n1, const double* D1, int n2,
                                 const double* D2, std::size_t grain = kEntryGrain,
                                 const Interrupt& interrupt = Interrupt::never()) {
    forColumnRanges(W.n12, W.jc, grain, [&](int begin, int end) {
        divideByJointMarginals(W, n1, D1, n2, D2, begin, end);
    }, interrupt);
}

#endif
