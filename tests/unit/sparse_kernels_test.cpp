#include "sparse_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// The product's steps as written: y(r) += x(j)*v, then acc += x(r)*v.
template <class Index>
std::vector<double> literalProduct(const Csc<Index>& a, const std::vector<double>& x) {
    std::vector<double> y(a.n, 0.0);
    for (int j = 0; j < a.n; ++j) {
        double acc = y[j];
        Index k = a.jc[j];
        if (k < a.jc[j + 1] && a.ir[k] == Index(j)) acc = acc + x[j] * a.pr[k++];
        for (; k < a.jc[j + 1]; ++k) {
            y[a.ir[k]] = x[j] * a.pr[k] + y[a.ir[k]];
            acc = acc + x[a.ir[k]] * a.pr[k];
        }
        y[j] = acc;
    }
    return y;
}

template <class Index>
class TrilProduct : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(TrilProduct, IndexTypes);

TYPED_TEST(TrilProduct, FollowsTheStepsBitForBit) {
    std::mt19937 rng(3);
    std::normal_distribution<double> g;
    for (int n : {1, 2, 3, 17, 64, 301})
        for (bool withUpper : {false, true}) {
            const auto a = randomMatrix<TypeParam>(n, 0.15, withUpper, rng);
            std::vector<double> x(n);
            for (double& v : x) v = g(rng);
            std::vector<double> y(n, 42.0);  // stale contents must be overwritten
            CSRsymm_VecMult_CAB_double_tril(n, a.pr.data(), a.ir.data(), a.jc.data(), x.data(), y.data());
            const auto expected = literalProduct(a, x);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(y[i], expected[i]) << "n=" << n << " upper=" << withUpper << " i=" << i;
        }
}

TYPED_TEST(TrilProduct, OrderZeroLeavesOutputUntouched) {
    const TypeParam jc[1] = {0};
    double y[1] = {5.0};
    CSRsymm_VecMult_CAB_double_tril<TypeParam>(0, nullptr, nullptr, jc, nullptr, y);
    EXPECT_EQ(y[0], 5.0);
}

}  // namespace
