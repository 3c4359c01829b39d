// Host-free cores of the index utilities: linear indices to subscripts,
// positions grouped by label, the lower-triangle pattern test and the scan for
// the next selected position. Plain arrays in and out, no host calls; a core
// that meets a value it must not convert or follow stops and says where, and
// the entry file reports it.
#ifndef INDEX_UTILS_H
#define INDEX_UTILS_H

#include "int_range.h"
#include "parallel.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <vector>

// ---- Linear indices to subscripts -------------------------------------------

// t = v - 1, computed in v's floating type and truncated toward zero to int;
// false when the truncated value is no int (NaN, infinite, out of range).
template <class F>
inline bool zeroBasedIndex(F v, int& t) {
    const F d = v - F(1);
    if (!fitsInt(double(d))) return false;
    t = int(d);
    return true;
}
// t = v - 1 for an int32 index; false when that overflows.
inline bool zeroBasedIndex(int v, int& t) {
    if (v == INT_MIN) return false;
    t = v - 1;
    return true;
}

namespace index_detail {

template <bool WithCols, class T>
std::size_t linearToSubs(const T* ind, std::size_t begin, std::size_t end, int p, T* rows,
                         T* cols) {
    for (std::size_t i = begin; i < end; ++i) {
        int t;
        if (!zeroBasedIndex(ind[i], t)) return i;
        const int quotient = t / p;
        if (quotient == INT_MAX) return i;  // quotient + 1 overflows (p = 1)
        rows[i] = T(t % p + 1);
        if (WithCols) cols[i] = T(quotient + 1);
    }
    return end;
}

}  // namespace index_detail

// For i in [begin, end), with t = ind[i] - 1 as zeroBasedIndex gives it:
// rows[i] = t mod p + 1 and, when cols is not null, cols[i] = t div p + 1,
// where div and mod truncate toward zero (the remainder takes t's sign),
// stored in T. p >= 1. Returns end, or the position of the first index whose
// t or t div p + 1 is no int (the elements before it are written). Each
// element depends on its index alone, so ranges can be converted apart.
template <class T>
std::size_t linearToSubs(const T* ind, std::size_t begin, std::size_t end, int p, T* rows,
                         T* cols) {
    return cols ? index_detail::linearToSubs<true>(ind, begin, end, p, rows, cols)
                : index_detail::linearToSubs<false>(ind, begin, end, p, rows, cols);
}

// Indices a thread gets at least; fewer stay on the calling thread.
constexpr std::size_t kLinearToSubsGrain = std::size_t(1) << 18;

// linearToSubs over [0, n), in element ranges on threads of their own
// (parallel.h) of at least `grain` indices each. Returns n, or the position
// of the first index that cannot be converted, as one pass would; elements
// of other ranges past that position may be written too. The interrupt is
// asked about every kPollEntries indices of each range; once it stopped the
// pass (interrupt.requested()), the result means nothing.
template <class T>
std::size_t linearToSubsParallel(const T* ind, std::size_t n, int p, T* rows, T* cols,
                                 std::size_t grain = kLinearToSubsGrain,
                                 const Interrupt& interrupt = Interrupt::never()) {
    return parallel::forRangesUntil(n, grain, [&](std::size_t begin, std::size_t end) {
        return linearToSubs(ind, begin, end, p, rows, cols);
    }, interrupt);
}

// ---- Positions grouped by label ---------------------------------------------

// Groups the positions 0..n-1 of classes by their 0-based label; a negative
// label belongs to no group, and every label must be below K (the caller
// checks). counts (K values, zero on input) receive the number of positions
// of each label. Then group(k, counts[k]) is called for k = 0..K-1 in order
// and returns the storage of group k (counts[k] values), which is filled with
// position + base in increasing order of position. The interrupt is asked
// before every kPollEntries positions of both passes; false when it stopped
// them (counts and groups then partly filled).
template <class Position, class Group>
bool classes2indexes(const int* classes, std::size_t n, int* counts, int K, Group group,
                     Position base, const Interrupt& interrupt = Interrupt::never()) {
    for (std::size_t b = 0; b < n; b += kPollEntries) {
        if (interrupt.requested()) return false;
        for (std::size_t i = b, e = std::min(n, b + kPollEntries); i < e; ++i)
            if (classes[i] >= 0) ++counts[classes[i]];
    }
    std::vector<Position*> cursor(K);
    for (int k = 0; k < K; ++k) cursor[k] = group(k, counts[k]);
    for (std::size_t b = 0; b < n; b += kPollEntries) {
        if (interrupt.requested()) return false;
        for (std::size_t i = b, e = std::min(n, b + kPollEntries); i < e; ++i) {
            const int c = classes[i];
            if (c >= 0) *cursor[c]++ = Position(i) + base;
        }
    }
    return true;
}

// ---- Lower-triangle pattern -------------------------------------------------

// 1 when no stored entry of the N compressed columns (row indices ir, column
// starts jc) lies above the diagonal (row < column), else 0. Rows increase
// within a column, so a column holds such an entry exactly when its first
// entry is one: only the first entry of each column is read.
template <class Index>
int aux(const Index* ir, const Index* jc, Index N) {
    for (Index j = 0; j < N; ++j)
        if (jc[j] < jc[j + 1] && ir[jc[j]] < j) return 0;
    return 1;
}

// ---- Next selected position -------------------------------------------------

// True when the 1-based index v selects one of nFlags flags.
inline bool selectsFlag(int v, std::size_t nFlags) {
    return v >= 1 && std::size_t(v) <= nFlags;
}

// The first position q in [pos, nOrder) of order whose flag flags[order[q]-1]
// is non-zero (flags are bytes, set when non-zero). The scan also stops at the
// first position whose order value selects no flag (selectsFlag), before
// reading it, and returns nOrder when it reaches the end of order.
inline std::size_t find_next_nonzero(const unsigned char* flags, std::size_t nFlags,
                                     const int* order, std::size_t nOrder, std::size_t pos) {
    for (std::size_t q = pos; q < nOrder; ++q) {
        const int v = order[q];
        if (!selectsFlag(v, nFlags) || flags[v - 1] != 0) return q;
    }
    return nOrder;
}

#endif
