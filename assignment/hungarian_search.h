// What the two Hungarian searches share (hungarian.cpp, hungarian_steps.cpp):
// the stars, primes and covers, the zero lists of the uncovered region, the
// initial reduction and stars, the passes of step3 and the augmentation.
// Host-free; internal to the assignment core.
//
// A search is a type derived from SearchState that provides, found by
// argument-dependent lookup from step3 and runSteps:
//   coverRow(s, r)          row r primed and covered
//   uncoverColumn(s, c)     column c uncovered, its uncovered zeros listed
//   step4(s, r, c)          the augmentation from the prime (r, c)
//   step2a(s), step2b(s, assignment), step5(s)
#ifndef HUNGARIAN_SEARCH_H
#define HUNGARIAN_SEARCH_H

#include "interrupt.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace hungarian_search {

using std::size_t;

constexpr size_t kNone = std::numeric_limits<size_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Next { step2a, step2b, step3, step5, done };

// Index holds the per-entry zero lists: 32 bits where the entries fit,
// halving their memory.
template <class Index>
struct SearchState {
    static constexpr Index kNoNode = std::numeric_limits<Index>::max();
    size_t nRows = 0, nCols = 0, k = 0, nStars = 0;
    std::unique_ptr<double[]> w;  // the working costs, column-major

    std::vector<size_t> starColOfRow, starRowOfCol, primeColOfRow;
    size_t pathEnd = kNone;  // free column that the last augmentation starred
    std::vector<char> rowCovered, colCovered;
    std::vector<size_t> coveredRows, uncoveredCols;  // in the order of the phase

    // Zero lists: per column a chain of nodes, rows ascending, valid while
    // listEpoch[c] == epoch. One epoch (from a phase start or a shift to the
    // next shift) holds each (row, column) at most once: every zero is
    // consumed before the next shift.
    size_t epoch = 0, nNodes = 0, nodeCapacity = 0;
    std::vector<Index> head, tail;  // kNoNode for none
    std::vector<size_t> listEpoch;
    std::unique_ptr<Index[]> nodeRow, nodeNext;  // left uninitialized: touched as used
    std::vector<std::uint64_t> active;           // columns whose list may hold a zero

    double at(size_t r, size_t c) const { return w[r + nRows * c]; }
};

// Takes the working costs and sizes everything the shared steps use.
template <class Index>
void allocateState(SearchState<Index>& s, std::unique_ptr<double[]> w, size_t nRows, size_t nCols) {
    const size_t m = nRows, n = nCols;
    s.nRows = m;
    s.nCols = n;
    s.w = std::move(w);
    s.starColOfRow.assign(m, kNone);
    s.starRowOfCol.assign(n, kNone);
    s.primeColOfRow.assign(m, kNone);
    s.rowCovered.assign(m, 0);
    s.colCovered.assign(n, 0);
    s.coveredRows.reserve(m);
    s.uncoveredCols.reserve(n);
    s.head.assign(n, s.kNoNode);
    s.tail.assign(n, s.kNoNode);
    s.listEpoch.assign(n, 0);
    s.nodeCapacity = m * n;
    s.nodeRow.reset(new Index[s.nodeCapacity]);
    s.nodeNext.reset(new Index[s.nodeCapacity]);
    s.active.assign((n + 63) / 64, 0);
}

inline size_t lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return size_t(__builtin_ctzll(bits));
#else
    size_t i = 0;
    while (!(bits & 1)) bits >>= 1, ++i;
    return i;
#endif
}

template <class Index>
void beginEpoch(SearchState<Index>& s) {
    ++s.epoch;
    s.nNodes = 0;
    std::fill(s.active.begin(), s.active.end(), 0);
}

template <class Index>
void markZero(SearchState<Index>& s, size_t c, size_t r) {
    if (s.listEpoch[c] != s.epoch) {
        s.listEpoch[c] = s.epoch;
        s.head[c] = s.tail[c] = s.kNoNode;
    }
    assert(s.nNodes < s.nodeCapacity);
    const Index node = Index(s.nNodes++);
    s.nodeRow[node] = Index(r);
    s.nodeNext[node] = s.kNoNode;
    if (s.tail[c] == s.kNoNode)
        s.head[c] = node;
    else
        s.nodeNext[s.tail[c]] = node;
    s.tail[c] = node;
    s.active[c >> 6] |= std::uint64_t(1) << (c & 63);
}

// First uncovered row holding a zero in column c, a column marked active in
// this epoch. Rows passed over are covered and stay covered for the rest of
// the phase.
template <class Index>
size_t firstZeroRow(SearchState<Index>& s, size_t c) {
    assert(s.listEpoch[c] == s.epoch);
    Index node = s.head[c];
    while (node != s.kNoNode && s.rowCovered[s.nodeRow[node]]) node = s.nodeNext[node];
    s.head[c] = node;
    if (node == s.kNoNode) {
        s.tail[c] = s.kNoNode;
        return kNone;
    }
    return s.nodeRow[node];
}

// Stars (r, c) in the initial starring and covers column c.
template <class Index>
void placeStar(SearchState<Index>& s, size_t r, size_t c) {
    s.starColOfRow[r] = c;
    s.starRowOfCol[c] = r;
    s.colCovered[c] = 1;
    ++s.nStars;
}

#if defined(__GNUC__)
// Two-lane vectors (GNU vector extension) and the masks their comparisons give.
typedef double Lanes __attribute__((vector_size(16)));
typedef decltype(Lanes() < Lanes()) LaneMask;

inline Lanes lanes(const double* x) {
    Lanes v;
    std::memcpy(&v, x, sizeof v);
    return v;
}

inline void store(double* x, Lanes v) { std::memcpy(x, &v, sizeof v); }
#endif

// Lowers least[i] to x[i] for i < count (each x[i] < least[i] taken, as
// std::min does), and returns whether every x[i] is a whole multiple of the
// quantum whose round is 1.5 * 2^52 * quantum: (x + round) - round is x
// rounded to such a multiple, for x from 0 to 2^51 quanta.
inline bool lowerToEach(double* least, const double* x, size_t count, double round) {
    size_t i = 0;
    bool multiples = true;
#if defined(__GNUC__)
    const Lanes vRound = {round, round};
    LaneMask off = {0, 0};
    for (; i + 2 <= count; i += 2) {
        const Lanes v = lanes(x + i), l = lanes(least + i);
        store(least + i, v < l ? v : l);
        off |= ((v + vRound) - vRound) != v;
    }
    multiples = (off[0] | off[1]) == 0;
#endif
    for (; i < count; ++i) {
        least[i] = std::min(least[i], x[i]);
        multiples = multiples && (x[i] + round) - round == x[i];
    }
    return multiples;
}

// The least of x[0..count), and in multiples whether each is a whole
// multiple of the quantum of round (as lowerToEach).
inline double leastOf(const double* x, size_t count, double round, bool& multiples) {
    double least = kInf;
    size_t i = 0;
#if defined(__GNUC__)
    const Lanes vRound = {round, round};
    Lanes l = {kInf, kInf};
    LaneMask off = {0, 0};
    for (; i + 2 <= count; i += 2) {
        const Lanes v = lanes(x + i);
        l = v < l ? v : l;
        off |= ((v + vRound) - vRound) != v;
    }
    least = std::min(l[0], l[1]);
    multiples = multiples && (off[0] | off[1]) == 0;
#endif
    for (; i < count; ++i) {
        least = std::min(least, x[i]);
        multiples = multiples && (x[i] + round) - round == x[i];
    }
    return least;
}

// Subtracts each row's minimum (wide and square) or each column's minimum
// (tall) and stars the first zero of each row (column) in a line not yet
// taken. Returns whether every entry was a whole multiple of quantum, a
// power of two that the caller keeps above 2^-51 of every entry (the test
// rides on the pass that finds the minima).
template <class Index>
bool initialStars(SearchState<Index>& s, double quantum) {
    const size_t m = s.nRows, n = s.nCols;
    const double round = 0x1.8p52 * quantum;
    bool multiples = true;
    if (m <= n) {
        s.k = m;
        std::vector<double> rowMin(m, kInf);
        for (size_t c = 0; c < n; ++c)
            multiples = lowerToEach(rowMin.data(), &s.w[m * c], m, round) && multiples;
        // Each row's first zero and how many it has, found column by column.
        std::vector<size_t> firstZero(m, kNone), zeros(m, 0);
        auto count = [&](size_t r, size_t c) {
            if (s.at(r, c) == 0.0 && zeros[r]++ == 0) firstZero[r] = c;
        };
        for (size_t c = 0; c < n; ++c) {
            double* wc = &s.w[m * c];
            size_t r = 0;
#if defined(__GNUC__)
            // Two rows a step; a pair holding a zero is counted row by row.
            const Lanes zero = {0, 0};
            for (; r + 2 <= m; r += 2) {
                const Lanes v = lanes(wc + r) - lanes(&rowMin[r]);
                store(wc + r, v);
                const auto isZero = v == zero;
                if (isZero[0] | isZero[1]) count(r, c), count(r + 1, c);
            }
#endif
            for (; r < m; ++r) {
                wc[r] -= rowMin[r];
                count(r, c);
            }
        }
        for (size_t r = 0; r < m; ++r) {
            if (zeros[r] == 0) continue;
            size_t c = firstZero[r];
            if (s.colCovered[c]) {
                if (zeros[r] == 1) continue;
                for (++c; c < n && (s.colCovered[c] || s.at(r, c) != 0.0); ++c) {}
                if (c == n) continue;
            }
            placeStar(s, r, c);
        }
    } else {
        s.k = n;
        for (size_t c = 0; c < n; ++c) {
            double* wc = &s.w[m * c];
            const double colMin = leastOf(wc, m, round, multiples);
            for (size_t r = 0; r < m; ++r) wc[r] -= colMin;
        }
        for (size_t c = 0; c < n; ++c) {
            const double* wc = &s.w[m * c];
            size_t r = 0;
            while (r < m && (wc[r] != 0.0 || s.starColOfRow[r] != kNone)) ++r;
            if (r == m) continue;
            placeStar(s, r, c);
        }
    }
    return multiples;
}

// Passes over the uncovered columns, ascending, priming the first uncovered
// zero of each; a column uncovered ahead of the pass is visited in the same
// pass. Ends in step4 at a prime without a star in its row, or in step5 when
// a pass primes nothing.
template <class Search>
Next step3(Search& s) {
    const size_t nWords = s.active.size();
    for (;;) {
        bool primed = false;
        size_t c = 0;
        for (;;) {
            size_t word = c >> 6;
            if (word >= nWords) break;
            std::uint64_t bits = s.active[word] & (~std::uint64_t(0) << (c & 63));
            while (bits == 0 && ++word < nWords) bits = s.active[word];
            if (bits == 0) break;
            c = word * 64 + lowestBit(bits);
            const size_t r = firstZeroRow(s, c);
            if (r == kNone) {
                s.active[word] &= ~(std::uint64_t(1) << (c & 63));
                ++c;
                continue;
            }
            s.primeColOfRow[r] = c;
            const size_t starCol = s.starColOfRow[r];
            if (starCol == kNone) return step4(s, r, c);
            coverRow(s, r);
            uncoverColumn(s, starCol);
            primed = true;
            ++c;
        }
        if (!primed) return Next::step5;
    }
}

// Runs a search's steps from the phase start (step2b) to the end: its
// step2a, step2b, step3 and step5, found by argument-dependent lookup. The
// interrupt is asked before every step; false when it stopped the search.
template <class Search>
bool runSteps(Search& s, double* assignment, const Interrupt& interrupt) {
    Next next = Next::step2b;
    while (next != Next::done) {
        if (interrupt.requested()) return false;
        switch (next) {
            case Next::step2a: next = step2a(s); break;
            case Next::step2b: next = step2b(s, assignment); break;
            case Next::step3: next = step3(s); break;
            case Next::step5: next = step5(s); break;
            case Next::done: break;
        }
    }
    return true;
}

// Stars along the alternating path that starts at the prime (row, col) and
// ends in a free column, which becomes pathEnd.
template <class Index>
void flipPath(SearchState<Index>& s, size_t row, size_t col) {
    size_t r = row, c = col;
    for (;;) {
        const size_t starred = s.starRowOfCol[c];
        s.starRowOfCol[c] = r;
        s.starColOfRow[r] = c;
        if (starred == kNone) break;
        r = starred;
        c = s.primeColOfRow[r];
    }
    s.pathEnd = c;
    ++s.nStars;
}

template <class Index>
void buildassignmentvector(double* assignment, const SearchState<Index>& s) {
    for (size_t r = 0; r < s.nRows; ++r)
        if (s.starColOfRow[r] != kNone) assignment[r] = double(s.starColOfRow[r] + 1);
}

// Totals the caller's costs in row order; a pair that was forbidden is given up.
inline void computeassignmentcost(double* assignment, double* cost, const double* C, size_t nRows) {
    for (size_t r = 0; r < nRows; ++r) {
        if (assignment[r] > 0) {
            const double v = C[r + nRows * (size_t(assignment[r]) - 1)];
            if (std::isfinite(v))
                *cost += v;
            else
                assignment[r] = 0;
        }
    }
}

// The steps on the working matrix itself (hungarian_steps.cpp), from the
// reduced costs and initial stars of state; writes the assignment. False
// when the interrupt stopped them.
bool stepsInPlace(double* assignment, SearchState<std::uint32_t>& state, const Interrupt& interrupt);
bool stepsInPlace(double* assignment, SearchState<size_t>& state, const Interrupt& interrupt);

}  // namespace hungarian_search

#endif
