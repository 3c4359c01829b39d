#include "sparse_parallel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

template <class Index>
struct Csc {
    int n = 0;
    std::vector<Index> jc{0}, ir;
    std::vector<double> pr;
};

// Random n x n pattern in increasing rows: lower entries with probability p,
// diagonals present or not, a few entries above the diagonal when withUpper
// (those make columns start below their diagonal and mirror into finished rows).
template <class Index>
Csc<Index> randomPattern(int n, double p, bool withUpper, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    Csc<Index> a;
    a.n = n;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const bool keep = i == j ? u(rng) < 0.6 : (i > j ? u(rng) < p : withUpper && u(rng) < p / 3);
            if (!keep) continue;
            a.ir.push_back(Index(i));
            a.pr.push_back((u(rng) - 0.3) * (1 + 1e-7 * i));
        }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

template <class Index>
class TrilParallel : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(TrilParallel, IndexTypes);

// Every split gives the one-pass loop's y bit for bit: 1, 2, 3 and many parts,
// ranges that do not divide the order evenly, empty columns, upper entries.
TYPED_TEST(TrilParallel, EverySplitGivesTheOnePassResult) {
    using Index = TypeParam;
    std::mt19937 rng(11);
    std::normal_distribution<double> g(0, 1e3);
    const char* previous = std::getenv("GM_THREADS");
    const std::string saved = previous ? previous : "";
    for (int n : {1, 2, 7, 31, 200}) {
        for (double p : {0.02, 0.3}) {
            for (bool withUpper : {false, true}) {
                const Csc<Index> a = randomPattern<Index>(n, p, withUpper, rng);
                std::vector<double> x(n);
                for (double& v : x) v = g(rng);
                std::vector<double> want(n, -1.0);
                CSRsymm_VecMult_CAB_double_tril(n, a.pr.data(), a.ir.data(), a.jc.data(), x.data(),
                                                want.data());
                for (const char* threads : {"1", "2", "3", "64"}) {
                    setenv("GM_THREADS", threads, 1);
                    std::vector<double> got(n, -1.0);
                    CSRsymm_VecMult_CAB_double_tril_parallel(n, a.pr.data(), a.ir.data(), a.jc.data(),
                                                             x.data(), got.data(), 1);
                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(double)), 0)
                            << "n=" << n << " p=" << p << " upper=" << withUpper
                            << " threads=" << threads << " row " << i;
                }
            }
        }
    }
    if (previous) setenv("GM_THREADS", saved.c_str(), 1);
    else unsetenv("GM_THREADS");
}

}  // namespace
