#include "bistochastic.h"
#include "countdown_interrupt.h"
#include "normalization_literal.h"
#include "row_sums.h"
#include "thread_cap.h"
#include "unit_columns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Equal bit for bit, the sign of a zero included; every NaN equals every NaN
// (which operand's NaN an operation passes on is the compiler's choice).
bool sameValue(double a, double b) { return std::isnan(a) ? std::isnan(b) : bits(a) == bits(b); }

::testing::AssertionResult sameBits(const std::vector<double>& got,
                                    const std::vector<double>& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " values, expected " << want.size();
    for (size_t k = 0; k < got.size(); ++k)
        if (!sameValue(got[k], want[k]))
            return ::testing::AssertionFailure()
                   << "element " << k << ": " << got[k] << " (bits " << bits(got[k])
                   << "), expected " << want[k] << " (bits " << bits(want[k]) << ")";
    return ::testing::AssertionSuccess();
}

std::string describe(const std::vector<double>& x, size_t m) {
    std::ostringstream out;
    out << m << " rows, column-major:";
    for (size_t k = 0; k < x.size(); ++k) out << (k % (m ? m : 1) == 0 ? " |" : "") << " " << x[k];
    return out.str();
}

// Values drawn from a few distinct ones, so that sums cancel to exact zeros,
// with now and then a signed zero, an infinity or a NaN when special is set.
std::vector<double> fewValues(size_t count, bool special, std::mt19937& rng) {
    static const double plain[] = {1, 2, 3, 0.5, 0.1, 0, -1, 7};
    static const double odd[] = {-0.0, kInf, -kInf, kNaN};
    std::uniform_int_distribution<int> pick(0, 7), rare(0, 24), pickOdd(0, 3);
    std::vector<double> v(count);
    for (double& x : v) x = special && rare(rng) == 0 ? odd[pickOdd(rng)] : plain[pick(rng)];
    return v;
}

// ---- Bistochastic scaling ----------------------------------------------------

struct Scaled {
    std::vector<double> X, history;
};

Scaled runFast(std::vector<double> X, int m, int n, double tol, int maxIter) {
    // Stale scratch contents must not matter.
    std::vector<double> rowScale(m, 9.0), rowSums(m, -4.0), colScale(n, 5.0), history{1.0};
    normalizeBistochastic(X.data(), m, n, tol, maxIter, rowScale.data(), rowSums.data(),
                          colScale.data(), history);
    return {X, history};
}

Scaled runLiteral(std::vector<double> X, int m, int n, double tol, int maxIter) {
    std::vector<double> history;
    literal::normalize_bistochastic(X, m, n, tol, maxIter, history);
    return {X, history};
}

TEST(Bistochastic, FollowsTheLiteralStepsBitForBit) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> size(0, 11), iters(-1, 6);
    const double tols[] = {0, 1e-12, 1e-3, 0.5, 10, kNaN};
    for (int trial = 0; trial < 4000; ++trial) {
        const int m = size(rng), n = trial % 10 == 0 ? 8 * (1 + trial % 3) + size(rng) : size(rng);
        const auto X = fewValues(size_t(m) * n, trial % 3 == 0, rng);
        const double tol = tols[trial % 6];
        const int maxIter = iters(rng);
        const Scaled fast = runFast(X, m, n, tol, maxIter);
        const Scaled lit = runLiteral(X, m, n, tol, maxIter);
        ASSERT_TRUE(sameBits(fast.X, lit.X))
            << describe(X, m) << " tol " << tol << " max_iter " << maxIter;
        ASSERT_TRUE(sameBits(fast.history, lit.history))
            << describe(X, m) << " tol " << tol << " max_iter " << maxIter;
    }
}

TEST(Bistochastic, RandomValuesBitForBit) {
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> u(0, 1);
    // 1100 x 1000 runs its column passes in two blocks between polls.
    for (auto [m, n] : {std::pair{1, 1}, {3, 17}, {40, 9}, {64, 64}, {101, 37}, {1100, 1000}}) {
        std::vector<double> X(size_t(m) * n);
        for (double& x : X) x = u(rng) * 10;
        const int iterations = m * n > 100000 ? 3 : 25;
        const Scaled fast = runFast(X, m, n, 0, iterations);
        const Scaled lit = runLiteral(X, m, n, 0, iterations);
        ASSERT_TRUE(sameBits(fast.X, lit.X)) << m << "x" << n;
        ASSERT_TRUE(sameBits(fast.history, lit.history)) << m << "x" << n;
    }
}

TEST(Bistochastic, OnesStopAfterTheUnchangedIteration) {
    const Scaled s = runFast(std::vector<double>(9, 1.0), 3, 3, 1e-9, 100);
    EXPECT_EQ(s.history, (std::vector<double>{2, 0}));
    EXPECT_EQ(s.X, std::vector<double>(9, 1.0 / 3));
}

// The interrupt stops the scaling at any of its polls, the last included; a
// poll that never says yes leaves the result of the plain call.
TEST(Bistochastic, InterruptStopsAtAnyPoll) {
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> u(0, 1);
    for (auto [m, n, iterations] : {std::tuple{64, 64, 2000}, {1100, 1000, 3}}) {
        std::vector<double> X0(size_t(m) * n);
        for (double& x : X0) x = u(rng);
        const Scaled plain = runFast(X0, m, n, 0, iterations);
        std::vector<double> rowScale(m), rowSums(m), colScale(n), history;
        std::vector<double> X = X0;
        CountdownInterrupt never(0);
        EXPECT_TRUE(normalizeBistochastic(X.data(), m, n, 0, iterations, rowScale.data(),
                                          rowSums.data(), colScale.data(), history,
                                          never.interrupt));
        EXPECT_TRUE(sameBits(X, plain.X));
        EXPECT_GT(never.calls, 2) << m << "x" << n;
        for (const int yesAt : {1, never.calls / 2, never.calls}) {
            X = X0;
            CountdownInterrupt stop(yesAt);
            EXPECT_FALSE(normalizeBistochastic(X.data(), m, n, 0, iterations, rowScale.data(),
                                               rowSums.data(), colScale.data(), history,
                                               stop.interrupt))
                << m << "x" << n << " at poll " << yesAt;
            EXPECT_LT(history.size(), size_t(iterations));
        }
    }
}

TEST(Bistochastic, StoppingRule) {
    const std::vector<double> X = {1, 2, 3, 4, 5, 7};
    EXPECT_TRUE(runFast(X, 2, 3, 1, 0).history.empty());
    EXPECT_TRUE(runFast(X, 2, 3, 1, -3).history.empty());
    EXPECT_EQ(runFast(X, 2, 3, 1e9, 50).history.size(), 1u);  // tol above the first change
    EXPECT_EQ(runFast(X, 2, 3, 0, 40).history.size(), 40u);   // no change is below 0
    // A NaN change never stops the loop.
    const Scaled nan = runFast({1, kNaN, 1, 1}, 2, 2, 1e300, 4);
    ASSERT_EQ(nan.history.size(), 4u);
    EXPECT_TRUE(std::isnan(nan.history[3]));
}

TEST(Bistochastic, ZeroSumsScaleByZero) {
    // Row 0 is all zero, row 1 sums to exactly 0: both become zeros; the
    // columns are then scaled by their sums of row 2 alone.
    const Scaled s = runFast({0, 1, 2, 0, -1, 6}, 3, 2, 0, 1);
    EXPECT_EQ(s.X, (std::vector<double>{0, 0, 1, 0, 0, 1}));
}

// The fused sums start from +0.0, as the steps' sums do: a row or column of
// negative zeros then sums to +0.0 and its entries stay negative zeros. A sum
// seeded with its first term would keep -0.0 and flip them to +0.0.
TEST(Bistochastic, SumsOfNegativeZerosArePositive) {
    const std::vector<double> X = {-0.0, -0.0, -0.0, 1, -0.0, 2};  // row 0 and column 0 all -0.0
    for (int iters : {1, 2, 3}) {
        const Scaled s = runFast(X, 2, 3, 0, iters);
        ASSERT_TRUE(sameBits(s.X, runLiteral(X, 2, 3, 0, iters).X)) << iters << " iterations";
        EXPECT_TRUE(std::signbit(s.X[0]) && std::signbit(s.X[1]) && std::signbit(s.X[2]));
    }
}

// The passes may later be split over ranges (rows for the first row sums,
// columns for the column sums, consecutive columns for the scaling pass):
// splitting them changes nothing.
TEST(Bistochastic, PassesSplitOverRangesGiveTheSameResults) {
    using namespace bistochastic;
    std::mt19937 rng(13);
    const size_t m = 13, n = 21;
    const auto X = fewValues(m * n, false, rng);
    const auto r = fewValues(m, false, rng);
    const auto c = fewValues(n, false, rng);

    std::vector<double> whole(m, 0.0), split(m, 0.0);
    addRowSums(X.data(), m, n, 0, m, whole.data());
    addRowSums(X.data(), m, n, 0, 5, split.data());
    addRowSums(X.data(), m, n, 5, m, split.data());
    EXPECT_TRUE(sameBits(split, whole));

    std::vector<double> sumsWhole(n), sumsSplit(n);
    scaledColumnSums(X.data(), m, r.data(), 0, n, sumsWhole.data());
    scaledColumnSums(X.data(), m, r.data(), 0, 3, sumsSplit.data());
    scaledColumnSums(X.data(), m, r.data(), 3, 12, sumsSplit.data());
    scaledColumnSums(X.data(), m, r.data(), 12, n, sumsSplit.data());
    EXPECT_TRUE(sameBits(sumsSplit, sumsWhole));

    std::vector<double> Xw = X, Xs = X, nextW(m, 0.0), nextS(m, 0.0);
    double normW = 0.0, normS = 0.0;
    scaleColumns(Xw.data(), m, r.data(), c.data(), 0, n, normW, nextW.data());
    scaleColumns(Xs.data(), m, r.data(), c.data(), 0, 7, normS, nextS.data());
    scaleColumns(Xs.data(), m, r.data(), c.data(), 7, n, normS, nextS.data());
    EXPECT_TRUE(sameBits(Xs, Xw));
    EXPECT_TRUE(sameBits(nextS, nextW));
    EXPECT_TRUE(sameValue(normS, normW));
}

// ---- Row sums of a lower-triangle symmetric matrix ---------------------------

template <class Index>
struct Csc {
    int rows = 0, cols = 0;
    std::vector<Index> jc{0}, ir;
    std::vector<double> pr;
};

// Columns given as lists of (row, value), rows ascending.
template <class Index>
Csc<Index> csc(int rows, const std::vector<std::vector<std::pair<int, double>>>& columns) {
    Csc<Index> a;
    a.rows = rows;
    a.cols = int(columns.size());
    for (const auto& column : columns) {
        for (auto [r, v] : column) {
            a.ir.push_back(Index(r));
            a.pr.push_back(v);
        }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

// Random n x n pattern with few distinct values: lower entries with
// probability p, the diagonal now and then, and optionally entries above it.
template <class Index>
Csc<Index> randomMatrix(int n, double p, bool withUpper, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    static const double values[] = {1, 0.1, 3, -2, 0.25, 1e16, -1e16};
    std::uniform_int_distribution<int> pick(0, 6);
    std::vector<std::vector<std::pair<int, double>>> columns(n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double q = i == j ? 0.6 : i > j ? p : withUpper ? p / 2 : 0;
            if (u(rng) < q) columns[j].push_back({i, values[pick(rng)]});
        }
    return csc<Index>(n, columns);
}

template <class Index>
class RowSums : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(RowSums, IndexTypes);

TYPED_TEST(RowSums, FollowsTheLiteralStepsBitForBit) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int trial = 0; trial < 600; ++trial) {
        const int n = trial % 40;
        const auto a = randomMatrix<TypeParam>(n, 0.3, trial % 2 == 1, rng);
        // out is added to: start from something other than zeros
        std::vector<double> out(n), expected(n);
        for (int i = 0; i < n; ++i) out[i] = expected[i] = trial % 3 ? 0.0 : u(rng);
        computeRowSum_tril(out.data(), a.ir.data(), a.jc.data(), a.pr.data(), n);
        literal::computeRowSum_tril(expected.data(), a.ir.data(), a.jc.data(), a.pr.data(), n);
        ASSERT_TRUE(sameBits(out, expected)) << "trial " << trial << ", n = " << n;
    }
}

// Over a million entries: the sums run in blocks with a poll before each,
// with the values of one pass, and stop at the poll that says yes.
TYPED_TEST(RowSums, BlocksBetweenPollsAndTheInterrupt) {
    std::mt19937 rng(22);
    const int n = 2000;
    const auto a = randomMatrix<TypeParam>(n, 0.6, true, rng);
    std::vector<double> out(n, 0.0), expected(n, 0.0);
    CountdownInterrupt never(0);
    EXPECT_TRUE(computeRowSum_tril(out.data(), a.ir.data(), a.jc.data(), a.pr.data(), n,
                                   never.interrupt));
    literal::computeRowSum_tril(expected.data(), a.ir.data(), a.jc.data(), a.pr.data(), n);
    EXPECT_TRUE(sameBits(out, expected));
    EXPECT_GE(never.calls, 2);
    for (const int yesAt : {1, never.calls}) {
        CountdownInterrupt stop(yesAt);
        EXPECT_FALSE(computeRowSum_tril(out.data(), a.ir.data(), a.jc.data(), a.pr.data(), n,
                                        stop.interrupt))
            << "poll " << yesAt;
    }
}

TYPED_TEST(RowSums, TriangleCases) {
    using Columns = std::vector<std::vector<std::pair<int, double>>>;
    struct Case {
        const char* name;
        int n;
        Columns columns;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"empty 0x0", 0, {}, {}},
        {"no entries", 3, {{}, {}, {}}, {0, 0, 0}},
        {"diagonal counted once", 3, {{{0, 2}}, {{1, 3}}, {{2, 4}}}, {2, 3, 4}},
        {"one lower entry mirrored", 3, {{{2, 5}}, {}, {}}, {5, 0, 5}},
        {"entries above the diagonal skipped", 3, {{}, {{0, 7}}, {{0, 1}, {1, 2}}}, {0, 0, 0}},
        {"upper entries before the diagonal", 3, {{{0, 1}, {2, 4}}, {{0, 9}, {1, 2}}, {{1, 8}, {2, 3}}},
         {5, 2, 7}},
        {"columns past n ignored", 2, {{{0, 1}, {1, 2}}, {{1, 3}}, {{0, 50}, {1, 60}}}, {3, 5}},
    };
    for (const Case& c : cases) {
        const auto a = csc<TypeParam>(c.n, c.columns);
        std::vector<double> out(c.n, 0.0);
        computeRowSum_tril(out.data(), a.ir.data(), a.jc.data(), a.pr.data(), c.n);
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TYPED_TEST(RowSums, PlainColumnAndRowSumsAddToOut) {
    // columns [1; 2; 0], [0; 0; 0], [4; 0; 8] with 10, 20, 30 already in out
    const auto a = csc<TypeParam>(3, {{{0, 1}, {1, 2}}, {}, {{0, 4}, {2, 8}}});
    std::vector<double> cols = {10, 20, 30}, rows = {10, 20, 30};
    computeColumnSum(cols.data(), a.ir.data(), a.jc.data(), a.pr.data(), 3);
    computeRowSum(rows.data(), a.ir.data(), a.jc.data(), a.pr.data(), 3);
    EXPECT_EQ(cols, (std::vector<double>{13, 20, 42}));
    EXPECT_EQ(rows, (std::vector<double>{15, 22, 38}));
}

// ---- Unit columns ------------------------------------------------------------

TEST(UnitColumns, FollowsTheLiteralStepsBitForBit) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<size_t> rows(0, 12), cols(0, 27);
    for (int trial = 0; trial < 3000; ++trial) {
        const size_t m = rows(rng), N = cols(rng);
        const auto A = fewValues(m * N, trial % 2 == 0, rng);
        std::vector<double> expected(m * N), out(m * N, 42.0), inPlace = A;
        literal::unitColumns(A.data(), expected.data(), m, N);
        unitColumns(A.data(), out.data(), m, 0, N);
        unitColumns(inPlace.data(), inPlace.data(), m, 0, N);
        ASSERT_TRUE(sameBits(out, expected)) << describe(A, m);
        ASSERT_TRUE(sameBits(inPlace, expected)) << "in place, " << describe(A, m);
    }
}

TEST(UnitColumns, ReciprocalThenMultiply) {
    // 3 * 0.2 rounds to 0.6000000000000001; 3 / 5 would give 0.6.
    const std::vector<double> A = {3, 4, 0, 0, kInf, 1, kNaN, 1};
    std::vector<double> B(8);
    unitColumns(A.data(), B.data(), 2, 0, 4);
    EXPECT_EQ(B[0], 0.6000000000000001);
    EXPECT_EQ(B[1], 0.8);
    EXPECT_TRUE(std::isnan(B[2]) && std::isnan(B[3]));  // zero column
    EXPECT_TRUE(std::isnan(B[4]));                       // infinite entry
    EXPECT_EQ(B[5], 0.0);
    EXPECT_TRUE(std::isnan(B[6]) && std::isnan(B[7]));  // NaN anywhere
}

TEST(UnitColumns, RangesLeaveOtherColumnsAlone) {
    std::mt19937 rng(32);
    const size_t m = 5, N = 19;
    const auto A = fewValues(m * N, false, rng);
    std::vector<double> whole(m * N), split(m * N, 42.0);
    unitColumns(A.data(), whole.data(), m, 0, N);
    unitColumns(A.data(), split.data(), m, 3, 14);
    for (size_t k = 0; k < m * N; ++k) {
        if (k < 3 * m || k >= 14 * m) {
            ASSERT_EQ(split[k], 42.0) << k;
        }
    }
    unitColumns(A.data(), split.data(), m, 0, 3);
    unitColumns(A.data(), split.data(), m, 14, N);
    EXPECT_TRUE(sameBits(split, whole));
}

// Split over column ranges on threads: the same bits for every thread count,
// in place and into a new array, with many small parts (a small grain, column
// counts no part count divides) and at the modules' own grain.
TEST(UnitColumns, ThreadCountsGiveTheSameBits) {
    std::mt19937 rng(33);
    struct Case { size_t m, N, grain; };
    const Case cases[] = {{7, 1001, 7 * 13}, {1, 997, 5}, {64, 131, 64}, {0, 50, 1},
                          {1031, 3089, kUnitColumnsGrain}};
    for (const Case& c : cases) {
        const auto A = fewValues(c.m * c.N, true, rng);
        std::vector<double> want(c.m * c.N);
        unitColumns(A.data(), want.data(), c.m, 0, c.N);
        for (const std::string& threads : threadCounts()) {
            ThreadCap cap(threads.c_str());
            std::vector<double> out(c.m * c.N, 42.0), inPlace = A;
            unitColumnsParallel(A.data(), out.data(), c.m, c.N, c.grain);
            unitColumnsParallel(inPlace.data(), inPlace.data(), c.m, c.N, c.grain);
            ASSERT_TRUE(sameBits(out, want)) << c.m << "x" << c.N << ", " << threads << " threads";
            ASSERT_TRUE(sameBits(inPlace, want))
                << "in place, " << c.m << "x" << c.N << ", " << threads << " threads";
        }
    }
    // Asking the interrupt, each part scales blocks of about kPollEntries
    // elements (1017 columns of the largest case) between its polls: the same
    // bits; a yes at the first poll stops the scaling.
    const Case& large = cases[4];
    const auto A = fewValues(large.m * large.N, false, rng);
    std::vector<double> want(A.size()), out(A.size());
    unitColumns(A.data(), want.data(), large.m, 0, large.N);
    CountdownInterrupt never(0);
    EXPECT_TRUE(unitColumnsParallel(A.data(), out.data(), large.m, large.N, large.grain,
                                    never.interrupt));
    EXPECT_TRUE(sameBits(out, want));
    CountdownInterrupt stop(1);
    EXPECT_FALSE(unitColumnsParallel(A.data(), out.data(), large.m, large.N, large.grain,
                                     stop.interrupt));
    // The modules' grain splits the largest case into several parts.
    ThreadCap cap("3");
    if (parallel::maxThreads() >= 3) {
        EXPECT_EQ(parallel::partsFor(3089, kUnitColumnsGrain / 1031), 3);
    }
}

}  // namespace
