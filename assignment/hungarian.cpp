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
//   ascending (hungarian_search.h), so that a pass of step3 takes the first
//   uncovered zero of each column without scanning.
//
// Zero status is decided by exact comparisons of values computed one way
// only (key <= t, level <= t with w equal to the row's free minimum), so on
// any costs the search terminates: each shift makes at least one new zero,
// and t only grows within a phase. Where every value is computed exactly,
// the decisions are those of the plain steps; elsewhere the plain steps'
// own rounding can reach another optimum, and the driver at the end of this
// file decides which search runs.
#include "hungarian.h"
#include "hungarian_search.h"
#include "hungarian_unique.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace hungarian_search {
namespace {

// Every value of the search stays below twice the largest working entry
// (the total shift never exceeds the cheapest free entry of a free row), so
// entries up to this bound cannot overflow.
constexpr double kLargestEntry = DBL_MAX / 4;

template <class Index>
struct Workspace : SearchState<Index> {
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
    std::vector<double> coveredAt, uncoveredAt;
    // Per row, +Inf once the row is covered so that covered rows drop out of
    // the column scans and the minimum of step5 without a test.
    std::vector<double> liveOffset;  // rowOffset[r] while uncovered
    std::vector<double> freeLevel;   // free minimum as a key: zero once <= t
    std::vector<double> slack;       // least key over the columns uncovered in the phase

    double key(size_t r, size_t c) const {
        return ((this->at(r, c) + rowOffset[r]) - colOffset[c]) + uncoveredAt[c];
    }
};

template <class Index>
void allocate(Workspace<Index>& s) {
    const size_t m = s.nRows, n = s.nCols;
    s.rowOffset.assign(m, 0.0);
    s.colOffset.assign(n, 0.0);
    s.freeCols.reserve(n);
    s.freeMin.assign(m, kInf);
    s.freeArgmin.assign(m, kNone);
    s.freeTies.assign(m, 0);
    s.tieStart.assign(m, kNone);
    s.tiePool.reset(new Index[m * n]);
    s.coveredAt.assign(m, 0.0);
    s.uncoveredAt.assign(n, 0.0);
    s.freeLevel.assign(m, kInf);
    s.slack.assign(m, kInf);
    s.liveOffset.assign(m, 0.0);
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
    // Four rows a step; a step holding a zero is listed row by row (rare on
    // real-valued costs).
    const Lanes vOff = {off, off}, vT = {t, t};
    for (; r + 4 <= m; r += 4) {
        const Lanes k0 = ((lanes(wc + r) + lanes(live + r)) - vOff) + vT;
        const Lanes k1 = ((lanes(wc + r + 2) + lanes(live + r + 2)) - vOff) + vT;
        const Lanes s0 = lanes(slack + r), s1 = lanes(slack + r + 2);
        store(slack + r, k0 < s0 ? k0 : s0);
        store(slack + r + 2, k1 < s1 ? k1 : s1);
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

// Augments along the alternating path that starts at the prime (row, col) and
// ends in a free column; then uncovers every row.
template <class Index>
Next step4(Workspace<Index>& s, size_t row, size_t col) {
    flipPath(s, row, col);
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

// Shifts by the smallest uncovered value: the clock moves to the least level
// or slack of an uncovered row, and the rows that reach it list their zeros.
template <class Index>
Next step5(Workspace<Index>& s) {
    const size_t m = s.nRows;
    const double* level = s.freeLevel.data();
    const double* slack = s.slack.data();  // both +Inf when covered
    double h = kInf;
    size_t r = 0;
#if defined(__GNUC__)
    Lanes least = {kInf, kInf};
    for (; r + 2 <= m; r += 2) {
        const Lanes l = lanes(level + r), k = lanes(slack + r);
        const Lanes v = l < k ? l : k;
        least = v < least ? v : least;
    }
    h = std::min(least[0], least[1]);
#endif
    for (; r < m; ++r) h = std::min(h, std::min(level[r], slack[r]));
    s.t = h;
    beginEpoch(s);
    // The rows that reach the clock list their zeros, in row order; four
    // rows a test (the least of their levels and slacks tells).
    auto reach = [&](size_t row) {
        if (level[row] <= h) registerFree(s, row);
        if (slack[row] <= h) registerSlack(s, row);
    };
    r = 0;
#if defined(__GNUC__)
    for (; r + 4 <= m; r += 4) {
        const Lanes l0 = lanes(level + r), l1 = lanes(level + r + 2);
        const Lanes k0 = lanes(slack + r), k1 = lanes(slack + r + 2);
        const Lanes v0 = l0 < k0 ? l0 : k0, v1 = l1 < k1 ? l1 : k1;
        const Lanes v = v0 < v1 ? v0 : v1;
        if (v[0] <= h || v[1] <= h)
            for (size_t q = r; q < r + 4; ++q) reach(q);
    }
#endif
    for (; r < m; ++r) reach(r);
    return Next::step3;
}

// The free columns after the initial stars, and each row's minimum over them.
template <class Index>
void setUpFreeColumns(Workspace<Index>& s) {
    const size_t m = s.nRows, n = s.nCols;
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

// The search from the reduced costs and initial stars of state, taken into
// s, until every line of the smaller dimension holds a star; writes the
// assignment. The costs are left as they were. False when the interrupt
// stopped it.
template <class Index>
bool search(double* assignment, SearchState<Index>& state, Workspace<Index>& s,
            const Interrupt& interrupt) {
    static_cast<SearchState<Index>&>(s) = std::move(state);
    allocate(s);
    setUpFreeColumns(s);
    return runSteps(s, assignment, interrupt);
}

// Which searches may run: any, or the steps alone.
enum class Method { any, steps };

// Back to the stars of the initial reduction, for another search.
template <class Index>
void restoreStars(SearchState<Index>& s, const std::vector<size_t>& starColOfRow,
                  const std::vector<size_t>& starRowOfCol, size_t nStars) {
    s.starColOfRow = starColOfRow;
    s.starRowOfCol = starRowOfCol;
    s.nStars = nStars;
    for (size_t c = 0; c < s.nCols; ++c) s.colCovered[c] = starRowOfCol[c] != kNone;
}

// Whether the offset search's result is provably the steps': its offsets are
// duals of the reduced costs w, and the certificate on w proves the optimum
// unique by more than the steps' rounding from w on could move (w is what
// the steps work on after their reduction, and an assignment's cost on w
// differs from its cost on C by the same reduction total). maxCost bounds w,
// whose least entry is 0.
template <class Index>
UniqueOutcome certified(const double* assignment, const Workspace<Index>& s, double maxCost,
                        const Interrupt& interrupt) {
    const size_t m = s.nRows, n = s.nCols;
    // The working entry is w + rowOffset - colOffset, with colOffset =
    // freeOffset for a free column.
    std::vector<double> u, v;
    if (m <= n) {
        u.resize(m);
        v.assign(n, 0.0);
        for (size_t r = 0; r < m; ++r) u[r] = s.freeOffset - s.rowOffset[r];
        for (size_t c = 0; c < n; ++c)
            if (s.starRowOfCol[c] != kNone) v[c] = std::min(s.colOffset[c] - s.freeOffset, 0.0);
    } else {
        u.assign(s.colOffset.begin(), s.colOffset.end());
        v.resize(m);
        for (size_t r = 0; r < m; ++r) v[r] = -s.rowOffset[r];
    }
    return provedUnique(assignment, s.w.get(), m, n, u.data(), v.data(), maxCost, 0.0, interrupt);
}

// Where the search computes every value exactly (quantum), its decisions are
// the steps'. Elsewhere, with certify, it runs and keeps its result when the
// certificate proves it unique by a margin; otherwise the steps run on the
// working matrix itself. Returns the way taken, none when the interrupt
// stopped it.
template <class Index>
AssignmentPath solve(double* assignment, std::unique_ptr<double[]> w, size_t nRows, size_t nCols,
                     Method method, double quantum, bool certify, double maxCost,
                     const Interrupt& interrupt) {
    SearchState<Index> state;
    allocateState(state, std::move(w), nRows, nCols);
    if (initialStars(state, quantum) && method == Method::any) {
        Workspace<Index> s;
        return search(assignment, state, s, interrupt) ? AssignmentPath::search : AssignmentPath::none;
    }
    if (certify) {
        const std::vector<size_t> starColOfRow = state.starColOfRow, starRowOfCol = state.starRowOfCol;
        const size_t nStars = state.nStars;
        {
            Workspace<Index> s;
            if (!search(assignment, state, s, interrupt)) return AssignmentPath::none;
            switch (certified(assignment, s, maxCost, interrupt)) {
                case UniqueOutcome::found: return AssignmentPath::certifiedSearch;
                case UniqueOutcome::interrupted: return AssignmentPath::none;
                default: break;
            }
            state = std::move(static_cast<SearchState<Index>&>(s));
        }
        restoreStars(state, starColOfRow, starRowOfCol, nStars);
        std::fill(assignment, assignment + nRows, 0.0);
    }
    return stepsInPlace(assignment, state, interrupt) ? AssignmentPath::steps : AssignmentPath::none;
}

// Checks C, copies it into the working matrix (forbidden pairs replaced by a
// large stand-in, huge costs scaled) and runs a search: the offset search
// where it is exact, else (method any) the certified offset search when
// certify, else the steps.
AssignmentStatus runSearch(double* assignment, double* cost, const double* C, size_t nRows,
                           size_t nCols, Method method, bool certify, AssignmentPath* path,
                           const Interrupt& interrupt) {
    *cost = 0;
    for (size_t r = 0; r < nRows; ++r) assignment[r] = 0;
    const size_t n = nRows * nCols;
    if (n == 0) return AssignmentStatus::ok;

    std::unique_ptr<double[]> w(new double[n]);
    double maxFinite = -1.0, minFinite = kInf;
    bool anyInfinite = false;
    // False when v stops the call (a NaN or a negative entry).
    auto take = [&](size_t i) {
        const double v = C[i];
        if (std::isnan(v)) return false;
        if (std::isinf(v)) {
            anyInfinite = true;
        } else if (v < 0) {
            return false;
        } else {
            maxFinite = std::max(maxFinite, v);
            minFinite = std::min(minFinite, v);
        }
        w[i] = v;
        return true;
    };
    size_t i = 0;
#if defined(__GNUC__)
    // Two entries a step; a pair holding an infinite, negative or NaN entry
    // is taken entry by entry.
    const Lanes zero = {0, 0}, finite = {DBL_MAX, DBL_MAX};
    Lanes top = {-1.0, -1.0}, bottom = {kInf, kInf};
    for (; i + 2 <= n; i += 2) {
        const Lanes v = lanes(C + i);
        const auto plain = (v >= zero) & (v <= finite);
        if (plain[0] & plain[1]) {
            store(&w[i], v);
            top = v > top ? v : top;
            bottom = v < bottom ? v : bottom;
        } else if (!take(i)) {
            break;
        } else if (!take(i + 1)) {
            ++i;
            break;
        }
    }
    maxFinite = std::max(maxFinite, std::max(top[0], top[1]));
    minFinite = std::min(minFinite, std::min(bottom[0], bottom[1]));
#endif
    for (; i < n; ++i)
        if (!take(i)) break;
    if (i < n) return std::isnan(C[i]) ? AssignmentStatus::nanEntry : AssignmentStatus::negativeEntry;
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

    // Every value of the offset search is a sum of working entries and
    // shifts below 3 W (W the largest working entry): with entries whole
    // multiples of 2^(e - 50), W < 2^(e + 1), they are all exact, and so are
    // those of the steps. The entries are tested as the reduction finds the
    // minima.
    const double largest = anyInfinite ? big : std::ldexp(maxFinite, -scaleExp);
    const double quantum = largest > 0 ? std::ldexp(1.0, std::ilogb(largest) - 50) : 1.0;
    certify = certify && !anyInfinite && scaleExp == 0;
    // No reduced entry exceeds this (rounding is monotone).
    const double reducedBound = maxFinite - minFinite;

    const AssignmentPath taken =
        n < std::numeric_limits<std::uint32_t>::max()
            ? solve<std::uint32_t>(assignment, std::move(w), nRows, nCols, method, quantum, certify,
                                   reducedBound, interrupt)
            : solve<size_t>(assignment, std::move(w), nRows, nCols, method, quantum, certify,
                            reducedBound, interrupt);
    if (taken == AssignmentPath::none) return AssignmentStatus::interrupted;
    computeassignmentcost(assignment, cost, C, nRows);
    if (path) *path = taken;
    return AssignmentStatus::ok;
}

}  // namespace
}  // namespace hungarian_search

using hungarian_search::Method;

AssignmentStatus hungarianSearch(double* assignment, double* cost, const double* C,
                                 size_t nRows, size_t nCols, const Interrupt& interrupt) {
    return hungarian_search::runSearch(assignment, cost, C, nRows, nCols, Method::any, true, nullptr,
                                       interrupt);
}

AssignmentStatus hungarianSteps(double* assignment, double* cost, const double* C,
                                size_t nRows, size_t nCols, const Interrupt& interrupt) {
    return hungarian_search::runSearch(assignment, cost, C, nRows, nCols, Method::steps, false,
                                       nullptr, interrupt);
}

// An optimum that is unique by more than the steps' rounding can move is
// their own result: return it without searching. Square-ish costs with
// fewer entries than this are searched at once, the search being as quick
// there.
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
        const UniqueOutcome outcome = tryShortcut ? uniqueOptimum(assignment, C, nRows, nCols, interrupt)
                                                  : UniqueOutcome::unsolved;
        switch (outcome) {
            case UniqueOutcome::found:
                hungarian_search::computeassignmentcost(assignment, cost, C, nRows);
                taken = AssignmentPath::uniqueOptimum;
                break;
            case UniqueOutcome::undecided:  // the certificate would fail again
            case UniqueOutcome::unsolved:
                status = hungarian_search::runSearch(assignment, cost, C, nRows, nCols, Method::any,
                                                     outcome == UniqueOutcome::unsolved, &taken, interrupt);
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
