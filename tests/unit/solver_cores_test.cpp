// The products of a solve (SymmetricProduct) against the column walk of
// mex_symmetric_lower_product bit for bit, for every split; the Octave
// semantics the solver loops rely on; the softassign grid passes for every
// thread count. The loops themselves are checked against the Octave
// references (tests/octave/test_mex_matching_solver.m).
#include "lower_affinity.h"
#include "solver_loops.h"
#include "sparse_kernels.h"
#include "sparse_test_data.h"
#include "thread_cap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using solver_cores::SymmetricProduct;
using sparse_test::describe;
using sparse_test::Sparse;
using sparse_test::same;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Form = solver_cores::ProductForm;

// y of the column walk and of the products prepared for `parts` (grain 1
// unless told, so that small matrices split), with the dense form allowed
// or not, starting from NaN so that an element no range writes shows; equal
// bit for bit, every range cut inside [0, n] in order. finiteValues as
// prepare takes it.
// Returns the form each took.
template <class Index>
std::vector<int> expectSameAsWalk(const Sparse<Index>& L, const std::vector<double>& x, int parts,
                                  const std::string& label, bool finiteValues = false, std::size_t grain = 1) {
    const int n = L.n;
    std::vector<double> walk(n, 7.0);
    CSRsymm_VecMult_CAB_double_tril(n, L.pr.data(), L.ir.data(), L.jc.data(), x.data(), walk.data());
    std::vector<int> forms;
    for (bool dense : {false, true}) {
        std::vector<double> y(n, kNaN);
        SymmetricProduct<Index> g;
        g.setGrain(grain);
        g.allowDense(dense);
        g.prepare(n, L.pr.data(), L.ir.data(), L.jc.data(), parts, finiteValues);
        g.multiply(x.data(), y.data());
        forms.push_back(int(g.form()));
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(same(walk[i], y[i]))
                << label << ", parts " << parts << ", form " << int(g.form()) << ", y[" << i << "] " << y[i]
                << " instead of " << walk[i] << "; " << describe(L);
        const std::vector<std::size_t>& b = g.bounds();
        EXPECT_EQ(b.front(), 0u) << label;
        EXPECT_EQ(b.back(), std::size_t(n)) << label;
        for (std::size_t t = 1; t < b.size(); ++t) EXPECT_LE(b[t - 1], b[t]) << label;
    }
    return forms;
}

template <class Index>
Sparse<Index> lowerStorage(int n, double density, std::mt19937& rng) {
    return sparse_test::randomSparse<Index>(
        n, n, [&](int i, int j) { return i == j ? 0.6 : i > j ? density : 0.0; }, false, rng);
}

// L from its dense lower triangle (column-major, n x n), zeros not stored.
template <class Index>
Sparse<Index> fromDense(int n, const std::vector<double>& dense) {
    Sparse<Index> a;
    a.m = a.n = n;
    for (int j = 0; j < n; ++j) {
        for (int i = j; i < n; ++i)
            if (dense[i + std::size_t(n) * j] != 0) {
                a.ir.push_back(Index(i));
                a.pr.push_back(dense[i + std::size_t(n) * j]);
            }
        a.jc.push_back(Index(a.ir.size()));
    }
    return a;
}

template <class Index>
class Gather : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int64_t, std::int32_t>;
TYPED_TEST_SUITE(Gather, IndexTypes);

TYPED_TEST(Gather, MatchesTheColumnWalkForEverySplit) {
    // values 1e16 apart from 1 and 0.1: any other order of additions changes y
    std::mt19937 rng(11);
    const int machine = [] { ThreadCap none(nullptr); return parallel::maxThreads(); }();
    for (int n : {1, 2, 3, 8, 31, 120})
        for (double density : {0.05, 0.3, 1.0}) {
            const auto L = lowerStorage<TypeParam>(n, density, rng);
            const std::vector<double> x = sparse_test::randomVector(std::size_t(n), rng);
            for (int parts : {1, 2, 3, 5, machine, n + 3}) {
                const std::vector<int> forms =
                    expectSameAsWalk(L, x, parts, "n " + std::to_string(n) + ", density " + std::to_string(density));
                // the sparse forms, and the dense one for a dense S
                const bool splits = parts > 1 && L.pr.size() + std::size_t(n) > 1;
                EXPECT_EQ(forms[0], int(splits ? Form::gather : Form::walk));
                if (density == 1.0) {
                    EXPECT_EQ(forms[1], int(Form::dense));
                }
            }
        }
}

TYPED_TEST(Gather, NamedShapes) {
    // {label, n, dense lower triangle}: each reaches one branch of the gather
    const double B = 1e16;
    struct Case {
        const char* label;
        int n;
        std::vector<double> lower;
    };
    const Case cases[] = {
        // column 1 has entries below but no diagonal: the diagonal test must
        // not take its first entry
        {"missing diagonal", 3, {1, 0, 0, /**/ 0, 0, 0, /**/ 0, 0, 0}},
        {"missing diagonal, entries below", 4, {0, B, 1, 0.1, /**/ 0, 0, -B, 1, /**/ 0, 0, 0, 3, /**/ 0, 0, 0, 0}},
        // a column holding only its diagonal, and empty columns and rows
        {"diagonal only", 3, {2, 0, 0, /**/ 0, 3, 0, /**/ 0, 0, 5}},
        {"empty columns", 5, {0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 0, 0, 1, B, 0, /**/ 0, 0, 0, -B, 0, /**/ 0, 0, 0, 0, 0}},
        // row 3 takes terms from every earlier column, then its diagonal and
        // the column below it: both halves of the chain, in order
        {"both halves of a row", 5, {0.1, 1, 0, B, 1, /**/ 0, 0, 0, -B, 0.1, /**/ 0, 0, 0, 1, 0, /**/ 0, 0, 0, 0.1, -B, /**/ 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto L = fromDense<TypeParam>(c.n, c.lower);
        std::vector<double> x(c.n);
        for (int i = 0; i < c.n; ++i) x[i] = i % 2 ? 1.0 : -0.5 + i;
        for (int parts : {2, 3, c.n}) expectSameAsWalk(L, x, parts, c.label);
    }
}

TYPED_TEST(Gather, CopyBuiltOverSeveralColumnRanges) {
    // dense enough for the copy to be built by several ranges of columns
    // (parts*n well below the entries), so rows receive entries from several
    // ranges; and sparse enough that one range builds it
    std::mt19937 rng(5);
    for (double density : {1.0, 0.02}) {
        const auto L = lowerStorage<TypeParam>(90, density, rng);
        const std::vector<double> x = sparse_test::randomVector(90, rng);
        for (int parts : {2, 3, 4, 7}) expectSameAsWalk(L, x, parts, "density " + std::to_string(density));
    }
}

TYPED_TEST(Gather, FormsByDensityAndSize) {
    // below two grains the products run on the calling thread; the dense
    // form where S is dense enough, the gathers where it is not
    std::mt19937 rng(2);
    const auto sparse = lowerStorage<TypeParam>(200, 0.02, rng);
    const auto dense = lowerStorage<TypeParam>(50, 0.6, rng);
    SymmetricProduct<TypeParam> g;
    g.prepare(sparse.n, sparse.pr.data(), sparse.ir.data(), sparse.jc.data(), 8);
    EXPECT_EQ(g.form(), Form::walk);
    g.prepare(dense.n, dense.pr.data(), dense.ir.data(), dense.jc.data(), 8);
    EXPECT_EQ(g.form(), Form::dense);
    EXPECT_EQ(g.parts(), 1);
    g.setGrain(1);
    g.prepare(sparse.n, sparse.pr.data(), sparse.ir.data(), sparse.jc.data(), 1);
    EXPECT_EQ(g.form(), Form::walk);
    g.prepare(sparse.n, sparse.pr.data(), sparse.ir.data(), sparse.jc.data(), 8);
    EXPECT_EQ(g.form(), Form::gather);
    EXPECT_EQ(g.parts(), 8);
    g.prepare(dense.n, dense.pr.data(), dense.ir.data(), dense.jc.data(), 8);
    EXPECT_EQ(g.form(), Form::dense);
    EXPECT_EQ(g.parts(), 8);
}

TYPED_TEST(Gather, DenseFormFromItsShareOfTheSquare) {
    // the dense form from the share of S's n^2 entries that L stores (a
    // larger share without vector registers, a smaller one when the
    // products split): 10% above it and 10% below, L's first entries in
    // column order, so that each side is on the other side of the other
    // share. The products split only with several threads and work for two
    // grains: not on one thread at grain 1, nor on four threads at the
    // default grain (n^2 = 3600 is less than two grains).
    const int n = 60;
    const struct {
        int parts;
        std::size_t grain;
        bool splits;
    } cases[] = {
        {1, solver_cores::kDenseGrain, false}, {1, 1, false}, {4, 1, true}, {4, solver_cores::kDenseGrain, false}};
    for (const auto& c : cases)
        for (double factor : {1.1, 0.9}) {
            const double share = !solver_cores::dense_detail::vectorized() ? solver_cores::kDenseShare
                                 : c.splits                                 ? solver_cores::kDenseShareSplit
                                                                            : solver_cores::kDenseShareVector;
            const std::size_t entries = std::size_t(factor * share * n * n);
            std::vector<double> lower(std::size_t(n) * n, 0.0);
            std::size_t stored = 0;
            for (int j = 0; j < n && stored < entries; ++j)
                for (int i = j; i < n && stored < entries; ++i, ++stored) lower[i + std::size_t(n) * j] = 1.0 + i;
            const auto L = fromDense<TypeParam>(n, lower);
            SymmetricProduct<TypeParam> g;
            g.setGrain(c.grain);
            g.prepare(n, L.pr.data(), L.ir.data(), L.jc.data(), c.parts);
            EXPECT_EQ(g.form(), factor > 1 ? Form::dense : c.splits ? Form::gather : Form::walk)
                << "parts " << c.parts << ", grain " << c.grain << ", factor " << factor;
        }
}

TYPED_TEST(Gather, DenseFormTakesTheWalkForAnXNotFinite) {
    // an entry S does not store would add 0*Inf = NaN in the dense sums;
    // the value first, inside and last in x
    std::mt19937 rng(8);
    const auto L = lowerStorage<TypeParam>(40, 0.5, rng);
    for (double special : {kInf, -kInf, kNaN})
        for (int at : {0, 7, 39}) {
            std::vector<double> x = sparse_test::randomVector(40, rng);
            x[at] = special;
            const std::vector<int> forms =
                expectSameAsWalk(L, x, 3, "x[" + std::to_string(at) + "] = " + std::to_string(special));
            EXPECT_EQ(forms[1], int(Form::dense));
        }
}

TYPED_TEST(Gather, SparseXTakesOnlyItsColumns) {
    // x with an eighth of its values not 0, as a matching (ones) or any
    // values, some of its zeros -0: every form and split, the walk's bits;
    // a value not finite among them (the dense form then takes the walk)
    std::mt19937 rng(21);
    for (int n : {16, 64, 120})
        for (double density : {0.05, 0.3, 1.0}) {
            const auto L = lowerStorage<TypeParam>(n, density, rng);
            for (int variant = 0; variant < 3; ++variant) {
                std::vector<double> x(std::size_t(n), 0.0);
                for (int i = 1; i < n; i += 5) x[std::size_t(i)] = -0.0;
                std::vector<int> at(static_cast<std::size_t>(n));
                for (int i = 0; i < n; ++i) at[std::size_t(i)] = i;
                std::shuffle(at.begin(), at.end(), rng);
                for (int k = 0; k < n / 8; ++k)
                    x[std::size_t(at[std::size_t(k)])] = variant == 0 ? 1.0 : sparse_test::anyValue(rng);
                if (variant == 2) x[std::size_t(at[0])] = kInf;
                // the split products, and at the default grains those of
                // too little work for the team (on the calling thread)
                for (int parts : {1, 3})
                    for (std::size_t grain : {std::size_t(1), solver_cores::kDenseGrain})
                        expectSameAsWalk(L, x, parts,
                                         "n " + std::to_string(n) + ", density " + std::to_string(density) +
                                             ", variant " + std::to_string(variant) + ", grain " +
                                             std::to_string(grain),
                                         true, grain);
            }
        }
}

TYPED_TEST(Gather, SparseXPrefersTheCopyOnOneThread) {
    // told that most x are sparse, a finite L too sparse for the dense form
    // gets the row-wise copy on one thread (not for an L not vouched
    // finite); its products, of a sparse x and of any x, the walk's bits
    std::mt19937 rng(8);
    const auto L = lowerStorage<TypeParam>(80, 0.05, rng);
    std::vector<double> full(80), few(80, 0.0);
    for (double& v : full) v = sparse_test::anyValue(rng);
    for (int j = 3; j < 80; j += 11) few[std::size_t(j)] = full[std::size_t(j)];
    for (bool finiteValues : {true, false}) {
        SymmetricProduct<TypeParam> g;
        g.prepare(80, L.pr.data(), L.ir.data(), L.jc.data(), 1, finiteValues, true);
        EXPECT_EQ(g.form(), finiteValues ? Form::gather : Form::walk);
        EXPECT_EQ(g.parts(), 1);
        for (const auto* x : {&few, &full}) {
            std::vector<double> walk(80), y(80, kNaN);
            CSRsymm_VecMult_CAB_double_tril(80, L.pr.data(), L.ir.data(), L.jc.data(), x->data(), walk.data());
            g.multiply(x->data(), y.data());
            for (int i = 0; i < 80; ++i) EXPECT_TRUE(same(walk[i], y[i])) << "y[" << i << "]";
        }
    }
}

TYPED_TEST(Gather, SparseXSkipsNoTermOfAnLNotFinite) {
    // L holding Inf where x is 0: the walk's 0*Inf = NaN, which only the
    // full products keep; prepare is not told that L is finite
    std::mt19937 rng(4);
    for (double density : {0.3, 1.0}) {
        auto L = lowerStorage<TypeParam>(40, density, rng);
        L.pr[L.pr.size() / 2] = kInf;
        std::vector<double> x(40, 0.0);
        x[3] = 1.0;
        for (int parts : {1, 3}) expectSameAsWalk(L, x, parts, "density " + std::to_string(density));
    }
}

TYPED_TEST(Gather, RangesHoldAboutEqualWork) {
    // one row holding most of the entries: the cut follows the work, not the rows
    const int n = 64;
    std::vector<double> dense(std::size_t(n) * n, 0.0);
    for (int j = 0; j < n - 1; ++j) dense[(n - 1) + std::size_t(n) * j] = 1.0 + j;  // the last row
    for (int i = 0; i < n; ++i) dense[i + std::size_t(n) * i] = 2.0;
    const auto L = fromDense<TypeParam>(n, dense);
    SymmetricProduct<TypeParam> g;
    g.setGrain(1);
    g.prepare(n, L.pr.data(), L.ir.data(), L.jc.data(), 2);
    // a row's work is its entries in the copy and in its column, and one:
    // 3 for each row before the last (none in the copy, two in the column),
    // 254 in all, of which rows 0 to 42 hold 129 (an even split of the rows
    // would give the first range 96, the second 158)
    EXPECT_EQ(g.bounds()[1], std::size_t(43));
    std::vector<double> x(n, 1.0);
    expectSameAsWalk(L, x, 2, "one heavy row");
}

TEST(LowerAffinity, RowSumsLargestEntryAndStorageCheck) {
    // lower triangle of [2 1 0; 1 0 -3; 0 -3 4]
    const std::vector<std::int64_t> jc = {0, 2, 3, 4}, ir = {0, 1, 2, 2};
    const std::vector<double> pr = {2, 1, -3, 4};
    const solver_cores::LowerAffinity<std::int64_t> W(3, pr.data(), ir.data(), jc.data(), 1);
    std::vector<double> s(3, kNaN);
    W.rowSums(s.data());
    EXPECT_EQ(s, (std::vector<double>{3, -2, 1}));
    EXPECT_EQ(W.largestEntry(), 4);
    const std::vector<double> negative = {-2, -1, -3, -4};
    EXPECT_EQ(solver_cores::LowerAffinity<std::int64_t>(3, negative.data(), ir.data(), jc.data(), 1)
                  .largestEntry(), 0);

    using solver_cores::Storage;
    bool finite = false;
    EXPECT_EQ(solver_cores::lowerStorage(3, pr.data(), ir.data(), jc.data(), finite), Storage::lower);
    EXPECT_TRUE(finite);
    // {label, rows, values, storage, finite}; columns [0, 2), [2, 3), [3, 4)
    struct Case {
        const char* label;
        std::vector<std::int64_t> ir;
        std::vector<double> pr;
        Storage storage;
        bool finite;
    };
    const Case cases[] = {
        {"above the diagonal", {0, 1, 2, 1}, {2, 1, -3, 4}, Storage::aboveDiagonal, true},
        {"above, and rows descending", {1, 0, 1, 0}, {2, 1, -3, 4}, Storage::aboveDiagonal, true},
        {"rows descending", {1, 0, 2, 2}, {2, 1, -3, 4}, Storage::unsorted, true},
        {"a row twice", {0, 0, 2, 2}, {2, 1, -3, 4}, Storage::unsorted, true},
        {"a row past n", {0, 1, 2, 3}, {2, 1, -3, 4}, Storage::unsorted, true},
        {"NaN", {0, 1, 2, 2}, {2, kNaN, -3, 4}, Storage::lower, false},
        {"Inf", {0, 1, 2, 2}, {2, 1, -kInf, 4}, Storage::lower, false},
    };
    for (const Case& c : cases) {
        finite = true;
        EXPECT_EQ(solver_cores::lowerStorage(3, c.pr.data(), c.ir.data(), jc.data(), finite), c.storage)
            << c.label;
        EXPECT_EQ(finite, c.finite) << c.label;
    }
}

TEST(OctaveSemantics, MaxWithZero) {
    // max ([v; 0]): NaN skipped, the first of equal values kept (-0 before 0)
    struct Case {
        std::vector<double> v;
        double max;
        bool negativeZero;
    };
    const Case cases[] = {
        {{}, 0, false},          {{kNaN, kNaN}, 0, false}, {{kNaN, -1, 3, kNaN, 2}, 3, false},
        {{-2, -1}, 0, false},    {{-0.0}, 0, true},        {{-kInf, kInf}, kInf, false},
    };
    for (const Case& c : cases) {
        const double m = solver_cores::maxWithZero(c.v.data(), c.v.size());
        EXPECT_EQ(m, c.max);
        EXPECT_EQ(std::signbit(m), c.negativeZero);
    }
    // sum (v): one chain from +0 in index order
    const std::vector<double> v = {1e16, 1, -1e16, 1};
    EXPECT_EQ(solver_cores::sumInOrder(v.data(), v.size()), 1.0);
    const std::vector<double> negativeZeros = {-0.0, -0.0};
    EXPECT_FALSE(std::signbit(solver_cores::sumInOrder(negativeZeros.data(), 2)));
}

TEST(Softassign, SameBitsForEveryThreadCount) {
    // grids of several grains split their rows over threads (a small grain
    // here); rectangular problems (slack rows, then slack columns) and a
    // subset of candidates
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(0, 1);
    for (const auto& sizes : {std::vector<int>{26, 37}, std::vector<int>{41, 29}}) {
        solver_cores::Problem p;
        p.n1 = sizes[0];
        p.n2 = sizes[1];
        for (int b = 0; b < p.n2; ++b)
            for (int a = 0; a < p.n1; ++a)
                if (a == b || u(rng) < 0.3) {
                    p.node1.push_back(a);
                    p.node2.push_back(b);
                }
        std::vector<double> q(p.n12());
        for (double& v : q) v = u(rng);
        std::vector<double> one;
        for (const std::string& threads : threadCounts()) {
            solver_cores::Workspace ws(p, true, std::stoi(threads), 16);
            std::vector<double> x(p.n12(), kNaN);
            ws.softassign(q.data(), 40, 1e-9, 20, x.data());
            if (one.empty()) {
                one = x;
                continue;
            }
            for (std::size_t k = 0; k < x.size(); ++k)
                ASSERT_TRUE(same(x[k], one[k])) << threads << " threads, candidate " << k;
        }
    }
}

}  // namespace
