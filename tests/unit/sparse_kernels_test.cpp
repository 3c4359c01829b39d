#include "countdown_interrupt.h"
#include "sparse_kernels.h"
#include "operator_products_literal.h"
#include "sparse_test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

template <class Index>
struct Csc {
    int n = 0;
    std::vector<Index> jc{0}, ir;
    std::vector<double> pr;
};

// Random n x n pattern: lower entries with probability p, the diagonal first
// in its column when present, and optionally a few entries above it.
template <class Index>
Csc<Index> randomMatrix(int n, double p, bool withUpper, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    Csc<Index> a;
    a.n = n;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const bool keep = i == j ? u(rng) < 0.6 : (i > j ? u(rng) < p : withUpper && u(rng) < p / 4);
            if (!keep) continue;
            a.ir.push_back(Index(i));
            a.pr.push_back((u(rng) - 0.3) * (1 + 1e-7 * i));
        }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

template <class Index>
class TrilProduct : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(TrilProduct, IndexTypes);

TYPED_TEST(TrilProduct, FollowsTheStepsBitForBit) {
    std::mt19937 rng(3);
    std::normal_distribution<double> g;
    // 2000 x 2000 at density 0.6: over a million entries, in two blocks
    // between the interrupt's polls.
    for (int n : {1, 2, 3, 17, 64, 301, 2000})
        for (bool withUpper : {false, true}) {
            const auto a = randomMatrix<TypeParam>(n, n == 2000 ? 0.6 : 0.15, withUpper, rng);
            std::vector<double> x(n);
            for (double& v : x) v = g(rng);
            std::vector<double> y(n, 42.0);  // stale contents must be overwritten
            CSRsymm_VecMult_CAB_double_tril(n, a.pr.data(), a.ir.data(), a.jc.data(), x.data(), y.data());
            std::vector<double> expected(n);
            literal::symmetricProductFirstEntry(n, a.pr.data(), a.ir.data(), a.jc.data(), x.data(),
                                                expected.data());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(y[i], expected[i]) << "n=" << n << " upper=" << withUpper << " i=" << i;
        }
}

// The interrupt is asked before each block of about a million entries and
// stops the product at the poll that says yes.
TYPED_TEST(TrilProduct, InterruptStopsBetweenBlocks) {
    std::mt19937 rng(4);
    const int n = 3000;
    const auto a = randomMatrix<TypeParam>(n, 0.6, false, rng);
    const std::vector<double> x(n, 1.0);
    std::vector<double> y(n);
    CountdownInterrupt never(0);
    EXPECT_TRUE(CSRsymm_VecMult_CAB_double_tril(n, a.pr.data(), a.ir.data(), a.jc.data(), x.data(),
                                                y.data(), never.interrupt));
    EXPECT_GE(never.calls, 2);
    EXPECT_LE(never.calls, int((a.pr.size() + kPollEntries - 1) / kPollEntries));
    for (const int yesAt : {1, never.calls}) {
        CountdownInterrupt stop(yesAt);
        EXPECT_FALSE(CSRsymm_VecMult_CAB_double_tril(n, a.pr.data(), a.ir.data(), a.jc.data(),
                                                     x.data(), y.data(), stop.interrupt))
            << "poll " << yesAt;
    }
}

TYPED_TEST(TrilProduct, OrderZeroLeavesOutputUntouched) {
    const TypeParam jc[1] = {0};
    double y[1] = {5.0};
    CSRsymm_VecMult_CAB_double_tril<TypeParam>(0, nullptr, nullptr, jc, nullptr, y);
    EXPECT_EQ(y[0], 5.0);
}

// ---- The whole family against dense references ------------------------------
//
// Each reference works on the dense matrix with its pattern (which entries are
// stored) and adds the terms of every output component in the order the
// routine documents, so the comparisons are bit for bit.

using sparse_test::anyValue;
using sparse_test::describe;
using sparse_test::randomGeneral;
using sparse_test::randomLowerFactor;
using sparse_test::randomSymmetricStorage;
using sparse_test::randomUpperFactor;
using sparse_test::randomVector;
using sparse_test::same;
using sparse_test::Sparse;

#define EXPECT_SAME_VECTORS(got, want, context)                                       \
    do {                                                                              \
        ASSERT_EQ((got).size(), (want).size()) << context;                            \
        for (std::size_t i_ = 0; i_ < (got).size(); ++i_)                             \
            ASSERT_TRUE(same((got)[i_], (want)[i_]))                                  \
                << context << "\ncomponent " << i_ << ": " << (got)[i_] << " vs " << (want)[i_]; \
    } while (0)

// Dense references. "rows" readings take A's columns as the rows of A'.

// y = A*x, each y[r] summing its columns in order onto y0[r] (factor a on x).
template <class Index>
std::vector<double> denseColumnProduct(const Sparse<Index>& A, const double* x, double a,
                                       std::vector<double> y) {
    for (int r = 0; r < A.m; ++r)
        for (int j = 0; j < A.n; ++j)
            if (A.has(r, j)) y[r] = (a * x[j]) * A.at(r, j) + y[r];
    return y;
}

// y = A'*x: one sum per column of A, added to y0 at the end.
template <class Index>
std::vector<double> denseRowProduct(const Sparse<Index>& A, const double* x, double a,
                                    std::vector<double> y) {
    for (int i = 0; i < A.n; ++i) {
        double s = 0;
        for (int c = 0; c < A.m; ++c)
            if (A.has(c, i)) s = s + (a * x[c]) * A.at(c, i);
        y[i] = s + y[i];
    }
    return y;
}

// y = S*x for the symmetric storage A: y[i] collects the mirrored entries of
// the other columns in column order, and column i's own entries, in storage
// order, when column i comes.
template <class Index>
std::vector<double> denseSymmetricProduct(const Sparse<Index>& A, const double* x) {
    std::vector<double> y(A.n, 0.0);
    for (int i = 0; i < A.n; ++i) {
        double s = 0;
        for (int j = 0; j < A.n; ++j) {
            if (j != i) {
                if (A.has(i, j)) s = x[j] * A.at(i, j) + s;
                continue;
            }
            for (int r = 0; r < A.n; ++r)
                if (A.has(r, i)) s = s + x[r] * A.at(r, i);
        }
        y[i] = s;
    }
    return y;
}

struct Complex {
    std::vector<double> re, im;
};

template <class Index>
Complex denseComplexColumnProduct(const Sparse<Index>& A, const Complex& x) {
    Complex y{std::vector<double>(A.m, 0.0), std::vector<double>(A.m, 0.0)};
    for (int r = 0; r < A.m; ++r)
        for (int j = 0; j < A.n; ++j)
            if (A.has(r, j)) {
                y.re[r] = (x.re[j] * A.at(r, j) - x.im[j] * A.atI(r, j)) + y.re[r];
                y.im[r] = (x.re[j] * A.atI(r, j) + x.im[j] * A.at(r, j)) + y.im[r];
            }
    return y;
}

template <class Index>
Complex denseComplexRowProduct(const Sparse<Index>& A, const Complex& x) {
    Complex y{std::vector<double>(A.n, 0.0), std::vector<double>(A.n, 0.0)};
    for (int i = 0; i < A.n; ++i) {
        double sr = 0, si = 0;
        for (int c = 0; c < A.m; ++c)
            if (A.has(c, i)) {
                sr = sr + (x.re[c] * A.at(c, i) - x.im[c] * A.atI(c, i));
                si = si + (x.re[c] * A.atI(c, i) + x.im[c] * A.at(c, i));
            }
        y.re[i] = sr;
        y.im[i] = si;
    }
    return y;
}

// Complex symmetric from the lower triangle of the first n columns of the
// m x n storage A (entries above the diagonal ignored), m outputs: y[i] takes
// the lower entries (i, j) of earlier columns, then column i's own entries.
template <class Index>
Complex denseComplexSymmetricProduct(const Sparse<Index>& A, const Complex& x) {
    Complex y{std::vector<double>(A.m, 0.0), std::vector<double>(A.m, 0.0)};
    auto add = [&](int i, int r, int c, int xi) {
        const double vr = A.at(r, c), vi = A.atI(r, c);
        y.re[i] = y.re[i] + (vr * x.re[xi] - vi * x.im[xi]);
        y.im[i] = y.im[i] + (vr * x.im[xi] + vi * x.re[xi]);
    };
    for (int i = 0; i < A.m; ++i)
        for (int j = 0; j < A.n && j <= i; ++j) {
            if (j < i) {
                if (A.has(i, j)) add(i, i, j, j);
                continue;
            }
            for (int r = i; r < A.m; ++r)
                if (A.has(r, i)) add(i, r, i, r);
        }
    return y;
}

// Forward and back substitution written by rows of the triangle, each
// component subtracting the solved ones in the routine's order.
template <class Index>
std::vector<double> denseLowerSolveByColumns(const Sparse<Index>& L, const std::vector<double>& b) {
    std::vector<double> x(L.n);
    for (int r = 0; r < L.n; ++r) {
        double v = b[r];
        for (int i = 0; i < r; ++i)
            if (L.has(r, i)) v = v - x[i] * L.at(r, i);
        x[r] = v / L.at(r, r);
    }
    return x;
}

template <class Index>
std::vector<double> denseUpperSolveByColumns(const Sparse<Index>& U, const std::vector<double>& b) {
    std::vector<double> x(U.n);
    for (int r = U.n - 1; r >= 0; --r) {
        double v = b[r];
        for (int i = U.n - 1; i > r; --i)
            if (U.has(r, i)) v = v - x[i] * U.at(r, i);
        x[r] = v / U.at(r, r);
    }
    return x;
}

// Solves with A', A upper (lower) triangular: row i of A' is column i of A.
template <class Index>
std::vector<double> denseTransposedSolve(const Sparse<Index>& A, const std::vector<double>& b,
                                         bool forward) {
    const int n = A.n;
    std::vector<double> x(n);
    for (int step = 0; step < n; ++step) {
        const int i = forward ? step : n - 1 - step;
        double s = 0;
        for (int c = 0; c < n; ++c)
            if (c != i && A.has(c, i)) s = s + x[c] * A.at(c, i);
        x[i] = (b[i] - s) / A.at(i, i);
    }
    return x;
}

template <class Index>
class Kernels : public ::testing::Test {};
TYPED_TEST_SUITE(Kernels, IndexTypes);

constexpr int kUnread = -7;  // passed where a size is documented as unread

TYPED_TEST(Kernels, RealProductsMatchDenseReferences) {
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> size(0, 7);
    for (int trial = 0; trial < 3000; ++trial) {
        const int m = size(rng), n = size(rng);
        const auto A = randomGeneral<TypeParam>(m, n, rng);
        const auto xn = randomVector(n, rng), xm = randomVector(m, rng);
        const auto ym = randomVector(m, rng), yn = randomVector(n, rng);
        const double a = anyValue(rng);
        const std::string where = describe(A);
        const double* pr = A.pr.data();
        const TypeParam* ir = A.ir.data();
        const TypeParam* jc = A.jc.data();

        std::vector<double> y = ym;
        CSC_VecMult_CAB_double(m, n, pr, ir, jc, xn.data(), y.data());
        EXPECT_SAME_VECTORS(y, denseColumnProduct(A, xn.data(), 1.0, std::vector<double>(m, 0.0)), where);
        y = ym;
        CSC_VecMult_CAB_double_held(m, n, pr, ir, jc, xn.data(), y.data());
        EXPECT_SAME_VECTORS(y, denseColumnProduct(A, xn.data(), 1.0, std::vector<double>(m, 0.0)), where);

        y = ym;
        CSC_VecMult_CaABC_double(kUnread, n, a, pr, ir, jc, xn.data(), y.data());
        EXPECT_SAME_VECTORS(y, denseColumnProduct(A, xn.data(), a, ym), where << " a=" << a);

        y = yn;
        CSR_VecMult_CAB_double(kUnread, n, pr, ir, jc, xm.data(), y.data());
        EXPECT_SAME_VECTORS(y, denseRowProduct(A, xm.data(), 1.0, std::vector<double>(n, 0.0)), where);

        y = yn;
        CSR_VecMult_CaABC_double(kUnread, n, a, pr, ir, jc, xm.data(), y.data());
        EXPECT_SAME_VECTORS(y, denseRowProduct(A, xm.data(), a, yn), where << " a=" << a);
    }
}

// The held row of CSC_VecMult_CAB_double_held: the constraints of a 2 x 3
// grid (column (i1, i2) adds to row i1 and to row 2 + i2, each run of two
// columns ends in one row), then a column that adds to the held row before
// its last entry, an empty column inside a run, and a run that lasts to the
// end.
TYPED_TEST(Kernels, HeldRowOfAColumnProduct) {
    using I = TypeParam;
    const I jc[12] = {0, 2, 4, 6, 8, 10, 12, 13, 15, 15, 16, 17};
    const I ir[17] = {0, 2, 1, 2, 0, 3, 1, 3, 0, 4, 1, 4, 5, 5, 6, 6, 6};
    double pr[17];
    for (int k = 0; k < 17; ++k) pr[k] = k + 1;
    const double x[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    double y[7] = {-1, -1, -1, -1, -1, -1, -1}, z[7];
    CSC_VecMult_CAB_double_held<I>(7, 11, pr, ir, jc, x, y);
    CSC_VecMult_CAB_double<I>(7, 11, pr, ir, jc, x, z);
    const double expected[7] = {1 * 1 + 3 * 5 + 5 * 9, 2 * 3 + 4 * 7 + 6 * 11, 1 * 2 + 2 * 4,
                                3 * 6 + 4 * 8,         5 * 10 + 6 * 12,        7 * 13 + 8 * 14,
                                8 * 15 + 10 * 16 + 11 * 17};
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(y[r], expected[r]) << "row " << r;
        EXPECT_EQ(z[r], expected[r]) << "row " << r;
    }
}

TYPED_TEST(Kernels, SymmetricProductsMatchDenseReference) {
    std::mt19937 rng(22);
    std::uniform_int_distribution<int> size(1, 9);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = size(rng);
        const auto A = randomSymmetricStorage<TypeParam>(n, trial % 2 == 1, rng);
        const auto x = randomVector(n, rng);
        const auto want = denseSymmetricProduct(A, x.data());
        const std::string where = describe(A);
        std::vector<double> y = randomVector(n, rng);
        CSRsymm_VecMult_CAB_double(kUnread, n, A.pr.data(), A.ir.data(), A.jc.data(), x.data(), y.data());
        EXPECT_SAME_VECTORS(y, want, where);
        y = randomVector(n, rng);
        CSRsymm_VecMult_CAB_double_tril(n, A.pr.data(), A.ir.data(), A.jc.data(), x.data(), y.data());
        EXPECT_SAME_VECTORS(y, want, where);
    }
}

TYPED_TEST(Kernels, ComplexProductsMatchDenseReferences) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> size(0, 7);
    for (int trial = 0; trial < 2000; ++trial) {
        const int m = size(rng), n = size(rng);
        const auto A = randomGeneral<TypeParam>(m, n, rng);
        const Complex xn{randomVector(n, rng), randomVector(n, rng)};
        const Complex xm{randomVector(m, rng), randomVector(m, rng)};
        const std::string where = describe(A);
        Complex y{randomVector(m, rng), randomVector(m, rng)};
        CSC_CmplxVecMult_CAB_double(m, n, A.pr.data(), A.pi.data(), A.ir.data(), A.jc.data(),
                                    xn.re.data(), xn.im.data(), y.re.data(), y.im.data());
        const Complex c = denseComplexColumnProduct(A, xn);
        EXPECT_SAME_VECTORS(y.re, c.re, where);
        EXPECT_SAME_VECTORS(y.im, c.im, where);

        y = Complex{randomVector(n, rng), randomVector(n, rng)};
        CSR_CmplxVecMult_CAB_double(kUnread, n, A.pr.data(), A.pi.data(), A.ir.data(), A.jc.data(),
                                    xm.re.data(), xm.im.data(), y.re.data(), y.im.data());
        const Complex r = denseComplexRowProduct(A, xm);
        EXPECT_SAME_VECTORS(y.re, r.re, where);
        EXPECT_SAME_VECTORS(y.im, r.im, where);

        // m outputs from the first n <= m columns, entries above the diagonal ignored.
        if (n > m) continue;
        y = Complex{randomVector(m, rng), randomVector(m, rng)};
        CSRsymm_CmplxVecMult_CAB_double(n, m, A.pr.data(), A.pi.data(), A.ir.data(), A.jc.data(),
                                        xm.re.data(), xm.im.data(), y.re.data(), y.im.data());
        const Complex s = denseComplexSymmetricProduct(A, xm);
        EXPECT_SAME_VECTORS(y.re, s.re, where);
        EXPECT_SAME_VECTORS(y.im, s.im, where);
    }
}

TYPED_TEST(Kernels, TriangularSolvesMatchDenseReferences) {
    std::mt19937 rng(24);
    std::uniform_int_distribution<int> size(1, 9);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = size(rng);
        const auto L = randomLowerFactor<TypeParam>(n, rng);
        const auto U = randomUpperFactor<TypeParam>(n, rng);
        const auto b = randomVector(n, rng);
        const auto b0 = b;
        // x starts as NaN: the row-wise solves must not read a component before solving it.
        std::vector<double> x(n, std::nan(""));
        CSC_VecTriangSlvLD_CAB_double(n, L.pr.data(), L.ir.data(), L.jc.data(), b.data(), x.data());
        EXPECT_SAME_VECTORS(x, denseLowerSolveByColumns(L, b), describe(L));
        x.assign(n, std::nan(""));
        CSC_VecTriangSlvUD_CAB_double(n, U.pr.data(), U.ir.data(), U.jc.data(), b.data(), x.data());
        EXPECT_SAME_VECTORS(x, denseUpperSolveByColumns(U, b), describe(U));
        // The rows of U's arrays form a lower triangle, those of L's an upper one.
        x.assign(n, std::nan(""));
        CSR_VecTriangSlvLD_CAB_double(n, U.pr.data(), U.ir.data(), U.jc.data(), b.data(), x.data());
        EXPECT_SAME_VECTORS(x, denseTransposedSolve(U, b, true), describe(U));
        x.assign(n, std::nan(""));
        CSR_VecTriangSlvUD_CAB_double(n, L.pr.data(), L.ir.data(), L.jc.data(), b.data(), x.data());
        EXPECT_SAME_VECTORS(x, denseTransposedSolve(L, b, false), describe(L));
        EXPECT_SAME_VECTORS(b, b0, "b is only read");
    }
}

TYPED_TEST(Kernels, BlockProductsMatchColumnByColumnProducts) {
    std::mt19937 rng(25);
    std::uniform_int_distribution<int> size(0, 6);
    for (int trial = 0; trial < 1500; ++trial) {
        const int m = size(rng), n = size(rng), k = size(rng);
        const std::string sizes = "m=" + std::to_string(m) + " n=" + std::to_string(n) + " k=" + std::to_string(k);
        // A m x k times X k x n, column stride k for X and m for Y.
        const auto A = randomGeneral<TypeParam>(m, k, rng);
        const auto X = randomVector(std::size_t(k) * n, rng);
        std::vector<double> Y = randomVector(std::size_t(m) * n, rng);
        CSC_MatMult_CAB_double(m, n, k, A.pr.data(), A.ir.data(), A.jc.data(), X.data(), kUnread,
                               Y.data(), kUnread);
        for (int c = 0; c < n; ++c) {
            const auto want = denseColumnProduct(A, X.data() + std::size_t(c) * k, 1.0, std::vector<double>(m, 0.0));
            EXPECT_SAME_VECTORS(std::vector<double>(Y.begin() + std::size_t(c) * m, Y.begin() + std::size_t(c + 1) * m),
                                want, sizes << " column " << c << " " << describe(A));
        }

        // S of order k <= m, X and Y m x n: rows k..m-1 of Y stay zero.
        if (k > m) continue;
        const auto S = randomSymmetricStorage<TypeParam>(k, trial % 2 == 1, rng);
        const auto Xs = randomVector(std::size_t(m) * n, rng);
        std::vector<double> want(std::size_t(m) * n, 0.0);
        for (int c = 0; c < n; ++c)
            CSRsymm_VecMult_CAB_double(kUnread, k, S.pr.data(), S.ir.data(), S.jc.data(),
                                       Xs.data() + std::size_t(c) * m, want.data() + std::size_t(c) * m);
        Y = randomVector(std::size_t(m) * n, rng);
        CSRsymm_MatMult_CAB_double(m, n, k, S.pr.data(), S.ir.data(), S.jc.data(), Xs.data(), Y.data());
        EXPECT_SAME_VECTORS(Y, want, sizes << " " << describe(S));
        Y = randomVector(std::size_t(m) * n, rng);
        CSRsymm_MatMult_CAB_double_bis(m, n, k, S.pr.data(), S.ir.data(), S.jc.data(), Xs.data(), Y.data());
        EXPECT_SAME_VECTORS(Y, want, sizes << " " << describe(S));
    }
}

// Routines that return at once for an empty walk leave their outputs as they
// were; the others still zero-fill theirs.
TYPED_TEST(Kernels, EmptyWalksTouchOnlyWhatTheyClear) {
    using I = TypeParam;
    const I jc[1] = {0};
    const double x[1] = {1.0};
    double xr[1] = {1.0};
    struct Case {
        const char* name;
        std::function<void(double*, double*)> run;  // (y, imaginary part of y)
        double expected;                            // every component of y afterwards
        bool complex;
    };
    const std::vector<Case> cases = {
        {"CSC_VecMult_CAB m=3 n=0", [&](double* y, double*) { CSC_VecMult_CAB_double<I>(3, 0, nullptr, nullptr, jc, x, y); }, 0.0, false},
        {"CSR_VecMult_CAB n=0", [&](double* y, double*) { CSR_VecMult_CAB_double<I>(3, 0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSRsymm_VecMult_CAB n=0", [&](double* y, double*) { CSRsymm_VecMult_CAB_double<I>(3, 0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSC_CmplxVecMult_CAB m=3 n=0", [&](double* y, double* yi) { CSC_CmplxVecMult_CAB_double<I>(3, 0, nullptr, nullptr, nullptr, jc, xr, xr, y, yi); }, 0.0, true},
        {"CSR_CmplxVecMult_CAB n=0", [&](double* y, double* yi) { CSR_CmplxVecMult_CAB_double<I>(3, 0, nullptr, nullptr, nullptr, jc, xr, xr, y, yi); }, 5.0, true},
        {"CSRsymm_CmplxVecMult_CAB n=0 m=3", [&](double* y, double* yi) { CSRsymm_CmplxVecMult_CAB_double<I>(0, 3, nullptr, nullptr, nullptr, jc, xr, xr, y, yi); }, 0.0, true},
        {"CSC_MatMult_CAB m=3 n=0", [&](double* y, double*) { CSC_MatMult_CAB_double<I>(3, 0, 0, nullptr, nullptr, jc, x, 0, y, 0); }, 5.0, false},
        {"CSRsymm_MatMult_CAB m=3 n=0", [&](double* y, double*) { CSRsymm_MatMult_CAB_double<I>(3, 0, 0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSRsymm_MatMult_CAB_bis m=3 n=1 k=0", [&](double* y, double*) { CSRsymm_MatMult_CAB_double_bis<I>(3, 1, 0, nullptr, nullptr, jc, x, y); }, 0.0, false},
        {"CSC_VecTriangSlvLD n=0", [&](double* y, double*) { CSC_VecTriangSlvLD_CAB_double<I>(0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSC_VecTriangSlvUD n=0", [&](double* y, double*) { CSC_VecTriangSlvUD_CAB_double<I>(0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSR_VecTriangSlvLD n=0", [&](double* y, double*) { CSR_VecTriangSlvLD_CAB_double<I>(0, nullptr, nullptr, jc, x, y); }, 5.0, false},
        {"CSR_VecTriangSlvUD n=0", [&](double* y, double*) { CSR_VecTriangSlvUD_CAB_double<I>(0, nullptr, nullptr, jc, x, y); }, 5.0, false},
    };
    for (const Case& c : cases) {
        double y[3] = {5.0, 5.0, 5.0}, yi[3] = {5.0, 5.0, 5.0};
        c.run(y, yi);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(y[i], c.expected) << c.name << " component " << i;
            if (c.complex) {
                EXPECT_EQ(yi[i], c.expected) << c.name << " imaginary part " << i;
            }
        }
    }
}

// Named fixtures of the documented properties, each on a matrix that shows it.
TYPED_TEST(Kernels, ScaledProductsWithZeroAndMinusOne) {
    using I = TypeParam;
    // A = [2 0; 3 5] in compressed columns.
    const I jc[3] = {0, 2, 3}, ir[3] = {0, 1, 1};
    const double pr[3] = {2, 3, 5}, x[2] = {1.5, -4.0};
    const double y0[2] = {0.1, -7.25};
    double y[2] = {0.1, -7.25};
    CSC_VecMult_CaABC_double<I>(2, 2, 0.0, pr, ir, jc, x, y);
    EXPECT_EQ(y[0], y0[0]);
    EXPECT_EQ(y[1], y0[1]);
    CSR_VecMult_CaABC_double<I>(2, 2, 0.0, pr, ir, jc, x, y);
    EXPECT_EQ(y[0], y0[0]);
    EXPECT_EQ(y[1], y0[1]);
    // a = -1 subtracts: A*x = [3; -15.5], A'*x = [-9; -20].
    CSC_VecMult_CaABC_double<I>(2, 2, -1.0, pr, ir, jc, x, y);
    EXPECT_EQ(y[0], 0.1 - 3.0);
    EXPECT_EQ(y[1], -7.25 + 15.5);
    y[0] = y0[0];
    y[1] = y0[1];
    CSR_VecMult_CaABC_double<I>(2, 2, -1.0, pr, ir, jc, x, y);
    EXPECT_EQ(y[0], 0.1 + 9.0);
    EXPECT_EQ(y[1], -7.25 + 20.0);
}

TYPED_TEST(Kernels, ComplexSymmetricReadsOnlyTheLowerTriangle) {
    using I = TypeParam;
    // S = [1+2i 3-1i; 3-1i 4], stored as its lower triangle and as both triangles.
    const I jcL[3] = {0, 2, 3}, irL[3] = {0, 1, 1};
    const double prL[3] = {1, 3, 4}, piL[3] = {2, -1, 0};
    const I jcB[3] = {0, 2, 4}, irB[4] = {0, 1, 0, 1};
    const double prB[4] = {1, 3, 3, 4}, piB[4] = {2, -1, -1, 0};
    const double xr[2] = {1, 2}, xi[2] = {-1, 0.5};
    double yr[2], yi[2], zr[2], zi[2];
    CSRsymm_CmplxVecMult_CAB_double<I>(2, 2, prL, piL, irL, jcL, xr, xi, yr, yi);
    CSRsymm_CmplxVecMult_CAB_double<I>(2, 2, prB, piB, irB, jcB, xr, xi, zr, zi);
    // S*x without conjugation: (1+2i)(1-i) + (3-i)(2+0.5i) = 3+i + 6.5-0.5i.
    EXPECT_EQ(yr[0], 9.5);
    EXPECT_EQ(yi[0], 0.5);
    // (3-i)(1-i) + 4(2+0.5i) = 2-4i + 8+2i.
    EXPECT_EQ(yr[1], 10.0);
    EXPECT_EQ(yi[1], -2.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(zr[i], yr[i]);
        EXPECT_EQ(zi[i], yi[i]);
    }
}

TYPED_TEST(Kernels, SolvesWithIdentityAndDiagonal) {
    using I = TypeParam;
    const I jc[4] = {0, 1, 2, 3}, ir[3] = {0, 1, 2};
    const double one[3] = {1, 1, 1}, diag[3] = {2, -4, 0.5};
    const double b[3] = {0.1, -3, 7};
    using Solve = void (*)(int, const double*, const I*, const I*, const double*, double*);
    const Solve solves[] = {CSC_VecTriangSlvLD_CAB_double<I>, CSC_VecTriangSlvUD_CAB_double<I>,
                            CSR_VecTriangSlvLD_CAB_double<I>, CSR_VecTriangSlvUD_CAB_double<I>};
    for (std::size_t s = 0; s < std::size(solves); ++s) {
        double x[3];
        solves[s](3, one, ir, jc, b, x);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i], b[i]) << "solve " << s;
        solves[s](3, diag, ir, jc, b, x);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i], b[i] / diag[i]) << "solve " << s;
    }
}

TYPED_TEST(Kernels, RowSolveWithoutDiagonalDividesByZero) {
    using I = TypeParam;
    // Rows of L: row 0 = {0: 2}, row 1 = {0: 1} (no diagonal).
    const I jc[3] = {0, 1, 2}, ir[2] = {0, 0};
    const double pr[2] = {2, 1}, b[2] = {4, 3};
    double x[2] = {0, 0};
    CSR_VecTriangSlvLD_CAB_double<I>(2, pr, ir, jc, b, x);
    EXPECT_EQ(x[0], 2.0);
    EXPECT_EQ(x[1], std::numeric_limits<double>::infinity());  // (3 - 2) / 0
}

TYPED_TEST(Kernels, SymmetricProductCountsADiagonalThatIsNotFirstOnce) {
    using I = TypeParam;
    // Column 1 holds (0,1)=2, (1,1)=5, (2,1)=3: S = [0 2 0; 2 5 3; 0 3 0] plus the mirror of (0,1).
    const I jc[4] = {0, 0, 3, 3}, ir[3] = {0, 1, 2};
    const double pr[3] = {2, 5, 3}, x[3] = {1, 10, 100};
    double y[3];
    CSRsymm_VecMult_CAB_double<I>(3, 3, pr, ir, jc, x, y);
    EXPECT_EQ(y[0], 20.0);
    EXPECT_EQ(y[1], 2.0 + 50.0 + 300.0);
    EXPECT_EQ(y[2], 30.0);
}

}  // namespace
