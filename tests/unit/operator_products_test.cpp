#include "operator_products.h"
#include "operator_products_literal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Few magnitudes far apart, so that any other order of additions shows.
constexpr double kValues[] = {1e16, -1e16, 1.0, -1.0, 0.1, 3.0, -0.5, 0.0};
constexpr double kDiagonals[] = {1.0, -2.0, 0.5, 3.0, 0.1};

double pick(std::mt19937& rng, const double* values, std::size_t count) {
    return values[std::uniform_int_distribution<std::size_t>(0, count - 1)(rng)];
}

std::vector<double> randomVector(std::size_t n, std::mt19937& rng) {
    std::vector<double> v(n);
    for (double& e : v) e = pick(rng, kValues, std::size(kValues));
    return v;
}

// Entry (i, j) of an m x n pattern is stored with probability keep(i, j); a
// stored diagonal entry of an upper-triangular factor takes a non-zero value.
template <class Index, class Keep>
literal::Csc<Index> randomCsc(int m, int n, Keep keep, bool nonzeroDiagonal, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    literal::Csc<Index> a;
    a.jc.push_back(0);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i) {
            if (u(rng) >= keep(i, j)) continue;
            a.ir.push_back(Index(i));
            a.pr.push_back(nonzeroDiagonal && i == j ? pick(rng, kDiagonals, std::size(kDiagonals))
                                                     : pick(rng, kValues, std::size(kValues)));
        }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

template <class Index>
literal::Csc<Index> randomGeneral(int m, int n, std::mt19937& rng) {
    return randomCsc<Index>(m, n, [](int, int) { return 0.4; }, false, rng);
}

// Lower-triangle storage, now and then with entries above the diagonal.
template <class Index>
literal::Csc<Index> randomSymmetric(int n, bool withUpper, std::mt19937& rng) {
    return randomCsc<Index>(
        n, n, [&](int i, int j) { return i == j ? 0.6 : i > j ? 0.4 : withUpper ? 0.15 : 0.0; }, false,
        rng);
}

template <class Index>
literal::Csc<Index> randomUpperFactor(int m, std::mt19937& rng) {
    return randomCsc<Index>(m, m, [](int i, int j) { return i == j ? 1.0 : i < j ? 0.5 : 0.0; }, true, rng);
}

template <class Index>
SparseArrays<Index> arrays(const literal::Csc<Index>& a) {
    return {a.pr.data(), a.ir.data(), a.jc.data()};
}

template <class Index>
std::string describe(const char* name, const literal::Csc<Index>& a) {
    std::ostringstream out;
    out << name << ":";
    for (std::size_t j = 0; j + 1 < a.jc.size(); ++j)
        for (Index k = a.jc[j]; k < a.jc[j + 1]; ++k) out << " (" << a.ir[k] << " " << j << " " << a.pr[k] << ")";
    return out.str() + "\n";
}

std::string describe(const char* name, const std::vector<double>& v) {
    std::ostringstream out;
    out << name << ":";
    for (double e : v) out << " " << e;
    return out.str() + "\n";
}

bool same(double a, double b) {
    if (a != a || b != b) return a != a && b != b;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Scratch handed to the products starts as NaN: no step may rely on it being zero.
std::vector<double> scratch(std::size_t n) { return std::vector<double>(n, std::nan("")); }

template <class Index>
class OperatorProducts : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(OperatorProducts, IndexTypes);

TYPED_TEST(OperatorProducts, ConstrainedProductFollowsTheStepsBitForBit) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> size(0, 8);
    for (int trial = 0; trial < 4000; ++trial) {
        const int b = size(rng) / 2, c = size(rng);
        const auto W = randomSymmetric<TypeParam>(c, trial % 3 == 0, rng);
        const auto B = randomGeneral<TypeParam>(b, c, rng);
        const auto Ainv = randomSymmetric<TypeParam>(b, trial % 4 == 0, rng);
        const auto L1 = randomVector(2 * c, rng), L2 = randomVector(2 * c, rng);
        const auto x0 = randomVector(c, rng);
        const auto want = literal::constrainedProduct(x0, W, B, Ainv, L1, L2, b, c);

        std::vector<double> x = x0, y = scratch(c), t = scratch(c), u = scratch(c), v = scratch(b),
                            w = scratch(b);
        compute_KWKx(x.data(), y.data(), t.data(), u.data(), v.data(), w.data(), arrays(W), arrays(B),
                     arrays(Ainv), L1.data(), L2.data(), b, c);
        std::vector<double> kx = x0;
        literal::applyK(kx, B, Ainv, L1, L2, b, c);
        for (int i = 0; i < c; ++i) {
            ASSERT_TRUE(same(y[i], want[i]) && same(x[i], kx[i]))
                << "component " << i << ": y " << y[i] << " vs " << want[i] << ", K*x " << x[i] << " vs "
                << kx[i] << "\n"
                << describe("W", W) << describe("B", B) << describe("Ainv", Ainv) << describe("L1", L1)
                << describe("L2", L2) << describe("x", x0);
        }
    }
}

TYPED_TEST(OperatorProducts, ProjectedProductFollowsTheStepsBitForBit) {
    std::mt19937 rng(32);
    std::uniform_int_distribution<int> size(0, 8);
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = size(rng), m = size(rng) / 2;
        const auto W = randomSymmetric<TypeParam>(n, trial % 3 == 0, rng);
        const auto C = randomGeneral<TypeParam>(n, m, rng);
        const auto R = randomUpperFactor<TypeParam>(m, rng);
        const auto x = randomVector(n, rng);
        const auto want = literal::projectedProduct(x, W, C, R, n, m);

        std::vector<double> y = scratch(n), p = scratch(n), q = scratch(n);
        std::vector<double> g = scratch(m), z1 = scratch(m), w1 = scratch(m), h = scratch(m),
                            z2 = scratch(m), w2 = scratch(m);
        compute_PWPx(x.data(), y.data(), g.data(), z1.data(), w1.data(), p.data(), q.data(), h.data(),
                     z2.data(), w2.data(), arrays(W), arrays(C), arrays(R), n, m);
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(same(y[i], want[i]))
                << "component " << i << ": " << y[i] << " vs " << want[i] << "\n"
                << describe("W", W) << describe("C", C) << describe("R", R) << describe("x", x);
        }
    }
}

// The benchmark splits the time by the steps the probe names.
TEST(ProductSteps, ProbeNamesEveryStepInOrder) {
    using S = ProductStep;
    struct Record {
        std::vector<S>* steps;
        void operator()(S s) const { steps->push_back(s); }
    };
    std::mt19937 rng(33);
    const auto W = randomSymmetric<std::int64_t>(3, false, rng);
    const auto B = randomGeneral<std::int64_t>(2, 3, rng);
    const auto A = randomSymmetric<std::int64_t>(2, false, rng);
    const auto R = randomUpperFactor<std::int64_t>(2, rng);
    const auto L = randomVector(6, rng);
    std::vector<double> x = randomVector(3, rng), y(3), t(3), u(3), v(2), w(2);
    std::vector<S> steps;
    compute_KWKx(x.data(), y.data(), t.data(), u.data(), v.data(), w.data(), arrays(W), arrays(B),
                 arrays(A), L.data(), L.data(), 2, 3, Record{&steps});
    const std::vector<S> k = {S::lowRank, S::Bx, S::AinvV, S::BtW, S::addCorrection};
    std::vector<S> expected = k;
    expected.push_back(S::Wx);
    expected.insert(expected.end(), k.begin(), k.end());
    EXPECT_EQ(steps, expected);

    std::vector<double> g(2), z1(2), w1(2), p(3), q(3), h(2), z2(2), w2(2);
    steps.clear();
    const auto C = randomGeneral<std::int64_t>(3, 2, rng);
    compute_PWPx(x.data(), y.data(), g.data(), z1.data(), w1.data(), p.data(), q.data(), h.data(),
                 z2.data(), w2.data(), arrays(W), arrays(C), arrays(R), 3, 2, Record{&steps});
    const std::vector<S> pSteps = {S::Ctx, S::forwardSolve, S::backSolve, S::subtractCw};
    expected = pSteps;
    expected.push_back(S::Wx);
    expected.insert(expected.end(), pSteps.begin(), pSteps.end());
    EXPECT_EQ(steps, expected);
}

}  // namespace
