/*
 * Runs compute_KWKx and compute_PWPx on thousands of small random problems and compares each
 * result component by component with the literal versions of the same products. Every trial draws
 * its sizes and data from a generator with a fixed seed, and both sides read the same matrices
 * through two kinds of view. A last test hands both products a recording probe and a counting
 * interrupt, then compares the recorded steps with the expected list, cut where the interrupt says
 * yes. The comparisons run with 64-bit and 32-bit indices, the step test with 64-bit ones.
 */
#include "countdown_interrupt.h"
#include "operator_products.h"
#include "operator_products_literal.h"
#include "sparse_test_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sparse_test::randomGeneral;
using sparse_test::randomSymmetricStorage;
using sparse_test::randomUpperFactor;
using sparse_test::randomVector;
using sparse_test::same;
using sparse_test::Sparse;

// Passes three bare pointers without lengths, so the matrix must outlive the result and its
// dimensions travel separately, as b and c or n and m do in the calls below.
template <class Index>
SparseArrays<Index> arrays(const Sparse<Index>& a) {
    return {a.pr.data(), a.ir.data(), a.jc.data()};
}

template <class Index>
literal::Csc<Index> csc(const Sparse<Index>& a) {
    return {a.pr.data(), a.ir.data(), a.jc.data()};
}

std::string describe(const char* name, const std::vector<double>& v) {
    std::ostringstream out;
    out << name << ":";
    for (double e : v) out << " " << e;
    return out.str() + "\n";
}

template <class Index>
std::string describe(const char* name, const Sparse<Index>& a) {
    return std::string(name) + ": " + sparse_test::describe(a) + "\n";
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
        // Halving one draw keeps b in 0..4 while c covers 0..8 (a draw of 7 gives b = 3), so empty
        // dimensions are tested too. All later data comes from the same generator: an added or
        // moved draw changes every trial after it.
        const int b = size(rng) / 2, c = size(rng);
        const auto W = randomSymmetricStorage<TypeParam>(c, trial % 3 == 0, rng);
        const auto B = randomGeneral<TypeParam>(b, c, rng);
        // The flags repeat every 3 and every 4 trials, so twelve trials meet all four
        // combinations: trial 0 sets both, 3 only that of W, 4 only that of Ainv and 1 neither.
        const auto Ainv = randomSymmetricStorage<TypeParam>(b, trial % 4 == 0, rng);
        const auto L1 = randomVector(2 * c, rng), L2 = randomVector(2 * c, rng);
        const auto x0 = randomVector(c, rng);
        const auto want = literal::constrainedProduct(x0, csc(W), csc(B), csc(Ainv), L1, L2, b, c);

        // x is a copy because the product overwrites it; x0 stays intact for the reference below
        // and for the failure message.
        std::vector<double> x = x0, y = scratch(c), t = scratch(c), u = scratch(c), v = scratch(b),
                            w = scratch(b);
        compute_KWKx(x.data(), y.data(), t.data(), u.data(), v.data(), w.data(), arrays(W), arrays(B),
                     arrays(Ainv), L1.data(), L2.data(), b, c);
        // The product must also leave K*x in x, so K is applied once in place to a second copy to
        // get the expected values.
        std::vector<double> kx = x0;
        literal::applyK(kx, csc(B), csc(Ainv), L1, L2, b, c);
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
        // Both sizes are drawn independently, so C can have more columns than rows, for example n
        // = 1 with m = 4.
        const int n = size(rng), m = size(rng) / 2;
        const auto W = randomSymmetricStorage<TypeParam>(n, trial % 3 == 0, rng);
        const auto C = randomGeneral<TypeParam>(n, m, rng);
        const auto R = randomUpperFactor<TypeParam>(m, rng);
        const auto x = randomVector(n, rng);
        const auto want = literal::projectedProduct(x, csc(W), csc(C), csc(R), n, m);

        std::vector<double> y = scratch(n), p = scratch(n), q = scratch(n);
        std::vector<double> g = scratch(m), z1 = scratch(m), w1 = scratch(m), h = scratch(m),
                            z2 = scratch(m), w2 = scratch(m);
        // Unlike in the test above, x is const and goes in without a copy, so y is the one output
        // to compare.
        compute_PWPx(x.data(), y.data(), g.data(), z1.data(), w1.data(), p.data(), q.data(), h.data(),
                     z2.data(), w2.data(), arrays(W), arrays(C), arrays(R), n, m);
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(same(y[i], want[i]))
                << "component " << i << ": " << y[i] << " vs " << want[i] << "\n"
                << describe("W", W) << describe("C", C) << describe("R", R) << describe("x", x);
        }
    }
}

// The benchmark splits the time by the steps the probe names. The interrupt
// is asked before each application of K or P and before the product with W
// (one block here): a yes at the k-th poll stops the product there, after
// the steps before it.
TEST(ProductSteps, ProbeNamesEveryStepInOrderAndTheInterruptStopsBeforeOne) {
    using S = ProductStep;
    // Holds a pointer, so copies of the probe made on the way into a product still append to the
    // same list.
    struct Record {
        std::vector<S>* steps;
        void operator()(S s) const { steps->push_back(s); }
    };
    std::mt19937 rng(33);
    const auto W = randomSymmetricStorage<std::int64_t>(3, false, rng);
    const auto B = randomGeneral<std::int64_t>(2, 3, rng);
    const auto A = randomSymmetricStorage<std::int64_t>(2, false, rng);
    const auto R = randomUpperFactor<std::int64_t>(2, rng);
    const auto C = randomGeneral<std::int64_t>(3, 2, rng);
    // Six values are two for each of the three components. One vector serves as both L1 and L2
    // because this test looks at the steps and not at the numbers.
    const auto L = randomVector(6, rng);
    const std::vector<double> x0 = randomVector(3, rng);
    std::vector<double> x, y(3), t(3), u(3), v(2), w(2), g(2), z1(2), w1(2), p(3), q(3), h(2),
        z2(2), w2(2);
    // The steps of K*W*K*x and P*W*P*x, and where the polls stand among them.
    const std::vector<S> k = {S::lowRank, S::Bx, S::AinvV, S::BtW, S::addCorrection};
    const std::vector<S> pSteps = {S::Ctx, S::forwardSolve, S::backSolve, S::subtractCw};
    std::vector<S> kwk = k, pwp = pSteps;
    kwk.push_back(S::Wx);
    kwk.insert(kwk.end(), k.begin(), k.end());
    pwp.push_back(S::Wx);
    pwp.insert(pwp.end(), pSteps.begin(), pSteps.end());
    // Polls 1, 2 and 3 stand before the first application, before W and before the second
    // application. For K they leave 0, 5 and 6 of 11 steps, for P 0, 4 and 5 of 9.
    const auto before = [](const std::vector<S>& all, int yesAt, std::size_t oneApplication) {
        const std::size_t n = yesAt == 0 ? all.size() : yesAt == 1 ? 0
                            : yesAt == 2 ? oneApplication : oneApplication + 1;
        return std::vector<S>(all.begin(), all.begin() + long(n));
    };
    for (const int yesAt : {0, 1, 2, 3}) {  // 0: no poll says yes
        std::vector<S> steps;
        CountdownInterrupt stopK(yesAt);
        // The previous round changed x, and the first round finds it empty, so this assignment
        // also gives it its size.
        x = x0;
        EXPECT_EQ(compute_KWKx(x.data(), y.data(), t.data(), u.data(), v.data(), w.data(), arrays(W),
                               arrays(B), arrays(A), L.data(), L.data(), 2, 3, Record{&steps},
                               stopK.interrupt),
                  yesAt == 0);
        EXPECT_EQ(steps, before(kwk, yesAt, k.size())) << "K*W*K*x, poll " << yesAt;
        steps.clear();
        // A fresh countdown, since the polls of the K product have already used up the first one.
        CountdownInterrupt stopP(yesAt);
        EXPECT_EQ(compute_PWPx(x0.data(), y.data(), g.data(), z1.data(), w1.data(), p.data(),
                               q.data(), h.data(), z2.data(), w2.data(), arrays(W), arrays(C),
                               arrays(R), 3, 2, Record{&steps}, stopP.interrupt),
                  yesAt == 0);
        EXPECT_EQ(steps, before(pwp, yesAt, pSteps.size())) << "P*W*P*x, poll " << yesAt;
    }
}

}  // namespace
