// The products y = S*x of a solve, for the symmetric S of order n held as its
// lower triangle L (compressed columns in the host layout, diagonal
// included, nothing above it, rows ascending within a column). L does not
// change during a solve, so what a product needs is prepared once.
//
// Every y[i] is the chain of additions of CSRsymm_VecMult_CAB_double_tril
// (mex_symmetric_lower_product): from 0, the terms of row i left of the
// diagonal in column order, then the diagonal, then the entries of column i
// below it in storage order; that is row i of S, its columns in order. The
// product takes one of three forms, with that chain for every element, so
// the result is the column walk's bit for bit whatever the form and split:
//   - the column walk itself, on one thread;
//   - gathers, on threads that own ranges of rows, cut once so that each
//     holds about the same number of entries: row i left of the diagonal
//     from a row-wise copy of L's strictly lower part (L' by rows, a value
//     and an int column per entry), the rest from column i of L;
//   - for an S dense enough and small enough, a dense copy of S summed by
//     columns, y = y + S(:,j)*x(j) for j in order, several rows side by
//     side in vector registers (with AVX-512 or AVX2 where the processor
//     has them); an entry S does not store adds an exact zero, which leaves
//     a sum as it is as long as x is finite (a sum from +0 is never -0), so
//     an x that is not finite takes the column walk.
// For the same reason a term S(i,j)*x(j) with x(j) = 0 leaves every sum as
// it is when S is finite: an x with few nonzero values (the matchings that
// ipfp multiplies) takes only the columns j where x(j) is not 0, in order,
// when the caller vouches that L holds finite values.
//
// Host-free. Index is the host's index type (a parameter, so that tests can
// use narrower types). The copies and scratch are the only allocations,
// made by prepare; the threads never allocate, throw or call the host.
#ifndef SYMMETRIC_PRODUCT_H
#define SYMMETRIC_PRODUCT_H

#include "parallel.h"
#include "sparse_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver_cores {

// n values of T, not initialized. A buffer of 64 MB or more is aligned to
// 2 MB and asks for large pages (Linux): a fault per 2 MB instead of per
// 4 kB, and a release several times cheaper. Throws std::bad_alloc.
template <class T>
class PageBuffer {
public:
    void allocate(std::size_t n) {
        release();
        const std::size_t bytes = std::max<std::size_t>(n, 1) * sizeof(T);
        constexpr std::size_t large = std::size_t(2) << 20;
        if (bytes >= (std::size_t(64) << 20)) {
            p_ = static_cast<T*>(std::aligned_alloc(large, (bytes + large - 1) / large * large));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            if (p_) madvise(p_, bytes, MADV_HUGEPAGE);
#endif
        } else {
            p_ = static_cast<T*>(std::malloc(bytes));
        }
        if (!p_) throw std::bad_alloc();
    }
    void release() {
        std::free(p_);
        p_ = nullptr;
    }
    ~PageBuffer() { release(); }
    T& operator[](std::size_t i) { return p_[i]; }
    const T* get() const { return p_; }

private:
    T* p_ = nullptr;
};

// Stored entries plus rows per thread below which a product stays on the
// calling thread. The products of a solve run on a parallel::Team, whose
// helpers poll between passes and take a pass in well under a microsecond;
// a part of the grain takes a few microseconds on one core.
constexpr std::size_t kGatherGrain = std::size_t(1) << 14;
// The dense form: for an order up to kDenseMaxOrder (a copy of at most
// 32 MB), when L stores at least kDenseShare (kDenseShareVector with AVX2 or
// AVX-512) of the n^2 entries of S's square; a dense product costs about
// 0.08 ns per entry of the square with AVX-512, 0.1 with AVX2 and twice that
// without, the column walk about 0.4 ns per entry of S (two per entry of L
// off the diagonal). Its grain is in entries of the square.
constexpr int kDenseMaxOrder = 2048;
constexpr double kDenseShare = 0.2, kDenseShareVector = 0.1, kDenseShareSplit = 0.08;
constexpr std::size_t kDenseGrain = std::size_t(1) << 14;
// An x counts as sparse when at most a kSparseShare of its values are not 0.
constexpr double kSparseShare = 0.125;

namespace dense_detail {

#if defined(__GNUC__)
#define SOLVER_CORES_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define SOLVER_CORES_ALWAYS_INLINE inline
#endif

// y[0, len) = rows begin .. begin + len - 1 of the sum over the columns j of
// S*x (all n columns in order, or the `count` columns cols[] in order: the
// others hold no term) for the dense n x n S (column-major), each element
// summed from +0; four columns a pass. The sums are kept in a local block
// and y written once: ranges of y beside one another share cache lines,
// which threads writing each pass would hand back and forth.
SOLVER_CORES_ALWAYS_INLINE void rows(std::size_t n, const double* S, std::size_t begin, std::size_t len,
                                     const int* cols, std::size_t count, const double* x, double* y) {
    constexpr std::size_t kBlock = 1024;
    double acc[kBlock];
    if (!cols) count = n;
    for (std::size_t b = 0; b < len; b += kBlock) {
        const std::size_t m = std::min(kBlock, len - b);
        const double* base = S + begin + b;
        for (std::size_t i = 0; i < m; ++i) acc[i] = 0.0;
        std::size_t k = 0;
        for (; k + 4 <= count; k += 4) {
            const std::size_t j0 = cols ? std::size_t(cols[k]) : k, j1 = cols ? std::size_t(cols[k + 1]) : k + 1,
                              j2 = cols ? std::size_t(cols[k + 2]) : k + 2, j3 = cols ? std::size_t(cols[k + 3]) : k + 3;
            const double* s0 = base + j0 * n;
            const double* s1 = base + j1 * n;
            const double* s2 = base + j2 * n;
            const double* s3 = base + j3 * n;
            const double x0 = x[j0], x1 = x[j1], x2 = x[j2], x3 = x[j3];
            for (std::size_t i = 0; i < m; ++i)
                acc[i] = (((acc[i] + s0[i] * x0) + s1[i] * x1) + s2[i] * x2) + s3[i] * x3;
        }
        for (; k < count; ++k) {
            const std::size_t j = cols ? std::size_t(cols[k]) : k;
            const double* s = base + j * n;
            const double xj = x[j];
            for (std::size_t i = 0; i < m; ++i) acc[i] = acc[i] + s[i] * xj;
        }
        for (std::size_t i = 0; i < m; ++i) y[b + i] = acc[i];
    }
}

using Rows = void (*)(std::size_t, const double*, std::size_t, std::size_t, const int*, std::size_t,
                      const double*, double*);

inline void rowsPortable(std::size_t n, const double* S, std::size_t begin, std::size_t len, const int* cols,
                         std::size_t count, const double* x, double* y) {
    rows(n, S, begin, len, cols, count, x, y);
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same loop compiled for AVX2 and for AVX-512 (four and eight doubles a
// register; no fused multiply-add, so the same bits).
__attribute__((target("avx2"))) inline void rowsAvx2(std::size_t n, const double* S, std::size_t begin,
                                                     std::size_t len, const int* cols, std::size_t count,
                                                     const double* x, double* y) {
    rows(n, S, begin, len, cols, count, x, y);
}
__attribute__((target("avx512f"))) inline void rowsAvx512(std::size_t n, const double* S, std::size_t begin,
                                                          std::size_t len, const int* cols, std::size_t count,
                                                          const double* x, double* y) {
    rows(n, S, begin, len, cols, count, x, y);
}
// The widest of the three the processor runs.
inline Rows widestRows() {
    static const Rows f = __builtin_cpu_supports("avx512f") ? rowsAvx512
                          : __builtin_cpu_supports("avx2")  ? rowsAvx2
                                                            : rowsPortable;
    return f;
}
#else
inline Rows widestRows() { return rowsPortable; }
#endif

inline bool vectorized() { return widestRows() != rowsPortable; }

}  // namespace dense_detail

// The form a product takes (see the head of this file).
enum class ProductForm { walk, gather, dense };

template <class Index>
class SymmetricProduct {
public:
    using Form = ProductForm;

    // Prepares the products with L (n x n: values pr, rows ir, column starts
    // jc), split into at most `parts` ranges of rows (fewer when L is too
    // small for the grain). finiteValues: every value of L is finite (the
    // caller checked), so that the products may skip the zeros of x.
    // sparseX: most products will have such an x (and finiteValues is set):
    // where the dense form is not taken, the row-wise copy even on one
    // thread rather than the walk, since the copy's product of a sparse x
    // reads only x's columns. When a copy cannot be allocated the products
    // are the column walk.
    void prepare(int n, const double* pr, const Index* ir, const Index* jc, int parts, bool finiteValues = false,
                 bool sparseX = false) {
        n_ = n;
        pr_ = pr;
        ir_ = ir;
        jc_ = jc;
        walkOnly();
        if (n <= 0) return;
        const std::size_t N = std::size_t(n), nnz = std::size_t(jc[n]);
        try {
            if (finiteValues) nonzero_.resize(N);
            finiteValues_ = finiteValues;
            const double share = !dense_detail::vectorized() ? kDenseShare
                                 : parts > 1 && N * N >= 2 * denseGrain_ ? kDenseShareSplit
                                                                         : kDenseShareVector;
            sparseX = sparseX && finiteValues;
            if (denseAllowed_ && n <= kDenseMaxOrder && double(nnz) >= share * double(N) * double(N)) {
                const std::size_t byWork = std::max<std::size_t>(1, N * N / denseGrain_);
                parts = int(std::min<std::size_t>(std::size_t(std::max(parts, 1)), byWork));
                startTeam(parts);
                buildDense();
                form_ = Form::dense;
                cutEvenly(team_ ? team_->parts() : 1);
                return;
            }
            parts = int(std::min<std::size_t>(std::size_t(std::max(parts, 1)),
                                              std::max<std::size_t>(1, (nnz + N) / grain_)));
            if (parts <= 1 && !sparseX) return;
            startTeam(parts);
            buildCopy();
        } catch (const std::bad_alloc&) {
            walkOnly();
            return;
        }
        form_ = Form::gather;
        cutRows(team_ ? team_->parts() : 1);
    }

    Form form() const { return form_; }

    // The number of ranges the products run on.
    int parts() const { return int(bounds_.size()) - 1; }

    // y = S*x; x and y hold n values and do not overlap.
    void multiply(const double* x, double* y) const {
        const std::size_t count = finiteValues_ ? sparseColumns(x) : std::size_t(n_) + 1;
        if (count <= std::size_t(n_)) {
            multiplySparse(x, count, y);
            return;
        }
        if (form_ == Form::dense && finite(x)) {
            const dense_detail::Rows rows = dense_detail::widestRows();
            run([&](int t) {
                const std::size_t begin = bounds_[t], len = bounds_[t + 1] - begin;
                rows(std::size_t(n_), dense_.get(), begin, len, nullptr, 0, x, y + begin);
            });
            return;
        }
        if (form_ != Form::gather) {
            CSRsymm_VecMult_CAB_double_tril(n_, pr_, ir_, jc_, x, y);
            return;
        }
        run([&](int t) { gatherRows(bounds_[t], bounds_[t + 1], x, y); });
    }

    // The rows where the ranges start, and n at the end.
    const std::vector<std::size_t>& bounds() const { return bounds_; }

    // For tests: smaller grains, so that small matrices split, and the dense
    // form allowed or not.
    void setGrain(std::size_t grain) { grain_ = denseGrain_ = grain; }
    void allowDense(bool allowed) { denseAllowed_ = allowed; }

private:
    // y[i] for i in [begin, end) by gathers over the copy (the gather form).
    void gatherRows(std::size_t begin, std::size_t end, const double* x, double* y) const {
        const std::size_t* rs = rowStart_.data();
        const int* cols = cols_.get();
        const double* vals = vals_.get();
        for (std::size_t i = begin; i < end; ++i) {
            double acc = 0.0;
            for (std::size_t k = rs[i]; k < rs[i + 1]; ++k) acc = x[cols[k]] * vals[k] + acc;
            // column i: the diagonal first when stored (the walk's acc + xj*v,
            // xj = x[i]), then the entries below it
            for (Index k = jc_[i]; k < jc_[i + 1]; ++k) acc = acc + x[ir_[k]] * pr_[k];
            y[i] = acc;
        }
    }

    // The number of the columns j where x(j) is not 0, listed in order in
    // nonzero_, when it is at most a kSparseShare of n; else n + 1.
    std::size_t sparseColumns(const double* x) const {
        const std::size_t n = std::size_t(n_), most = std::size_t(kSparseShare * double(n));
        int* list = nonzero_.data();
        std::size_t count = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (x[j] != 0) {
                if (count == most) return n + 1;
                list[count++] = int(j);
            }
        return count;
    }

    // y = S*x for the x whose nonzero values are at the `count` columns of
    // nonzero_: their columns of S added in order, y = y + S(:,j)*x(j), so
    // that every y[i] gets row i's terms of those columns in column order.
    void multiplySparse(const double* x, std::size_t count, double* y) const {
        const std::size_t n = std::size_t(n_);
        const int* list = nonzero_.data();
        if (form_ == Form::dense) {
            bool finiteTerms = true;
            for (std::size_t k = 0; k < count; ++k) finiteTerms = finiteTerms && std::isfinite(x[list[k]]);
            if (finiteTerms) {
                const dense_detail::Rows rows = dense_detail::widestRows();
                if (count * n < denseGrain_) {  // too little work to hand out
                    rows(n, dense_.get(), 0, n, list, count, x, y);
                    return;
                }
                run([&](int t) {
                    const std::size_t begin = bounds_[t], len = bounds_[t + 1] - begin;
                    rows(n, dense_.get(), begin, len, list, count, x, y + begin);
                });
                return;
            }
        }
        std::fill(y, y + n, 0.0);
        if (form_ == Form::gather) {
            // column j of S: row j of the copy, the diagonal, column j of L
            const int* cols = cols_.get();
            const double* vals = vals_.get();
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t j = std::size_t(list[k]);
                const double xj = x[j];
                for (std::size_t e = rowStart_[j]; e < rowStart_[j + 1]; ++e) y[cols[e]] = y[cols[e]] + xj * vals[e];
                for (Index e = jc_[j]; e < jc_[j + 1]; ++e) y[ir_[e]] = y[ir_[e]] + xj * pr_[e];
            }
            return;
        }
        // Without the copy, in the column walk's two halves: first the terms
        // left of every diagonal (column j's entries below it, for the listed
        // j), then each column's diagonal and its terms below it where x is
        // not 0, after those.
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t j = std::size_t(list[k]);
            const double xj = x[j];
            Index e = jc_[j];
            if (e < jc_[j + 1] && std::size_t(ir_[e]) == j) ++e;
            for (; e < jc_[j + 1]; ++e) y[ir_[e]] = y[ir_[e]] + xj * pr_[e];
        }
        for (std::size_t j = 0; j < n; ++j) {
            double acc = y[j];
            for (Index e = jc_[j]; e < jc_[j + 1]; ++e) {
                const double xr = x[ir_[e]];
                if (xr != 0) acc = acc + xr * pr_[e];
            }
            y[j] = acc;
        }
    }

    // The column walk on one thread, no copy.
    void walkOnly() {
        form_ = Form::walk;
        finiteValues_ = false;
        rowStart_.clear();
        cols_.release();
        vals_.release();
        dense_.release();
        team_.reset();
        bounds_.assign({0, std::size_t(std::max(n_, 0))});
    }

    // rowStart_[i]..rowStart_[i+1]-1: the entries of row i left of the
    // diagonal, in column order. The team's threads own ranges of columns of
    // about equal entries: each counts its entries of every row, the counts
    // become the position of each range's first entry in every row, and each
    // range writes its entries there, so a row receives its columns in order
    // whatever the split. The positions take a word per range and row; where
    // that is more than half the copy's entries, one range does it all.
    void buildCopy() {
        const std::size_t n = std::size_t(n_), nnz = std::size_t(jc_[n_]);
        const int parts = team_ ? team_->parts() : 1;
        const int ranges = std::size_t(parts) * n * 2 > nnz ? 1 : parts;
        const std::size_t P = std::size_t(ranges);
        std::vector<std::size_t> colBounds(P + 1, n);
        colBounds[0] = 0;
        for (std::size_t t = 1; t < P; ++t) colBounds[t] = columnAt(parallel::evenBoundary(nnz, ranges, int(t)));
        std::vector<std::size_t> next(P * n, 0);  // per range: its count, then its position, in every row
        run([&](int t) {
            if (t >= ranges) return;
            std::size_t* count = next.data() + std::size_t(t) * n;
            for (std::size_t j = colBounds[t]; j < colBounds[t + 1]; ++j)
                for (Index k = jc_[j]; k < jc_[j + 1]; ++k)
                    if (std::size_t(ir_[k]) > j) ++count[std::size_t(ir_[k])];
        });
        rowStart_.assign(n + 1, 0);
        run([&](int t) {
            for (std::size_t r = parallel::evenBoundary(n, parts, t); r < parallel::evenBoundary(n, parts, t + 1); ++r) {
                std::size_t total = 0;
                for (std::size_t u = 0; u < P; ++u) total += next[u * n + r];
                rowStart_[r + 1] = total;
            }
        });
        for (std::size_t i = 0; i < n; ++i) rowStart_[i + 1] += rowStart_[i];
        run([&](int t) {
            for (std::size_t r = parallel::evenBoundary(n, parts, t); r < parallel::evenBoundary(n, parts, t + 1); ++r) {
                std::size_t position = rowStart_[r];
                for (std::size_t u = 0; u < P; ++u) {
                    const std::size_t c = next[u * n + r];
                    next[u * n + r] = position;
                    position += c;
                }
            }
        });
        // Not value-initialized: the ranges write every entry, each its own
        // pages first.
        cols_.allocate(rowStart_[n]);
        vals_.allocate(rowStart_[n]);
        run([&](int t) {
            if (t >= ranges) return;
            std::size_t* position = next.data() + std::size_t(t) * n;
            for (std::size_t j = colBounds[t]; j < colBounds[t + 1]; ++j)
                for (Index k = jc_[j]; k < jc_[j + 1]; ++k) {
                    const std::size_t r = std::size_t(ir_[k]);
                    if (r > j) {
                        const std::size_t e = position[r]++;
                        cols_[e] = int(j);
                        vals_[e] = pr_[k];
                    }
                }
        });
    }

    // S in full, column-major: every stored entry and its mirror, the
    // columns split over the team by their entries. An entry of column j and
    // its mirror in column r > j lie at rows r and j; column r's own entries
    // lie at rows r and below, so no element is written twice. The team
    // zeroes the buffer first, each part its share (calloc would clear it,
    // or fault in its fresh pages, on the calling thread alone).
    void buildDense() {
        const std::size_t n = std::size_t(n_), nnz = std::size_t(jc_[n_]);
        dense_.allocate(n * n);
        double* S = &dense_[0];
        const int parts = team_ ? team_->parts() : 1;
        run([&](int t) {
            const std::size_t begin = parallel::evenBoundary(n * n, parts, t);
            std::fill(S + begin, S + parallel::evenBoundary(n * n, parts, t + 1), 0.0);
        });
        run([&](int t) {
            const std::size_t first = columnAt(parallel::evenBoundary(nnz, parts, t));
            const std::size_t last = columnAt(parallel::evenBoundary(nnz, parts, t + 1));
            for (std::size_t j = first; j < last; ++j)
                for (Index k = jc_[j]; k < jc_[j + 1]; ++k) {
                    const std::size_t r = std::size_t(ir_[k]);
                    S[r + n * j] = pr_[k];
                    S[j + n * r] = pr_[k];
                }
        });
    }

    // The first column whose entries start at or after position e.
    std::size_t columnAt(std::size_t e) const {
        const std::size_t n = std::size_t(n_);
        if (e >= std::size_t(jc_[n])) return n;
        return std::size_t(std::lower_bound(jc_, jc_ + n, Index(e)) - jc_);
    }

    void startTeam(int parts) {
        if (parts > 1) team_.reset(new parallel::Team(parts));
    }

    template <class Part>
    void run(const Part& part) const {
        if (team_) team_->run(part);
        else part(0);
    }

    void cutEvenly(int parts) {
        bounds_.assign(std::size_t(parts) + 1, 0);
        for (int t = 0; t <= parts; ++t) bounds_[std::size_t(t)] = parallel::evenBoundary(std::size_t(n_), parts, t);
    }

    bool finite(const double* x) const {
        for (int i = 0; i < n_; ++i)
            if (!std::isfinite(x[i])) return false;
        return true;
    }

    // Cuts [0, n) into `parts` ranges of near-equal work: the entries a row
    // gathers (its row in the copy and its column of L) and one for its write.
    void cutRows(int parts) {
        const std::size_t n = std::size_t(n_);
        auto work = [&](std::size_t i) { return rowStart_[i] + std::size_t(jc_[i]) + i; };
        const std::size_t total = work(n);
        bounds_.assign(std::size_t(parts) + 1, n);  // the copy was built: the split
        bounds_[0] = 0;
        std::size_t i = 0;
        for (int t = 1; t < parts; ++t) {
            const std::size_t target = parallel::evenBoundary(total, parts, t);
            std::size_t lo = i, hi = n;
            while (lo < hi) {  // the first row whose work before it reaches target
                const std::size_t mid = lo + (hi - lo) / 2;
                if (work(mid) < target) lo = mid + 1;
                else hi = mid;
            }
            bounds_[std::size_t(t)] = i = lo;
        }
    }

    int n_ = 0;
    const double* pr_ = nullptr;
    const Index* ir_ = nullptr;
    const Index* jc_ = nullptr;
    Form form_ = Form::walk;
    std::size_t grain_ = kGatherGrain, denseGrain_ = kDenseGrain;
    bool denseAllowed_ = true, finiteValues_ = false;
    mutable std::vector<int> nonzero_;  // scratch of the products: the columns where x is not 0
    std::vector<std::size_t> rowStart_;
    PageBuffer<int> cols_;
    PageBuffer<double> vals_;
    PageBuffer<double> dense_;
    std::vector<std::size_t> bounds_{0, 0};
    std::unique_ptr<parallel::Team> team_;
};

}  // namespace solver_cores

#endif
