#include "countdown_interrupt.h"
#include "index_literal.h"
#include "index_utils.h"
#include "thread_cap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using std::size_t;

// ---- linearToSubs -----------------------------------------------------------

struct SubsCase {
    double index;
    int p;
    double row, col;  // NaN: the index is refused
};

template <class T>
void checkSubs(const SubsCase& c) {
    const T ind = T(c.index);
    T rows = T(-99), cols = T(-99);
    const size_t done = linearToSubs(&ind, 0, 1, c.p, &rows, &cols);
    if (std::isnan(c.row)) {
        EXPECT_EQ(done, 0u) << "index " << c.index << " p " << c.p << " should be refused";
    } else {
        ASSERT_EQ(done, 1u) << "index " << c.index << " p " << c.p;
        EXPECT_EQ(rows, T(c.row)) << "index " << c.index << " p " << c.p;
        EXPECT_EQ(cols, T(c.col)) << "index " << c.index << " p " << c.p;
    }
}

const double kRefused = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(LinearToSubs, DoubleIndices) {
    const SubsCase cases[] = {
        {1, 3, 1, 1},   {3, 3, 3, 1},   {4, 3, 1, 2},   {12, 3, 3, 4},
        {13, 3, 1, 5},                  // beyond p*q: a column beyond q
        {2.7, 2, 2, 1},                 // t = trunc(1.7) = 1
        {0.5, 3, 1, 1},                 // t = trunc(-0.5) = 0: subtracted before truncating
        {0, 3, 0, 1},                   // t = -1: remainder -1, quotient 0
        {-4, 3, -1, 0},                 // t = -5: remainder takes t's sign
        {-5, 3, 1, -1},                 // t = -6
        {7, 1, 1, 7},
        {2147483647.0, 1, 1, 2147483647.0},      // t = INT_MAX - 1
        {2147483648.0, 1, kRefused, 0},          // t = INT_MAX: t/p + 1 overflows
        {2147483648.0, 2, 2, 1073741824.0},      // the same t with p = 2 fits
        {2147483648.9, 2, 2, 1073741824.0},      // t = trunc(INT_MAX + 0.9)
        {2147483649.0, 2, kRefused, 0},          // t = 2^31
        {-2147483647.0, 1, 1, -2147483647.0},    // t = INT_MIN
        {-2147483647.9, 3, -1, -715827881.0},    // t = trunc(INT_MIN - 0.9) = INT_MIN
        {-2147483648.0, 1, kRefused, 0},         // t below INT_MIN
        {kInf, 5, kRefused, 0},
        {-kInf, 5, kRefused, 0},
        {kRefused, 5, kRefused, 0},
    };
    for (const SubsCase& c : cases) checkSubs<double>(c);
}

TEST(LinearToSubs, SingleIndicesUseSingleArithmetic) {
    const SubsCase cases[] = {
        {1, 3, 1, 1}, {12, 3, 3, 4}, {2.5, 2, 2, 1}, {0, 3, 0, 1},
        // 2^24 + 2 minus 1 rounds to 2^24 in single precision (2^24 + 1 in
        // double), and the row 2^24 + 1 is stored as 2^24.
        {16777218.0, 1000000000, 16777216.0, 1},
        {2147483648.0, 1, kRefused, 0},
        {kRefused, 2, kRefused, 0},
    };
    for (const SubsCase& c : cases) checkSubs<float>(c);
}

TEST(LinearToSubs, Int32Indices) {
    const SubsCase cases[] = {
        {1, 3, 1, 1},     {12, 3, 3, 4}, {0, 3, 0, 1}, {-4, 3, -1, 0},
        {INT_MAX, 1, 1, INT_MAX},       // t = INT_MAX - 1 fits with p = 1
        {INT_MAX, 7, 2147483646 % 7 + 1, 2147483646 / 7 + 1},
        {INT_MIN + 1, 1, 1, INT_MIN + 1},
        {INT_MIN, 3, kRefused, 0},      // v - 1 overflows
    };
    for (const SubsCase& c : cases) checkSubs<int>(c);
}

TEST(LinearToSubs, RangesAndRowsOnly) {
    const std::vector<double> ind = {1, 2, 3, 4, 5, 6, 7};
    std::vector<double> rows(7, -1), cols(7, -1), rowsOnly(7, -1);
    // Two ranges give the whole conversion and leave nothing outside them.
    EXPECT_EQ(linearToSubs(ind.data(), 2, 5, 3, rows.data(), cols.data()), 5u);
    EXPECT_EQ(rows, (std::vector<double>{-1, -1, 3, 1, 2, -1, -1}));
    EXPECT_EQ(linearToSubs(ind.data(), 0, 2, 3, rows.data(), cols.data()), 2u);
    EXPECT_EQ(linearToSubs(ind.data(), 5, 7, 3, rows.data(), cols.data()), 7u);
    EXPECT_EQ(rows, (std::vector<double>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(cols, (std::vector<double>{1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(linearToSubs(ind.data(), 0, 7, 3, rowsOnly.data(), (double*)nullptr), 7u);
    EXPECT_EQ(rowsOnly, rows);
    // A refused index stops the range there, with the elements before it written.
    const std::vector<double> bad = {4, 5, NAN, 6};
    std::vector<double> r(4, -1), c(4, -1);
    EXPECT_EQ(linearToSubs(bad.data(), 0, 4, 3, r.data(), c.data()), 2u);
    EXPECT_EQ(r, (std::vector<double>{1, 2, -1, -1}));
    EXPECT_EQ(linearToSubs(bad.data(), 0, 4, 3, r.data(), (double*)nullptr), 2u);
}

// Split over element ranges on threads: the same subscripts for every thread
// count, and the position of the first index that does not convert, wherever
// the refused indices fall among the parts.
template <class T>
void checkThreadCounts(const std::vector<T>& ind, int p, size_t grain) {
    const size_t n = ind.size();
    std::vector<T> wantRows(n, T(-7)), wantCols(n, T(-7));
    const size_t wantStop = linearToSubs(ind.data(), 0, n, p, wantRows.data(), wantCols.data());
    for (const std::string& threads : threadCounts()) {
        ThreadCap cap(threads.c_str());
        std::vector<T> rows(n, T(-7)), cols(n, T(-7)), rowsOnly(n, T(-7));
        const size_t stop = linearToSubsParallel(ind.data(), n, p, rows.data(), cols.data(), grain);
        ASSERT_EQ(stop, wantStop) << n << " indices, " << threads << " threads";
        ASSERT_EQ(linearToSubsParallel(ind.data(), n, p, rowsOnly.data(), (T*)nullptr, grain), wantStop);
        // Before the stop every element is written as one pass writes it.
        for (size_t i = 0; i < stop; ++i) {
            ASSERT_EQ(rows[i], wantRows[i]) << "element " << i << ", " << threads << " threads";
            ASSERT_EQ(cols[i], wantCols[i]) << "element " << i << ", " << threads << " threads";
            ASSERT_EQ(rowsOnly[i], wantRows[i]) << "element " << i << ", " << threads << " threads";
        }
    }
}

TEST(LinearToSubs, ThreadCountsGiveTheSameSubscripts) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> v(-50, 1000000);
    for (size_t n : {1u, 1001u, 300007u}) {
        std::vector<double> d(n);
        for (double& x : d) x = v(rng) + 0.25;
        std::vector<float> f(d.begin(), d.end());
        std::vector<int> i32(n);
        for (size_t k = 0; k < n; ++k) i32[k] = int(d[k]);
        for (size_t grain : {size_t(3), size_t(1000), kLinearToSubsGrain}) {
            checkThreadCounts(d, 997, grain);
            checkThreadCounts(f, 13, grain);
            checkThreadCounts(i32, 1, grain);
        }
        // refused indices in one part, in several, and in the last
        for (std::vector<size_t> bad : {std::vector<size_t>{n - 1}, {n / 2, n - 1}, {n / 3, n / 2}}) {
            std::vector<double> withBad = d;
            std::vector<int> i32Bad = i32;
            for (size_t k : bad) withBad[k] = kInf, i32Bad[k] = INT_MIN;
            checkThreadCounts(withBad, 997, 3);
            checkThreadCounts(i32Bad, 7, 3);
        }
    }
}

// ---- classes2indexes --------------------------------------------------------

struct Grouping {
    std::vector<std::vector<double>> groups;
    std::vector<int> counts;
    std::vector<int> sizedOrder;  // the labels in the order their groups were sized
};

Grouping groupFast(const std::vector<int>& classes, int K) {
    Grouping g;
    g.groups.resize(K);
    g.counts.assign(K, 0);
    classes2indexes(classes.data(), classes.size(), g.counts.data(), K,
                    [&](int k, int count) {
                        g.sizedOrder.push_back(k);
                        g.groups[k].assign(count, -1.0);
                        return g.groups[k].data();
                    },
                    1.0);
    return g;
}

// Asking the interrupt: the subscripts and groups of the plain passes, in
// blocks of kPollEntries between polls; a yes at the first poll stops each.
TEST(LinearToSubs, InterruptBetweenBlocks) {
    const size_t n = 2 * kPollEntries + 3;
    std::vector<int> ind(n), rows(n), cols(n), wantRows(n), wantCols(n);
    for (size_t k = 0; k < n; ++k) ind[k] = int(k % 100000) + 1;
    linearToSubs(ind.data(), 0, n, 7, wantRows.data(), wantCols.data());
    CountdownInterrupt never(0);
    EXPECT_EQ(linearToSubsParallel(ind.data(), n, 7, rows.data(), cols.data(), kLinearToSubsGrain,
                                   never.interrupt),
              n);
    EXPECT_EQ(rows, wantRows);
    EXPECT_EQ(cols, wantCols);
    CountdownInterrupt stop(1);
    linearToSubsParallel(ind.data(), n, 7, rows.data(), cols.data(), kLinearToSubsGrain,
                         stop.interrupt);
    EXPECT_TRUE(stop.interrupt.requested());

    std::vector<int> classes(n);
    for (size_t k = 0; k < n; ++k) classes[k] = int(k % 5) - 1;
    const Grouping want = groupFast(classes, 4);
    for (const int yesAt : {0, 1, 3, 4, 6}) {
        CountdownInterrupt polls(yesAt);
        std::vector<int> counts(4, 0);
        std::vector<std::vector<double>> groups(4);
        const bool done = classes2indexes(classes.data(), n, counts.data(), 4, [&](int k, int count) {
            groups[k].assign(count, -1.0);
            return groups[k].data();
        }, 1.0, polls.interrupt);
        // three blocks a pass: the sixth poll is the last
        EXPECT_EQ(done, yesAt == 0) << "poll " << yesAt;
        if (done) {
            EXPECT_EQ(groups, want.groups);
        }
    }
}

TEST(Classes2indexes, DocumentedExample) {
    // labels [2 1 2 0 3] after the shift to 0-based, with K = 3 and K = 5
    const Grouping g = groupFast({1, 0, 1, -1, 2}, 5);
    EXPECT_EQ(g.counts, (std::vector<int>{1, 2, 1, 0, 0}));
    EXPECT_EQ(g.groups, (std::vector<std::vector<double>>{{2}, {1, 3}, {5}, {}, {}}));
    EXPECT_EQ(g.sizedOrder, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(groupFast({-1, -5, INT_MIN}, 0).sizedOrder.empty());
}

TEST(Classes2indexes, MatchesTheLiteralSteps) {
    std::mt19937 rng(12);
    for (int trial = 0; trial < 3000; ++trial) {
        const int K = int(rng() % 6);
        const size_t n = rng() % 40;
        std::vector<int> classes(n);
        for (int& c : classes) c = int(rng() % (K + 3)) - 3;  // -3..K-1
        std::vector<std::vector<int>> groups;
        std::vector<int> counts(K, 0);
        literal::classes2indexes(classes, groups, counts);
        const Grouping g = groupFast(classes, K);
        ASSERT_EQ(g.counts, counts) << "trial " << trial;
        for (int k = 0; k < K; ++k) {
            ASSERT_EQ(g.groups[k].size(), groups[k].size()) << "trial " << trial;
            for (size_t i = 0; i < groups[k].size(); ++i)
                ASSERT_EQ(g.groups[k][i], double(groups[k][i]) + 1) << "trial " << trial;
        }
    }
}

// ---- aux ---------------------------------------------------------------------

template <class Index>
struct Pattern {
    Index N;
    std::vector<Index> jc, ir;
};

template <class Index>
class LowerCheck : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(LowerCheck, IndexTypes);

TYPED_TEST(LowerCheck, FirstEntryOfEachColumnDecides) {
    using Index = TypeParam;
    // {N, jc, ir (a trailing 0 past the last entry), expected}
    const Pattern<Index> upperAfterLower{3, {0, 1, 1, 3}, {0, 0, 2, 0}};  // column 2: rows 0, 2
    const Pattern<Index> lowerOnly{3, {0, 2, 3, 4}, {0, 2, 1, 2, 0}};
    const Pattern<Index> lastColumnEmpty{2, {0, 1, 1}, {1, 0}};  // the sentinel row 0 < 1 is not read
    const Pattern<Index> noColumns{0, {0}, {0}};
    const Pattern<Index> wide{5, {0, 1, 2, 2, 2, 2}, {1, 1, 0}};  // 2 x 5, row 2 of columns 1, 2
    const Pattern<Index> wideUpper{5, {0, 1, 2, 3, 3, 3}, {1, 1, 0, 0}};  // and row 1 of column 3
    EXPECT_EQ(aux(upperAfterLower.ir.data(), upperAfterLower.jc.data(), upperAfterLower.N), 0);
    EXPECT_EQ(aux(lowerOnly.ir.data(), lowerOnly.jc.data(), lowerOnly.N), 1);
    EXPECT_EQ(aux(lastColumnEmpty.ir.data(), lastColumnEmpty.jc.data(), lastColumnEmpty.N), 1);
    EXPECT_EQ(aux(noColumns.ir.data(), noColumns.jc.data(), noColumns.N), 1);
    EXPECT_EQ(aux(wide.ir.data(), wide.jc.data(), wide.N), 1);
    EXPECT_EQ(aux(wideUpper.ir.data(), wideUpper.jc.data(), wideUpper.N), 0);
}

TYPED_TEST(LowerCheck, MatchesTheLiteralScan) {
    using Index = TypeParam;
    std::mt19937 rng(5);
    for (int trial = 0; trial < 5000; ++trial) {
        const int m = int(rng() % 6), N = int(rng() % 6);
        const unsigned upperPercent = rng() % 4 == 0 ? 0 : rng() % 30;
        Pattern<Index> a{Index(N), {0}, {}};
        for (int j = 0; j < N; ++j) {
            for (int i = 0; i < m; ++i) {
                const unsigned keep = i < j ? upperPercent : 50;
                if (rng() % 100 < keep) a.ir.push_back(Index(i));
            }
            a.jc.push_back(Index(a.ir.size()));
        }
        a.ir.push_back(0);  // a row past the last entry, which neither may read
        ASSERT_EQ(aux(a.ir.data(), a.jc.data(), a.N), literal::aux(a.ir.data(), a.jc.data(), a.N))
            << "trial " << trial << " (" << m << " x " << N << ")";
    }
}

// ---- find_next_nonzero --------------------------------------------------------

TEST(FindNextNonzero, ScansFromTheStart) {
    const unsigned char flags[] = {0, 1, 0, 1};
    const int up[] = {1, 2, 3, 4}, down[] = {4, 3, 2, 1};
    // {order, pos, expected 0-based position}
    struct Case { const int* order; size_t pos, expected; };
    const Case cases[] = {
        {up, 0, 1}, {up, 2, 3}, {up, 1, 1},  // a set start is returned unchanged
        {down, 0, 0}, {down, 1, 2},
        {up, 4, 4}, {up, 9, 4},              // at or past the end: nOrder
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_next_nonzero(flags, 4, c.order, 4, c.pos), c.expected) << "pos " << c.pos;
    // Any non-zero byte is set.
    const unsigned char bytes[] = {0, 0, 0xff, 2};
    EXPECT_EQ(find_next_nonzero(bytes, 4, up, 4, 0), 2u);
}

TEST(FindNextNonzero, StopsAtTheEndAndAtValuesThatSelectNoFlag) {
    const unsigned char flags[] = {0, 0, 1};
    // {order, pos, expected}: a bad value the scan reaches stops it there;
    // values before pos or after the hit are not read.
    struct Case { std::vector<int> order; size_t pos, expected; };
    const Case cases[] = {
        {{1, 2, 1}, 0, 3},                  // no set flag: the end
        {{1, 0, 3}, 0, 1},                  // 0
        {{1, 4, 3}, 0, 1},                  // past numel(flags)
        {{-7, 3}, 0, 0},
        {{INT_MIN, 3}, 0, 0},
        {{0, INT_MAX, 1, 3, -1, 99}, 2, 3}, // bad values before pos and after the hit
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_next_nonzero(flags, 3, c.order.data(), c.order.size(), c.pos), c.expected);
    EXPECT_FALSE(selectsFlag(1, 0));
    EXPECT_TRUE(selectsFlag(3, 3));
    EXPECT_FALSE(selectsFlag(4, 3));
}

}  // namespace
