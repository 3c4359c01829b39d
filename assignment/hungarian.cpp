// Hungarian method in O(n^3), making the same decisions as the plain
// full-matrix steps: the same zeros are primed in the same order, the same
// zeros starred and unstarred. Where the plain steps rescan the matrix, this
// version keeps what the scan would find:
//
// - The working matrix is never shifted. Entry (r, c) of the plain working
//   matrix is w(r,c) + rowOffset[r] - colOffset[c], with every column that has
//   never held a star sharing colOffset = freeOffset. Between augmentations
//   (a phase) the shifts of step5 are one clock t: a row covered at time
//   coveredAt[r] and a column uncovered at time uncoveredAt[c] have value
//   key(r,c) - t for an uncovered row, key = w + rowOffset - colOffset +
//   uncoveredAt. The offsets absorb the phase's shifts when it ends.
// - A free column (no star yet) is uncovered in every phase, so its entries
//   move with their row only: each row keeps its minimum over the free
//   columns (freeMin, in w units, with the columns attaining it). A row's
//   free zeros are exactly those columns once its level reaches t.
// - Columns uncovered during a phase feed a slack per uncovered row: the
//   least key over them. step5 moves t to the least slack or level over the
//   uncovered rows; no entry is touched.
// - The zeros of the uncovered region are kept as one list per column, rows
//   ascending, so that a pass of step3 takes the first uncovered zero of each
//   column without scanning. Lists hold one epoch (from a phase start or a
//   shift to the next shift): every zero is consumed before the next shift.
//
// Zero status is decided by exact comparisons of values computed one way
// only (key <= t, level <= t with w equal to the row's free minimum), so on
// non-integer costs the search still terminates: each shift makes at least
// one new zero, and t only grows within a phase. With integer-valued costs
// every value is exact and the decisions are those of the plain steps.
#include "hungarian.h"
#include "hungarian_unique.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

using std::size_t;

constexpr size_t kNone = std::numeric_limits<size_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value of the search stays below twice the largest working entry
// (the total shift never exceeds the cheapest free entry of a free row), so
// entries up to this bound cannot overflow.
constexpr double kLargestEntry = DBL_MAX / 4;

enum class Next { step2a, step2b, step3, step5, done };

// Index holds the per-entry lists (tie pool, zero lists): 32 bits where the
// entries fit, halving their memory.
template <class Index>
struct Workspace {
    static constexpr Index kNoNode = std::numeric_limits<Index>::max();
    size_t nRows = 0, nCols = 0, k = 0, nStars = 0;
    std::unique_ptr<double[]> w;  // costs after the initial reduction, column-major

    std::vector<size_t> starColOfRow, starRowOfCol, primeColOfRow;

    std::vector<double> rowOffset, colOffset;
    double freeOffset = 0;

    std::vector<size_t> freeCols;  // ascending
    std::vector<double> freeMin;
    std::vector<size_t> freeArgmin;  // kNone when it must be looked up again
    std::vector<size_t> freeTies;    // free columns at the row's free minimum
    // Of a row with several, the list of those columns once looked up:
    // tiePool[tieStart[r]] on, freeTies[r] long; kNone while not looked up.
    // A column enters a row's list at most once, as the minimum only rises.
    std::vector<size_t> tieStart;
    std::unique_ptr<Index[]> tiePool;
    size_t tiesUsed = 0;

    double t = 0;
    size_t pathEnd = kNone;  // free column that the last augmentation starred
    std::vector<char> rowCovered, colCovered;
    std::vector<double> coveredAt, uncoveredAt;
    std::vector<size_t> coveredRows, uncoveredCols;
    // Per row, +Inf once the row is covered so that covered rows drop out of
    // the column scans and the minimum of step5 without a test.
    std::vector<double> liveOffset;  // rowOffset[r] while uncovered
    std::vector<double> freeLevel;   // free minimum as a key: zero once <= t
    std::vector<double> slack;       // least key over the columns uncovered in the phase

    // Zero lists: per column a chain of nodes, rows ascending, valid while
    // listEpoch[c] == epoch. One epoch holds each (row, column) at most once.
    size_t epoch = 0, nNodes = 0, nodeCapacity = 0;
    std::vector<Index> head, tail;  // kNoNode for none
    std::vector<size_t> listEpoch;
    std::unique_ptr<Index[]> nodeRow, nodeNext;  // left uninitialized: touched as used
    std::vector<std::uint64_t> active;           // columns whose list may hold a zero

    double at(size_t r, size_t c) const { return w[r + nRows * c]; }
    double key(size_t r, size_t c) const {
        return ((at(r, c) + rowOffset[r]) - colOffset[c]) + uncoveredAt[c];
    }
};

template <class Index>
void allocate(Workspace<Index>& s) {
    const size_t m = s.nRows, n = s.nCols;
    s.starColOfRow.assign(m, kNone);
    s.starRowOfCol.assign(n, kNone);
    s.primeColOfRow.assign(m, kNone);
    s.rowOffset.assign(m, 0.0);
    s.colOffset.assign(n, 0.0);
    s.freeCols.reserve(n);
    s.freeMin.assign(m, kInf);
    s.freeArgmin.assign(m, kNone);
    s.freeTies.assign(m, 0);
    s.tieStart.assign(m, kNone);
    s.tiePool.reset(new Index[m * n]);
    s.rowCovered.assign(m, 0);
    s.colCovered.assign(n, 0);
    s.coveredAt.assign(m, 0.0);
    s.uncoveredAt.assign(n, 0.0);
    s.coveredRows.reserve(m);
    s.uncoveredCols.reserve(n);
    s.freeLevel.assign(m, kInf);
    s.slack.assign(m, kInf);
    s.liveOffset.assign(m, 0.0);
    s.head.assign(n, s.kNoNode);
    s.tail.assign(n, s.kNoNode);
    s.listEpoch.assign(n, 0);
    s.nodeCapacity = m * n;
    s.nodeRow.reset(new Index[s.nodeCapacity]);
    s.nodeNext.reset(new Index[s.nodeCapacity]);
    s.active.assign((n + 63) / 64, 0);
}

size_t lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return size_t(__builtin_ctzll(bits));
#else
    size_t i = 0;
    while (!(bits & 1)) bits >>= 1, ++i;
    return i;
#endif
}

template <class Index>
void beginEpoch(Workspace<Index>& s) {
    ++s.epoch;
    s.nNodes = 0;
    std::fill(s.active.begin(), s.active.end(), 0);
}

template <class Index>
void markZero(Workspace<Index>& s, size_t c, size_t r) {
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
size_t firstZeroRow(Workspace<Index>& s, size_t c) {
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

template <class Index>
void rescanFree(Workspace<Index>& s, size_t r) {
    double best = kInf;
    size_t arg = kNone, ties = 0;
    for (const size_t c : s.freeCols) {
        const double v = s.at(r, c);
        if (v < best) {
            best = v;
            arg = c;
            ties = 1;
        } else if (v == best) {
            ++ties;
        }
    }
    s.freeMin[r] = best;
    s.freeArgmin[r] = arg;
    s.freeTies[r] = ties;
    s.tieStart[r] = kNone;
}

// Row r has reached its free level: its zeros are the free columns at its
// free minimum.
template <class Index>
void registerFree(Workspace<Index>& s, size_t r) {
    if (s.freeTies[r] == 1 && s.freeArgmin[r] != kNone) {
        markZero(s, s.freeArgmin[r], r);
        return;
    }
    if (s.tieStart[r] == kNone) {
        s.tieStart[r] = s.tiesUsed;
        for (const size_t c : s.freeCols)
            if (s.at(r, c) == s.freeMin[r]) s.tiePool[s.tiesUsed++] = Index(c);
    }
    const Index* ties = &s.tiePool[s.tieStart[r]];
    for (size_t i = 0; i < s.freeTies[r]; ++i) markZero(s, ties[i], r);
}

// Row r has reached its slack: its zeros are the columns uncovered in this
// phase whose key attains it.
template <class Index>
void registerSlack(Workspace<Index>& s, size_t r) {
    for (const size_t c : s.uncoveredCols)
        if (s.key(r, c) <= s.t) markZero(s, c, r);
}

template <class Index>
void coverRow(Workspace<Index>& s, size_t r) {
    s.rowCovered[r] = 1;
    s.coveredAt[r] = s.t;
    s.coveredRows.push_back(r);
    s.liveOffset[r] = s.freeLevel[r] = s.slack[r] = kInf;
}

// Uncovers the starred column c at time t: one pass down the column lowers
// the slacks of the uncovered rows (covered rows give +Inf keys) and lists
// the column's zeros. Every lane computes the key exactly as Workspace::key.
template <class Index>
void uncoverColumn(Workspace<Index>& s, size_t c) {
    s.colCovered[c] = 0;
    s.uncoveredAt[c] = s.t;
    s.uncoveredCols.push_back(c);
    const size_t m = s.nRows;
    const double* wc = &s.w[m * c];
    const double* live = s.liveOffset.data();
    double* slack = s.slack.data();
    const double off = s.colOffset[c], t = s.t;
    size_t r = 0;
#if defined(__GNUC__)
    // Two-lane vectors, four rows a step; a step holding a zero is listed
    // row by row (rare on real-valued costs).
    typedef double Lanes __attribute__((vector_size(16)));
    const Lanes vOff = {off, off}, vT = {t, t};
    for (; r + 4 <= m; r += 4) {
        Lanes w0, w1, l0, l1, s0, s1;
        std::memcpy(&w0, wc + r, sizeof w0);
        std::memcpy(&w1, wc + r + 2, sizeof w1);
        std::memcpy(&l0, live + r, sizeof l0);
        std::memcpy(&l1, live + r + 2, sizeof l1);
        std::memcpy(&s0, slack + r, sizeof s0);
        std::memcpy(&s1, slack + r + 2, sizeof s1);
        const Lanes k0 = ((w0 + l0) - vOff) + vT, k1 = ((w1 + l1) - vOff) + vT;
        s0 = k0 < s0 ? k0 : s0;
        s1 = k1 < s1 ? k1 : s1;
        std::memcpy(slack + r, &s0, sizeof s0);
        std::memcpy(slack + r + 2, &s1, sizeof s1);
        const auto zero = (k0 <= vT) | (k1 <= vT);
        if (zero[0] | zero[1]) {
            if (k0[0] <= t) markZero(s, c, r);
            if (k0[1] <= t) markZero(s, c, r + 1);
            if (k1[0] <= t) markZero(s, c, r + 2);
            if (k1[1] <= t) markZero(s, c, r + 3);
        }
    }
#endif
    for (; r < m; ++r) {
        const double key = ((wc[r] + live[r]) - off) + t;
        if (key < slack[r]) slack[r] = key;
        if (key <= t) markZero(s, c, r);
    }
}

// Takes column c out of the free columns once it holds a star.
template <class Index>
void retireFreeColumn(Workspace<Index>& s, size_t c) {
    s.freeCols.erase(std::lower_bound(s.freeCols.begin(), s.freeCols.end(), c));
    s.colOffset[c] = s.freeOffset;
    const double* wc = &s.w[s.nRows * c];
    for (size_t r = 0; r < s.nRows; ++r) {
        if (wc[r] != s.freeMin[r]) continue;
        if (--s.freeTies[r] == 0) {
            rescanFree(s, r);
            continue;
        }
        if (s.freeArgmin[r] == c) s.freeArgmin[r] = kNone;
        if (s.tieStart[r] != kNone) {
            Index* ties = &s.tiePool[s.tieStart[r]];
            *std::find(ties, ties + s.freeTies[r], Index(c)) = ties[s.freeTies[r]];
        }
    }
}

template <class Index>
void buildassignmentvector(double* assignment, const Workspace<Index>& s) {
    for (size_t r = 0; r < s.nRows; ++r)
        if (s.starColOfRow[r] != kNone) assignment[r] = double(s.starColOfRow[r] + 1);
}

// Totals the caller's costs in row order; a pair that was forbidden is given up.
void computeassignmentcost(double* assignment, double* cost, const double* C, size_t nRows) {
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

// Augments along the alternating path that starts at the prime (row, col) and
// ends in a free column; then uncovers every row.
template <class Index>
Next step4(Workspace<Index>& s, size_t row, size_t col) {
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
    for (const size_t cr : s.coveredRows) {
        s.rowOffset[cr] += s.t - s.coveredAt[cr];
        s.liveOffset[cr] = s.rowOffset[cr];
        s.rowCovered[cr] = 0;
    }
    s.coveredRows.clear();
    return Next::step2a;
}

// Covers every column holding a star: the columns uncovered in the phase and
// the free column just starred.
template <class Index>
Next step2a(Workspace<Index>& s) {
    for (const size_t c : s.uncoveredCols) {
        s.colOffset[c] += s.t - s.uncoveredAt[c];
        s.colCovered[c] = 1;
    }
    s.uncoveredCols.clear();
    s.freeOffset += s.t;
    if (s.pathEnd != kNone) {
        retireFreeColumn(s, s.pathEnd);
        s.colCovered[s.pathEnd] = 1;
        s.pathEnd = kNone;
    }
    return Next::step2b;
}

// Finishes when k columns are covered; otherwise starts a phase: every row
// uncovered, the clock at 0, the free zeros listed.
template <class Index>
Next step2b(Workspace<Index>& s, double* assignment) {
    if (s.nStars == s.k) {
        buildassignmentvector(assignment, s);
        return Next::done;
    }
    s.t = 0;
    beginEpoch(s);
    for (size_t r = 0; r < s.nRows; ++r) {
        s.slack[r] = kInf;
        s.freeLevel[r] = (s.freeMin[r] + s.rowOffset[r]) - s.freeOffset;
        if (s.freeLevel[r] <= 0) registerFree(s, r);
    }
    return Next::step3;
}

// Passes over the uncovered columns, ascending, priming the first uncovered
// zero of each; a column uncovered ahead of the pass is visited in the same
// pass. Ends in step4 at a prime without a star in its row, or in step5 when
// a pass primes nothing.
template <class Index>
Next step3(Workspace<Index>& s) {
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

// Shifts by the smallest uncovered value: the clock moves to the least level
// or slack of an uncovered row, and the rows that reach it list their zeros.
template <class Index>
Next step5(Workspace<Index>& s) {
    double h = kInf;
    for (size_t r = 0; r < s.nRows; ++r) {
        const double v = std::min(s.freeLevel[r], s.slack[r]);  // +Inf when covered
        if (v < h) h = v;
    }
    s.t = h;
    beginEpoch(s);
    for (size_t r = 0; r < s.nRows; ++r) {
        if (s.rowCovered[r]) continue;
        if (s.freeLevel[r] <= s.t) registerFree(s, r);
        if (s.slack[r] <= s.t) registerSlack(s, r);
    }
    return Next::step3;
}

// Stars (r, c) in the initial starring and covers column c.
template <class Index>
void placeStar(Workspace<Index>& s, size_t r, size_t c) {
    s.starColOfRow[r] = c;
    s.starRowOfCol[c] = r;
    s.colCovered[c] = 1;
    ++s.nStars;
}

// Subtracts each row's minimum (wide and square) or each column's minimum
// (tall), stars the first zero of each row (column) in a line not yet taken,
// and sets up the free columns.
template <class Index>
void initialStars(Workspace<Index>& s) {
    const size_t m = s.nRows, n = s.nCols;
    if (m <= n) {
        s.k = m;
        std::vector<double> rowMin(m, kInf);
        for (size_t c = 0; c < n; ++c)
            for (size_t r = 0; r < m; ++r) rowMin[r] = std::min(rowMin[r], s.at(r, c));
        // Each row's first zero and how many it has, found column by column.
        std::vector<size_t> firstZero(m, kNone), zeros(m, 0);
        for (size_t c = 0; c < n; ++c) {
            double* wc = &s.w[m * c];
            for (size_t r = 0; r < m; ++r) {
                wc[r] -= rowMin[r];
                if (wc[r] == 0.0 && zeros[r]++ == 0) firstZero[r] = c;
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
            double colMin = kInf;
            for (size_t r = 0; r < m; ++r) colMin = std::min(colMin, wc[r]);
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
    for (size_t c = 0; c < n; ++c)
        if (s.starRowOfCol[c] == kNone) s.freeCols.push_back(c);
    for (const size_t c : s.freeCols) {
        const double* wc = &s.w[m * c];
        for (size_t r = 0; r < m; ++r) {
            if (wc[r] < s.freeMin[r]) {
                s.freeMin[r] = wc[r];
                s.freeArgmin[r] = c;
                s.freeTies[r] = 1;
            } else if (wc[r] == s.freeMin[r]) {
                ++s.freeTies[r];
            }
        }
    }
}

// The steps on the working copy w of the costs, until every line of the
// smaller dimension holds a star; writes the assignment. False when the
// interrupt stopped it.
template <class Index>
bool search(double* assignment, std::unique_ptr<double[]> w, size_t nRows, size_t nCols,
            const Interrupt& interrupt) {
    Workspace<Index> s;
    s.nRows = nRows;
    s.nCols = nCols;
    s.w = std::move(w);
    allocate(s);
    initialStars(s);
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

}  // namespace

AssignmentStatus hungarianSearch(double* assignment, double* cost, const double* C,
                                 size_t nRows, size_t nCols, const Interrupt& interrupt) {
    *cost = 0;
    for (size_t r = 0; r < nRows; ++r) assignment[r] = 0;
    const size_t n = nRows * nCols;
    if (n == 0) return AssignmentStatus::ok;

    std::unique_ptr<double[]> w(new double[n]);
    double maxFinite = -1.0;
    bool anyInfinite = false;
    for (size_t i = 0; i < n; ++i) {
        const double v = C[i];
        if (std::isnan(v)) return AssignmentStatus::nanEntry;
        if (std::isinf(v))
            anyInfinite = true;
        else if (v < 0)
            return AssignmentStatus::negativeEntry;
        else if (v > maxFinite)
            maxFinite = v;
        w[i] = v;
    }
    if (anyInfinite && maxFinite == -1.0) return AssignmentStatus::ok;  // all forbidden

    // Costs near the largest double would overflow in the search (and the
    // stand-in for forbidden pairs would become infinite, meeting Inf - Inf).
    // Scaling every entry by the same power of two changes no decision (each
    // operation rounds alike at every binary scale, short of the subnormal
    // range), so the search runs on scaled costs; the cost is totalled from
    // the caller's values.
    int scaleExp = 0;
    double big = 0;
    for (;;) {
        const double maxScaled = std::ldexp(maxFinite, -scaleExp);
        big = maxScaled > 0 ? (maxScaled * 10) * double(n) : 10.0;
        if ((anyInfinite ? big : maxScaled) <= kLargestEntry) break;
        scaleExp += 64;
    }
    if (anyInfinite || scaleExp != 0)
        for (size_t i = 0; i < n; ++i) w[i] = std::isinf(w[i]) ? big : std::ldexp(w[i], -scaleExp);

    const bool done = n < std::numeric_limits<std::uint32_t>::max()
                          ? search<std::uint32_t>(assignment, std::move(w), nRows, nCols, interrupt)
                          : search<size_t>(assignment, std::move(w), nRows, nCols, interrupt);
    if (!done) return AssignmentStatus::interrupted;
    computeassignmentcost(assignment, cost, C, nRows);
    return AssignmentStatus::ok;
}

// An optimum that is unique by more than the search's rounding can move is
// the search's own result: return it without searching. Square-ish costs
// with fewer entries than this are searched at once, the search being as
// quick there.
constexpr size_t kSmallSquareEntries = size_t(1) << 16;

AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   size_t nRows, size_t nCols, AssignmentPath* path,
                                   const Interrupt& interrupt) {
    *cost = 0;
    for (size_t r = 0; r < nRows; ++r) assignment[r] = 0;
    AssignmentPath taken = AssignmentPath::none;
    AssignmentStatus status = AssignmentStatus::ok;
    const size_t sources = std::min(nRows, nCols), targets = std::max(nRows, nCols);
    if (sources > 0) {
        const bool tryShortcut = targets >= 2 * sources || sources * targets >= kSmallSquareEntries;
        switch (tryShortcut ? uniqueOptimum(assignment, C, nRows, nCols, interrupt)
                            : UniqueOutcome::undecided) {
            case UniqueOutcome::found:
                computeassignmentcost(assignment, cost, C, nRows);
                taken = AssignmentPath::uniqueOptimum;
                break;
            case UniqueOutcome::undecided:
                status = hungarianSearch(assignment, cost, C, nRows, nCols, interrupt);
                taken = AssignmentPath::search;
                break;
            case UniqueOutcome::negativeEntry: status = AssignmentStatus::negativeEntry; break;
            case UniqueOutcome::nanEntry: status = AssignmentStatus::nanEntry; break;
            case UniqueOutcome::interrupted: status = AssignmentStatus::interrupted; break;
        }
    }
    if (path) *path = status == AssignmentStatus::ok ? taken : AssignmentPath::none;
    return status;
}

AssignmentStatus assignmentoptimal(double* assignment, double* cost, const double* C,
                                   size_t nRows, size_t nCols, const Interrupt& interrupt) {
    return assignmentoptimal(assignment, cost, C, nRows, nCols, nullptr, interrupt);
}
