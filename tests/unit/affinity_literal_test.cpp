// The affinity cores and the GraphMatching members against the literal
// reference, bit for bit, on many small seeded random problems: few distinct
// feature values (so that equalities and thresholds are met), NaN and
// infinities now and then, self-loops, one-way edges, missing candidates,
// feature tables larger than the graphs, every potential, every
// normalization, and the assembly split into random column ranges.
#include "GraphMatching.h"
#include "affinity_literal.h"
#include "affinity_test_problem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Seeded random problems are run through both the optimized code and a literal reference, and the
// results are compared bit for bit. randomProblem draws features, two graphs and a candidate list.
// literalOf and ObjectOverW then point a reference object and a GraphMatching at those same
// arrays, so the problem must outlive both. The tests compare the assembled W, single potentials
// and the normalizations, and one further test checks the dispatch to overridden potentials. On a
// mismatch, describe() prints the problem. The generator runs on from trial to trial, so adding or
// moving a draw changes the problems that follow.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bitwise equality, so that signed zeros count; any NaN equals any NaN (the
// compiler may swap the operands of a product, and with them which NaN's
// sign and payload propagate). A failure names the first differing element.
::testing::AssertionResult sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // Must come first, since the loop below indexes b with positions of a.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " values instead of " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(double)) != 0 && !(std::isnan(a[i]) && std::isnan(b[i])))
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << std::hexfloat << a[i] << " instead of " << b[i];
    return ::testing::AssertionSuccess();
}

// Owns the arrays that the compared objects only borrow through raw pointers, so its vectors must
// not be resized while such an object is in use.
template <class Index>
struct RandomProblem {
    int m1, m2;  // graph sizes
    // x.n1 >= m1 and x.n2 >= m2. Feature arrays are indexed with strides n1 and n2, E12 with
    // stride m1, so a mix-up of the two shows when they differ.
    FeatureArrays x;
    Pattern<Index> G1, G2;
    Candidates c;

    std::string describe() const {
        std::ostringstream out;
        out << "graphs " << m1 << " and " << m2 << " nodes, features " << x.n1 << " x " << x.n2
            << ", nF " << x.nF << ", nF12 " << x.nF12 << ", n12 " << c.n12 << "\nG1 jc/ir:";
        for (auto v : G1.jc) out << " " << v;
        out << " /";
        for (auto v : G1.ir) out << " " << v;
        out << "\nG2 jc/ir:";
        for (auto v : G2.jc) out << " " << v;
        out << " /";
        for (auto v : G2.ir) out << " " << v;
        out << "\nI12:";
        // Prints the n12 graph-1 nodes first, then the n12 graph-2 nodes in the same order. E12 is
        // not printed because it follows from these and m1.
        for (int v : c.I12) out << " " << v;
        auto list = [&](const char* name, const std::vector<double>& v) {
            out << "\n" << name << ":";
            for (double e : v) out << " " << e;
        };
        list("F1", x.F1);
        list("F2", x.F2);
        list("F12", x.F12);
        list("fG", x.fG);
        return out.str();
    }
};

// A symmetric graph draws each unordered pair once, from r = c downwards, and mirrors it;
// otherwise (r, c) and (c, r) are drawn separately, which gives one-way edges.
template <class Index>
Pattern<Index> randomGraph(std::mt19937& gen, int n) {
    // The extremes 0 and 100 give graphs with no edges between distinct nodes and graphs with all
    // of them.
    const unsigned percent[] = {0, 30, 60, 100};
    const unsigned p = percent[gen() % 4];
    const bool symmetric = gen() % 2 == 0, loops = gen() % 2 == 0;
    std::vector<std::pair<int, int>> entries;
    for (int c = 0; c < n; ++c)
        for (int r = symmetric ? c : 0; r < n; ++r) {
            // The diagonal ignores p: with loops on, each node gets a self-loop with even odds, so
            // even p = 0 can yield entries.
            const bool edge = r == c ? loops && gen() % 2 == 0 : gen() % 100 < p;
            if (!edge) continue;
            entries.push_back({r, c});
            // A self-loop is its own mirror image; without r != c it would be stored twice in its
            // column.
            if (symmetric && r != c) entries.push_back({c, r});
        }
    // Mirrored entries were pushed out of column order, so this relies on from() sorting them by
    // column and then row.
    return Pattern<Index>::from(n, entries);
}

double randomValue(std::mt19937& gen) {
    // Few values, all exact in binary, so that equal features and exact ties come up often.
    const double values[] = {0, 0.5, 1, 2, -1, 3, 0.25};
    // NaN, +infinity and -infinity each turn up about once in a hundred draws.
    const unsigned pick = gen() % 100;
    if (pick == 0) return kNaN;
    if (pick == 1) return kInf;
    if (pick == 2) return -kInf;
    return values[gen() % 7];
}

template <class Index>
RandomProblem<Index> randomProblem(std::mt19937& gen) {
    const int m1 = 1 + int(gen() % 5), m2 = 1 + int(gen() % 5);
    // Feature tables sized by "n1n2" may be larger than the graphs.
    const int n1 = m1 + (gen() % 4 == 0 ? 1 : 0), n2 = m2 + (gen() % 4 == 0 ? 2 : 0);
    // nF is 0 to 5 and nF12 is 0 to 2, so empty feature tables occur too. The empty candidate list
    // is a placeholder, replaced once the pairs are drawn.
    RandomProblem<Index> p{m1, m2, FeatureArrays(n1, n2, int(gen() % 6), int(gen() % 3)),
                           randomGraph<Index>(gen, m1), randomGraph<Index>(gen, m2),
                           Candidates(m1, m2, {})};
    for (double& v : p.x.F1) v = randomValue(gen);
    for (double& v : p.x.F2) v = randomValue(gen);
    for (double& v : p.x.F12) v = randomValue(gen);
    // Weights are never negative or NaN; index 4, infinity, is picked about once in a hundred.
    const double weights[] = {0, 0.5, 1, 2, kInf};
    for (double& w : p.x.fG) w = weights[gen() % 100 == 0 ? 4 : gen() % 4];
    // Half of the problems keep every pair, as gen() % 100 is always below 100. The others keep
    // about 60 percent and may end up with no candidate at all.
    const unsigned keep = gen() % 2 == 0 ? 100 : 60;
    std::vector<std::pair<int, int>> pairs;
    for (int b = 0; b < m2; ++b)
        for (int a = 0; a < m1; ++a)
            if (gen() % 100 < keep) pairs.push_back({a, b});
    // Numbers follow column-major order. With m1 = m2 = 2 and pair (1,0) dropped, (0,0), (0,1) and
    // (1,1) become 1, 2 and 3, and E12 is 0 at (1,0), so E12 reads 1, 0, 2, 3.
    p.c = Candidates(m1, m2, pairs);
    return p;
}

template <class Index>
literal::GraphMatching<Index> literalOf(const RandomProblem<Index>& p, int mode) {
    literal::GraphMatching<Index> lit;
    lit.G1ir = p.G1.ir.data();
    lit.G1jc = p.G1.jc.data();
    lit.G2ir = p.G2.ir.data();
    lit.G2jc = p.G2.jc.data();
    // The graph size, not the feature size n1: E12 is laid out with m1 rows.
    lit.m1 = std::size_t(p.m1);
    lit.F1 = p.x.F1.data();
    lit.F2 = p.x.F2.data();
    lit.F12 = p.x.F12.data();
    lit.E12 = p.c.E12.data();
    lit.fG = p.x.fG.data();
    lit.I12 = p.c.I12.data();
    lit.n1 = p.x.n1;
    lit.n2 = p.x.n2;
    lit.n12 = p.c.n12;
    lit.nF = p.x.nF;
    lit.nF12 = p.x.nF12;
    lit.cliqueMode = mode;
    return lit;
}

// The literal W.
template <class Index>
struct LiteralW {
    std::vector<Index> jc, ir;
    std::vector<double> pr;
    // Column of each stored entry, to be compared with the expansion of the column starts by
    // columnsOf.
    std::vector<int> col;
};

template <class Index>
LiteralW<Index> literalW(literal::GraphMatching<Index>& lit) {
    LiteralW<Index> W;
    // Counting has to precede assemble, because the count sizes the ir and pr arrays that assemble
    // writes into.
    const long long nnz = lit.countEntries();
    W.jc.assign(std::size_t(lit.n12) + 1, 0);
    W.ir.assign(std::size_t(nnz), 0);
    W.pr.assign(std::size_t(nnz), 0);
    lit.assemble(W.jc.data(), W.ir.data(), W.pr.data());
    W.col = lit.Wcol;
    return W;
}

// A GraphMatching object over the problem's features and a copy of W.
struct ObjectOverW {
    // Wjc, Wir and Wpr point into the vectors below, so a change gm makes through Wpr is read back
    // from pr. A copy of this struct would still point at the vectors of the source object.
    GraphMatching gm;
    std::vector<mwIndex> jc, ir;
    std::vector<double> pr;

    // Converts the indices to mwIndex element by element. cliqueMode, normalization and nbIter are
    // left for the test to set.
    template <class Index>
    ObjectOverW(const RandomProblem<Index>& p, const std::vector<Index>& jc_,
                const std::vector<Index>& ir_, const std::vector<double>& pr_)
        : jc(jc_.begin(), jc_.end()), ir(ir_.begin(), ir_.end()), pr(pr_) {
        gm.F1 = p.x.F1.data();
        gm.F2 = p.x.F2.data();
        gm.F12 = p.x.F12.data();
        gm.fG = p.x.fG.data();
        gm.I12 = p.c.I12;
        gm.n1 = p.x.n1;
        gm.n2 = p.x.n2;
        gm.n12 = p.c.n12;
        gm.nF = p.x.nF;
        gm.nF12 = p.x.nF12;
        gm.Wjc = jc.data();
        gm.Wir = ir.data();
        gm.Wpr = pr.data();
    }
};

template <class Index>
class AffinityLiteral : public ::testing::Test {};
using IndexTypes = ::testing::Types<std::int32_t, std::int64_t>;
TYPED_TEST_SUITE(AffinityLiteral, IndexTypes);

TYPED_TEST(AffinityLiteral, AssemblyMatchesTheLiteralStepsOnSplitColumns) {
    using Index = TypeParam;
    std::mt19937 gen(20240508);
    long long entries = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const RandomProblem<Index> p = randomProblem<Index>(gen);
        std::vector<int> cuts;
        // Zero to two cuts, each in 0 .. n12; repeats and end points are allowed and give empty
        // ranges. With n12 = 4, cuts 0 and 3 give [0,0), [0,3) and [3,4).
        for (unsigned i = gen() % 3; i > 0; --i) cuts.push_back(int(gen() % (p.c.n12 + 1)));
        // rangesOf expects sorted cuts.
        std::sort(cuts.begin(), cuts.end());
        for (int mode = 0; mode < 5; ++mode) {
            const AssembledW<Index> fast = assemble(p.x, p.G1, p.G2, p.c, mode, cuts);
            literal::GraphMatching<Index> lit = literalOf(p, mode);
            const LiteralW<Index> want = literalW(lit);
            // Checked first because assemble returns without entries when the pattern check fails.
            ASSERT_TRUE(fast.check.rowsInRange && fast.check.rowsIncrease) << p.describe();
            ASSERT_EQ(fast.jc, want.jc) << "trial " << trial << "\n" << p.describe();
            ASSERT_EQ(fast.ir, want.ir) << "trial " << trial << "\n" << p.describe();
            ASSERT_EQ(columnsOf(fast.jc), want.col) << "trial " << trial << "\n" << p.describe();
            ASSERT_TRUE(sameBits(fast.pr, want.pr))
                << "trial " << trial << ", potential " << mode << "\n" << p.describe();
            entries += (long long)fast.pr.size();
        }
    }
    EXPECT_GT(entries, 10000);  // the problems are not all empty
}

TEST(GraphMatchingLiteral, PotentialsAndDispatcherMatchTheLiteralOnes) {
    std::mt19937 gen(7);
    for (int trial = 0; trial < 500; ++trial) {
        const RandomProblem<std::int64_t> p = randomProblem<std::int64_t>(gen);
        // The potentials are called directly on node numbers, so W stays empty here.
        ObjectOverW object(p, std::vector<std::int64_t>{}, std::vector<std::int64_t>{}, {});
        GraphMatching& gm = object.gm;
        const int n12 = p.c.n12;
        const int* I = p.c.I12.data();
        for (int mode = 0; mode < 5; ++mode) {
            const literal::GraphMatching<std::int64_t> lit = literalOf(p, mode);
            gm.cliqueMode = mode;
            // Runs over all ordered pairs of candidates, including a candidate with itself,
            // whether or not graph edges join them.
            for (int r = 0; r < n12; ++r)
                for (int k = 0; k < n12; ++k) {
                    const int j1 = I[r], j2 = I[n12 + r], i1 = I[k], i2 = I[n12 + k];
                    // The order must follow the cliqueMode codes 0 to 4, since direct[mode] picks
                    // the counterpart of the dispatched call.
                    const double direct[] = {
                        gm.computeClique_L1(j1, j2, i1, i2), gm.computeClique_log_linear(j1, j2, i1, i2),
                        gm.computeClique_edges(j1, j2, i1, i2), gm.computeClique_binary(j1, j2, i1, i2),
                        gm.computeClique_additive(j1, j2, i1, i2)};
                    // In a failure message, element 0 is the dispatcher's result and element 1
                    // that of the direct call.
                    const std::vector<double> got = {gm.computeClique(j1, j2, i1, i2), direct[mode]};
                    const double want = lit.computeClique(j1, j2, i1, i2);
                    ASSERT_TRUE(sameBits(got, {want, want}))
                        << "trial " << trial << ", potential " << mode << ", (" << j1 << "," << j2
                        << ") against (" << i1 << "," << i2 << ")\n" << p.describe();
                }
        }
    }
}

TEST(GraphMatchingLiteral, DispatcherCallsTheOverride) {
    // Each potential overridden to return its code: the dispatcher goes
    // through the virtual operation of the code's own potential.
    struct Codes : GraphMatching {
        double computeClique_L1(int, int, int, int) override { return 0; }
        double computeClique_log_linear(int, int, int, int) override { return 1; }
        double computeClique_edges(int, int, int, int) override { return 2; }
        double computeClique_binary(int, int, int, int) override { return 3; }
        double computeClique_additive(int, int, int, int) override { return 4; }
    } gm;
    // The overrides ignore their arguments, so gm needs no feature arrays.
    for (int mode = 0; mode < 5; ++mode) {
        gm.cliqueMode = mode;
        EXPECT_EQ(gm.computeClique(0, 0, 0, 0), mode);
    }
}

TEST(GraphMatchingLiteral, NormalizationsMatchTheLiteralSteps) {
    struct Mode {
        const char* text;
        int nbIter;
    };
    // The iterative mode also runs with zero and negative iteration counts, where both sides must
    // still agree.
    const Mode modes[] = {{"none", 0}, {"D1", 0}, {"D2", 0}, {"D1D2", 0}, {"iterative", 0},
                          {"iterative", 1}, {"iterative", 3}, {"iterative", -2}};
    std::mt19937 gen(99);
    for (int trial = 0; trial < 1500; ++trial) {
        const RandomProblem<std::int64_t> p = randomProblem<std::int64_t>(gen);
        const int potential = int(gen() % 5);
        literal::GraphMatching<std::int64_t> built = literalOf(p, potential);
        // Built once per trial; each mode starts from its own copy, as normalizing overwrites the
        // values in place.
        const LiteralW<std::int64_t> W0 = literalW(built);
        for (const Mode& mode : modes) {
            ObjectOverW object(p, W0.jc, W0.ir, W0.pr);
            GraphMatching& gm = object.gm;
            gm.normalization = mode.text;
            gm.nbIter = mode.nbIter;
            gm.normalize();

            // A fresh reference object for each mode, so that no D1 or D2 is carried over from the
            // previous one.
            literal::GraphMatching<std::int64_t> lit = literalOf(p, potential);
            LiteralW<std::int64_t> W = W0;
            lit.setMatrix(W.jc.data(), W.ir.data(), W.pr.data());
            ASSERT_TRUE(lit.normalize(mode.text, mode.nbIter));
            const std::string where = "trial " + std::to_string(trial) + ", " + mode.text + " " +
                                      std::to_string(mode.nbIter) + "\n" + p.describe();
            ASSERT_TRUE(sameBits(object.pr, W.pr)) << where;
            // The marginals the last step divided by, then those of the result.
            ASSERT_TRUE(sameBits(gm.D1, lit.D1)) << where;
            ASSERT_TRUE(sameBits(gm.D2, lit.D2)) << where;
            // Recomputed only after the stored marginals were compared, because this replaces
            // them.
            gm.computeD1();
            gm.computeD2();
            lit.computeD1();
            lit.computeD2();
            ASSERT_TRUE(sameBits(gm.D1, lit.D1)) << where;
            ASSERT_TRUE(sameBits(gm.D2, lit.D2)) << where;
        }
    }
}

}  // namespace
