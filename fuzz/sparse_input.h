// Sparse matrices, values and vectors read from a fuzzer's bytes, shared by
// the harnesses of the sparse kernels and the operator products. A matrix is
// held in the host's compressed columns (64-bit indices), every array sized
// exactly, so that a read or write past any of them is caught; narrowed()
// gives the same arrays in another index type.
#ifndef SPARSE_INPUT_H
#define SPARSE_INPUT_H

#include "fuzz_input.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Which rows a column may hold: never, by the input's choice, or always
// (a diagonal that must be stored).
enum class Entry { never, maybe, always };

// How values are read: small integers (every sum stays exact) or any double.
enum class Values { integer, raw };

inline double readValue(FuzzInput& in, Values kind, int range = 8) {
    if (kind == Values::integer) return double(int(in.byte() % (2 * range + 1)) - range);
    return in.rawDouble();
}

inline std::vector<double> readValues(FuzzInput& in, std::size_t n, Values kind, int range = 8) {
    std::vector<double> v(n);
    for (double& e : v) e = readValue(in, kind, range);
    return v;
}

struct SparseInput {
    int rows = 0, cols = 0;
    std::vector<std::int64_t> ir, jc{0};
    std::vector<double> pr;

    // The dense column-major matrix of the stored entries.
    std::vector<double> dense() const {
        std::vector<double> d(std::size_t(rows) * std::size_t(cols), 0.0);
        for (int j = 0; j < cols; ++j)
            for (std::int64_t k = jc[j]; k < jc[j + 1]; ++k)
                d[std::size_t(ir[k]) + std::size_t(rows) * j] = pr[k];
        return d;
    }
};

// The pattern of a rows x cols matrix: per column a density byte, then one
// membership byte per row that rule(r, j) leaves to the input; rows ascend.
template <class Rule>
SparseInput readPattern(FuzzInput& in, int rows, int cols, Rule rule) {
    SparseInput s;
    s.rows = rows;
    s.cols = cols;
    for (int j = 0; j < cols; ++j) {
        const unsigned density = in.byte();
        for (int r = 0; r < rows; ++r) {
            const Entry e = rule(r, j);
            if (e == Entry::always || (e == Entry::maybe && in.byte() < density)) s.ir.push_back(r);
        }
        s.jc.push_back(std::int64_t(s.ir.size()));
    }
    s.pr.assign(s.ir.size(), 0.0);
    return s;
}

inline SparseInput readSparse(FuzzInput& in, int rows, int cols, Values kind, int range = 8) {
    SparseInput s = readPattern(in, rows, cols, [](int, int) { return Entry::maybe; });
    s.pr = readValues(in, s.ir.size(), kind, range);
    return s;
}

// The index arrays of s in the index type Index.
template <class Index>
struct Narrowed {
    std::vector<Index> ir, jc;
    explicit Narrowed(const SparseInput& s) : ir(s.ir.begin(), s.ir.end()), jc(s.jc.begin(), s.jc.end()) {}
};

// y = A*x for the dense rows x cols column-major A (transposed: A'*x).
inline std::vector<double> denseProduct(const std::vector<double>& A, int rows, int cols,
                                        const std::vector<double>& x, bool transposed = false) {
    std::vector<double> y(std::size_t(transposed ? cols : rows), 0.0);
    for (int j = 0; j < cols; ++j)
        for (int r = 0; r < rows; ++r) {
            const double v = A[std::size_t(r) + std::size_t(rows) * j];
            if (transposed)
                y[j] += v * x[r];
            else
                y[r] += v * x[j];
        }
    return y;
}

// The dense symmetric order x order matrix that the stored entries (r, j) of
// A stand for with the given values: each off-diagonal one for itself and its
// mirror; with lowerOnly, entries above the diagonal are left out.
inline std::vector<double> denseSymmetric(const SparseInput& A, const std::vector<double>& values,
                                          int order, bool lowerOnly = false) {
    std::vector<double> S(std::size_t(order) * std::size_t(order), 0.0);
    for (int j = 0; j < A.cols; ++j)
        for (std::int64_t p = A.jc[j]; p < A.jc[j + 1]; ++p) {
            const std::size_t r = std::size_t(A.ir[p]);
            if (lowerOnly && r < std::size_t(j)) continue;
            S[r + std::size_t(order) * j] += values[p];
            if (r != std::size_t(j)) S[std::size_t(j) + std::size_t(order) * r] += values[p];
        }
    return S;
}

inline bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Whether every value is an integer small enough that integer arithmetic on
// it stayed exact (a dense oracle in another order of operations agrees).
inline bool exactIntegers(const std::vector<double>& v) {
    for (double e : v)
        if (!(std::fabs(e) < 0x1p50) || e != std::floor(e)) return false;
    return true;
}

#endif
