// Random data for the bit-for-bit tests of the sparse kernels and the
// operator products: values of a few magnitudes far apart (1e16 next to 1 and
// 0.1), so that any order of additions other than the documented one changes
// a result, and small sparse matrices held both compressed and dense.
#ifndef SPARSE_TEST_DATA_H
#define SPARSE_TEST_DATA_H

#include <cstddef>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace sparse_test {

constexpr double kValues[] = {1e16, -1e16, 1.0, -1.0, 0.1, 3.0, -0.5, 0.0};
// Divisors for the diagonals of triangular factors.
constexpr double kDiagonals[] = {1.0, -2.0, 0.5, 3.0, 0.1};

inline double anyValue(std::mt19937& rng) {
    return kValues[std::uniform_int_distribution<std::size_t>(0, std::size(kValues) - 1)(rng)];
}

inline double anyDiagonal(std::mt19937& rng) {
    return kDiagonals[std::uniform_int_distribution<std::size_t>(0, std::size(kDiagonals) - 1)(rng)];
}

inline std::vector<double> randomVector(std::size_t n, std::mt19937& rng) {
    std::vector<double> v(n);
    for (double& e : v) e = anyValue(rng);
    return v;
}

// Equal bit for bit, any NaN matching any NaN.
inline bool same(double a, double b) {
    if (a != a || b != b) return a != a && b != b;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An m x n matrix both in compressed columns and dense, with its pattern.
template <class Index>
struct Sparse {
    int m = 0, n = 0;
    std::vector<Index> jc{0}, ir;
    std::vector<double> pr, pi;
    std::vector<double> re, im;  // dense, column-major
    std::vector<char> stored;
    bool has(int r, int c) const { return stored[r + std::size_t(m) * c] != 0; }
    double at(int r, int c) const { return re[r + std::size_t(m) * c]; }
    double atI(int r, int c) const { return im[r + std::size_t(m) * c]; }
};

// An m x n matrix whose entry (i, j) is stored with probability keep(i, j); a
// stored diagonal entry is a non-zero divisor when divisorDiagonal.
template <class Index, class Keep>
Sparse<Index> randomSparse(int m, int n, Keep keep, bool divisorDiagonal, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(0, 1);
    Sparse<Index> a;
    a.m = m;
    a.n = n;
    a.re.assign(std::size_t(m) * n, 0.0);
    a.im.assign(std::size_t(m) * n, 0.0);
    a.stored.assign(std::size_t(m) * n, 0);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i) {
            if (u(rng) >= keep(i, j)) continue;
            const std::size_t e = i + std::size_t(m) * j;
            a.re[e] = divisorDiagonal && i == j ? anyDiagonal(rng) : anyValue(rng);
            a.im[e] = anyValue(rng);
            a.stored[e] = 1;
            a.ir.push_back(Index(i));
            a.pr.push_back(a.re[e]);
            a.pi.push_back(a.im[e]);
        }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

template <class Index>
Sparse<Index> randomGeneral(int m, int n, std::mt19937& rng) {
    return randomSparse<Index>(m, n, [](int, int) { return 0.4; }, false, rng);
}

// Triangular factors of order n with every diagonal entry stored.
template <class Index>
Sparse<Index> randomLowerFactor(int n, std::mt19937& rng) {
    return randomSparse<Index>(n, n, [](int i, int j) { return i == j ? 1.0 : i > j ? 0.5 : 0.0; }, true, rng);
}

template <class Index>
Sparse<Index> randomUpperFactor(int n, std::mt19937& rng) {
    return randomSparse<Index>(n, n, [](int i, int j) { return i == j ? 1.0 : i < j ? 0.5 : 0.0; }, true, rng);
}

// Lower-triangle storage of order n, each diagonal entry present with
// probability 0.6, and entries above the diagonal when withUpper.
template <class Index>
Sparse<Index> randomSymmetricStorage(int n, bool withUpper, std::mt19937& rng) {
    return randomSparse<Index>(
        n, n, [&](int i, int j) { return i == j ? 0.6 : i > j ? 0.4 : withUpper ? 0.15 : 0.0; }, false, rng);
}

template <class Index>
std::string describe(const Sparse<Index>& a) {
    std::ostringstream out;
    out << a.m << "x" << a.n << " (row col value):";
    for (int j = 0; j < a.n; ++j)
        for (Index k = a.jc[j]; k < a.jc[j + 1]; ++k) out << " (" << a.ir[k] << " " << j << " " << a.pr[k] << ")";
    return out.str();
}

}  // namespace sparse_test

#endif
