// The Hungarian steps on the working matrix itself, for costs on which the
// offset search could round otherwise than the plain full-matrix steps. Each
// entry goes through exactly the operations of the plain steps, in their
// order: step5 adds h to the entries of a covered row, then subtracts h from
// those of an uncovered column, so an entry of a covered row in an uncovered
// column becomes (x + h) - h. The decisions (exact comparisons with 0 and
// the smallest uncovered entry) are then the plain steps' on every input.
// What the plain steps rescan is kept instead:
//
// - A shift touches the uncovered columns, every row of them, in one pass
//   that also finds each uncovered row's least entry (step5 takes the least)
//   and the zeros it makes, listed per column as in the offset search.
//   Entries of covered rows in covered columns only ever take additions,
//   which wait: the phase keeps its shifts, and a covered column applies
//   them, row by row in shift order, when it is uncovered or when the phase
//   ends. Uncovered rows in covered columns do not change.
// - A free column is uncovered in every phase. The pass of a shift over the
//   free columns also keeps, for every row, its least and second least free
//   entry and every zero: all that the next phase start needs once the
//   column just starred has left them, so it reads the free columns again
//   only when no shift came between two phase starts (or the zeros were too
//   many to keep).
//
// A shift makes a zero at the smallest uncovered entry (x - x is 0) and each
// such zero is primed, covering a row or ending the phase, so a phase shifts
// at most k + 1 times. The work of a shift is n_rows times the number of
// uncovered columns.
#include "hungarian_search.h"

namespace hungarian_search {
namespace {

// What is known of the free columns from the last pass over all of them:
// per row the least and second least entry (with multiplicity) and every
// zero; after one column has left them, still the least; else nothing.
enum class FreeState { stale, exact, leastOnly };

template <class Index>
struct Steps : SearchState<Index> {
    std::vector<size_t> freeCols;  // ascending
    std::vector<double> rowAdd;    // per row, what the shift adds: h while covered, else 0
    std::vector<double> live;      // per row, 0 while uncovered, +Inf while covered
    // Per row, its least entry in the free columns (every row) and in the
    // columns uncovered in the phase (uncovered rows): step5 takes the least.
    std::vector<double> freeLeast, freeSecond, slack;
    // The zeros of the free columns, any row, in column then row order.
    std::vector<size_t> freeZeroCol, freeZeroRow;
    size_t freeZeroCapacity = 0;
    FreeState freeState = FreeState::stale;
    size_t freeGone = kNone;  // the column that left the free columns since the last pass
    // The shifts of the phase, and how many of coveredRows (a prefix, in the
    // order they were covered) each one found covered.
    std::vector<double> shifts;
    std::vector<size_t> coveredBefore;
    std::vector<double> column;  // a covered column's entries of the covered rows
};

template <class Index>
void allocate(Steps<Index>& s) {
    const size_t m = s.nRows, n = s.nCols;
    s.freeCols.reserve(n);
    for (size_t c = 0; c < n; ++c)
        if (s.starRowOfCol[c] == kNone) s.freeCols.push_back(c);
    s.rowAdd.assign(m, 0.0);
    s.live.assign(m, 0.0);
    s.freeLeast.assign(m, kInf);
    s.freeSecond.assign(m, kInf);
    s.slack.assign(m, kInf);
    // Beyond this many zeros, the next phase start reads the free columns again.
    s.freeZeroCapacity = 4 * (m + n);
    s.freeZeroCol.reserve(s.freeZeroCapacity);
    s.freeZeroRow.reserve(s.freeZeroCapacity);
    s.shifts.reserve(s.k + 1);
    s.coveredBefore.reserve(s.k + 1);
    s.column.resize(s.k);
}

// x + rowAdd - h for the entries of a shift (the plain steps' order: the
// covered row's addition, then the uncovered column's subtraction).
template <bool kShift>
inline double shifted(double x, double add, double h) {
    return kShift ? (x + add) - h : x;
}

#if defined(__GNUC__)
template <bool kShift>
inline Lanes shifted(Lanes x, Lanes add, Lanes h) {
    return kShift ? (x + add) - h : x;
}
#endif

// One pass down a column uncovered in the phase: with kShift, every entry
// first takes the shift h; then the entries of the uncovered rows lower
// their slacks, and their zeros are listed.
template <bool kShift, class Index>
void passColumn(Steps<Index>& s, size_t c, double h) {
    const size_t m = s.nRows;
    double* wc = &s.w[m * c];
    const double* add = s.rowAdd.data();
    const double* live = s.live.data();
    double* slack = s.slack.data();
    size_t r = 0;
#if defined(__GNUC__)
    // Four rows a step, each lane computing exactly what the scalar rows
    // below compute; a step holding a zero (its least entry tells: two
    // scalar tests cost less than a test of a comparison mask) is listed row
    // by row.
    const Lanes vh = {h, h};
    for (; r + 4 <= m; r += 4) {
        const Lanes w0 = shifted<kShift>(lanes(wc + r), lanes(add + r), vh);
        const Lanes w1 = shifted<kShift>(lanes(wc + r + 2), lanes(add + r + 2), vh);
        if (kShift) {
            store(wc + r, w0);
            store(wc + r + 2, w1);
        }
        const Lanes v0 = w0 + lanes(live + r), v1 = w1 + lanes(live + r + 2);
        const Lanes s0 = lanes(slack + r), s1 = lanes(slack + r + 2);
        store(slack + r, v0 < s0 ? v0 : s0);
        store(slack + r + 2, v1 < s1 ? v1 : s1);
        const Lanes low = v0 < v1 ? v0 : v1;  // entries are never negative
        if (low[0] == 0 || low[1] == 0) {
            if (v0[0] == 0) markZero(s, c, r);
            if (v0[1] == 0) markZero(s, c, r + 1);
            if (v1[0] == 0) markZero(s, c, r + 2);
            if (v1[1] == 0) markZero(s, c, r + 3);
        }
    }
#endif
    for (; r < m; ++r) {
        if (kShift) wc[r] = shifted<true>(wc[r], add[r], h);
        const double v = wc[r] + live[r];
        if (v < slack[r]) slack[r] = v;
        if (v == 0) markZero(s, c, r);
    }
}

// One pass down free column c, part of a pass over all of them: with
// kShift, every entry first takes the shift h; then every row's least and
// second least free entries take it in, its zeros are kept, and those of
// the uncovered rows listed.
template <bool kShift, class Index>
void passFreeColumn(Steps<Index>& s, size_t c, double h) {
    const size_t m = s.nRows;
    double* wc = &s.w[m * c];
    const double* add = s.rowAdd.data();
    const double* live = s.live.data();
    double* least = s.freeLeast.data();
    double* second = s.freeSecond.data();
    auto zeroAt = [&](size_t r) {
        if (s.freeZeroCol.size() < s.freeZeroCapacity) {
            s.freeZeroCol.push_back(c);
            s.freeZeroRow.push_back(r);
        } else {
            s.freeState = FreeState::stale;  // too many to keep: read again
        }
        if (live[r] == 0) markZero(s, c, r);
    };
    size_t r = 0;
#if defined(__GNUC__)
    const Lanes vh = {h, h};
    for (; r + 4 <= m; r += 4) {
        const Lanes x0 = shifted<kShift>(lanes(wc + r), lanes(add + r), vh);
        const Lanes x1 = shifted<kShift>(lanes(wc + r + 2), lanes(add + r + 2), vh);
        if (kShift) {
            store(wc + r, x0);
            store(wc + r + 2, x1);
        }
        const Lanes a0 = lanes(least + r), a1 = lanes(least + r + 2);
        const Lanes b0 = lanes(second + r), b1 = lanes(second + r + 2);
        const Lanes hi0 = a0 < x0 ? x0 : a0, hi1 = a1 < x1 ? x1 : a1;
        store(second + r, hi0 < b0 ? hi0 : b0);
        store(second + r + 2, hi1 < b1 ? hi1 : b1);
        store(least + r, x0 < a0 ? x0 : a0);
        store(least + r + 2, x1 < a1 ? x1 : a1);
        const Lanes low = x0 < x1 ? x0 : x1;
        if (low[0] == 0 || low[1] == 0) {
            if (x0[0] == 0) zeroAt(r);
            if (x0[1] == 0) zeroAt(r + 1);
            if (x1[0] == 0) zeroAt(r + 2);
            if (x1[1] == 0) zeroAt(r + 3);
        }
    }
#endif
    for (; r < m; ++r) {
        const double x = shifted<kShift>(wc[r], add[r], h);
        if (kShift) wc[r] = x;
        const double hi = least[r] < x ? x : least[r];
        if (hi < second[r]) second[r] = hi;
        if (x < least[r]) least[r] = x;
        if (x == 0) zeroAt(r);
    }
}

// A pass over all free columns, from scratch.
template <bool kShift, class Index>
void passFreeColumns(Steps<Index>& s, double h) {
    std::fill(s.freeLeast.begin(), s.freeLeast.end(), kInf);
    std::fill(s.freeSecond.begin(), s.freeSecond.end(), kInf);
    s.freeZeroCol.clear();
    s.freeZeroRow.clear();
    s.freeState = FreeState::exact;
    s.freeGone = kNone;
    for (const size_t c : s.freeCols) passFreeColumn<kShift>(s, c, h);
}

// Applies to the covered rows' entries of covered column c the shifts of
// the phase they have waited for: shift j adds to the rows covered before it.
template <class Index>
void catchUp(Steps<Index>& s, size_t c) {
    const size_t nShifts = s.shifts.size();
    if (nShifts == 0 || s.coveredRows.empty()) return;
    double* wc = &s.w[s.nRows * c];
    double* x = s.column.data();
    const size_t rows = s.coveredBefore[nShifts - 1];
    for (size_t i = 0; i < rows; ++i) x[i] = wc[s.coveredRows[i]];
    for (size_t j = 0; j < nShifts; ++j) {
        const double h = s.shifts[j];
        for (size_t i = 0, end = s.coveredBefore[j]; i < end; ++i) x[i] += h;
    }
    for (size_t i = 0; i < rows; ++i) wc[s.coveredRows[i]] = x[i];
}

template <class Index>
void coverRow(Steps<Index>& s, size_t r) {
    s.rowCovered[r] = 1;
    s.coveredRows.push_back(r);
    s.live[r] = s.slack[r] = kInf;
}

// The starred column c joins the uncovered region: its waiting additions are
// made, then its uncovered zeros listed and the slacks lowered.
template <class Index>
void uncoverColumn(Steps<Index>& s, size_t c) {
    catchUp(s, c);
    s.colCovered[c] = 0;
    s.uncoveredCols.push_back(c);
    passColumn<false>(s, c, 0.0);
}

// Augments along the alternating path that starts at the prime (row, col);
// the covered columns take the phase's waiting additions, and every row is
// uncovered.
template <class Index>
Next step4(Steps<Index>& s, size_t row, size_t col) {
    flipPath(s, row, col);
    if (!s.shifts.empty() && !s.coveredRows.empty())
        for (size_t c = 0; c < s.nCols; ++c)
            if (s.colCovered[c]) catchUp(s, c);
    for (const size_t r : s.coveredRows) {
        s.rowCovered[r] = 0;
        s.live[r] = 0;
        s.rowAdd[r] = 0;
    }
    s.coveredRows.clear();
    s.shifts.clear();
    s.coveredBefore.clear();
    return Next::step2a;
}

// Covers every column holding a star: the columns uncovered in the phase and
// the free column just starred, which leaves the free columns (each row's
// least free entry then known from the last pass while that was exact).
template <class Index>
Next step2a(Steps<Index>& s) {
    for (const size_t c : s.uncoveredCols) s.colCovered[c] = 1;
    s.uncoveredCols.clear();
    if (s.pathEnd != kNone) {
        const size_t c = s.pathEnd;
        s.freeCols.erase(std::lower_bound(s.freeCols.begin(), s.freeCols.end(), c));
        s.colCovered[c] = 1;
        s.pathEnd = kNone;
        if (s.freeState == FreeState::exact) {
            const double* wc = &s.w[s.nRows * c];
            for (size_t r = 0; r < s.nRows; ++r)
                if (wc[r] == s.freeLeast[r]) s.freeLeast[r] = s.freeSecond[r];
            s.freeState = FreeState::leastOnly;
            s.freeGone = c;
        } else {
            s.freeState = FreeState::stale;
        }
    }
    return Next::step2b;
}

// Finishes when k columns are covered; otherwise starts a phase: every row
// uncovered, the zeros of the free columns listed (those the last pass kept,
// or all read again).
template <class Index>
Next step2b(Steps<Index>& s, double* assignment) {
    if (s.nStars == s.k) {
        buildassignmentvector(assignment, s);
        return Next::done;
    }
    beginEpoch(s);
    std::fill(s.slack.begin(), s.slack.end(), kInf);
    if (s.freeState == FreeState::stale) {
        passFreeColumns<false>(s, 0.0);
    } else {
        for (size_t i = 0; i < s.freeZeroCol.size(); ++i)
            if (s.freeZeroCol[i] != s.freeGone) markZero(s, s.freeZeroCol[i], s.freeZeroRow[i]);
    }
    return Next::step3;
}

// Shifts by the smallest uncovered entry: one pass over the uncovered
// columns; the covered columns' additions wait.
template <class Index>
Next step5(Steps<Index>& s) {
    const size_t m = s.nRows;
    const double* least = s.freeLeast.data();
    const double* live = s.live.data();
    const double* slack = s.slack.data();
    double h = kInf;
    size_t r = 0;
#if defined(__GNUC__)
    Lanes low = {kInf, kInf};
    for (; r + 2 <= m; r += 2) {
        const Lanes f = lanes(least + r) + lanes(live + r), k = lanes(slack + r);  // +Inf when covered
        const Lanes v = f < k ? f : k;
        low = v < low ? v : low;
    }
    h = std::min(low[0], low[1]);
#endif
    for (; r < m; ++r) h = std::min(h, std::min(least[r] + live[r], slack[r]));
    s.shifts.push_back(h);
    s.coveredBefore.push_back(s.coveredRows.size());
    for (const size_t cr : s.coveredRows) s.rowAdd[cr] = h;
    beginEpoch(s);
    std::fill(s.slack.begin(), s.slack.end(), kInf);
    passFreeColumns<true>(s, h);
    for (const size_t c : s.uncoveredCols) passColumn<true>(s, c, h);
    return Next::step3;
}

template <class Index>
bool run(double* assignment, SearchState<Index>& state, const Interrupt& interrupt) {
    Steps<Index> s;
    static_cast<SearchState<Index>&>(s) = std::move(state);
    allocate(s);
    const bool done = runSteps(s, assignment, interrupt);
    state = std::move(static_cast<SearchState<Index>&>(s));
    return done;
}

}  // namespace

bool stepsInPlace(double* assignment, SearchState<std::uint32_t>& state, const Interrupt& interrupt) {
    return run(assignment, state, interrupt);
}
bool stepsInPlace(double* assignment, SearchState<size_t>& state, const Interrupt& interrupt) {
    return run(assignment, state, interrupt);
}

}  // namespace hungarian_search
