// Hand-computed fixtures of the affinity cores: the potentials, the assembly's
// pattern and its faults, the value pass's shortcuts, the marginals and the
// divisions; the passes split over threads against one range.
#include "affinity_assembly.h"
#include "affinity_parallel.h"
#include "affinity_test_problem.h"
#include "clique_potentials.h"
#include "countdown_interrupt.h"
#include "marginal_normalization.h"
#include "thread_cap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Machine epsilon is also the floor that the marginal tests below expect in every table entry,
// even where no matrix entry contributes.
constexpr double kEps = std::numeric_limits<double>::epsilon();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Indexed by the mode code, so the order has to follow the switch in potential.
const char* const kNames[] = {"L1", "log_linear", "edges", "binary", "additive"};

// The potential of code mode (0 L1, 1 log_linear, 2 edges, 3 binary, 4 additive).
double potential(int mode, const FeatureArrays& x, int j1, int j2, int i1, int i2) {
    // Evaluates one potential directly, without any assembly, so that the assembly tests can use
    // it as the reference for stored values. Arguments are 0-based, the row match (j1, j2) before
    // the column match (i1, i2). Any code outside 0 to 3 ends up at additive.
    const AffinityFeatures v = x.view();
    switch (mode) {
    case 0: return clique<L1Potential>(v, j1, j2, i1, i2);
    case 1: return clique<LogLinearPotential>(v, j1, j2, i1, i2);
    case 2: return clique<EdgesPotential>(v, j1, j2, i1, i2);
    case 3: return clique<BinaryPotential>(v, j1, j2, i1, i2);
    default: return clique<AdditivePotential>(v, j1, j2, i1, i2);
    }
}

// Bitwise equality, so that -0 and NaN payloads count.
bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- Potentials ------------------------------------------------------------------

TEST(CliquePotentials, SameMatchIsTheSquareOfItsNodeProduct) {
    // The match (1, 0) has two layers, 2 and 3, so its node product is 6 and the value against
    // itself is 6 * 6 = 36 in all five modes.
    FeatureArrays x(2, 2, 1, 2);
    x.f12(1, 0, 0) = 2;
    x.f12(1, 0, 1) = 3;
    x.f1(1, 1, 0) = 5;  // edge features of the pair (1, 1) never count
    x.fG[0] = 1;
    for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(potential(mode, x, 1, 0, 1, 0), 36) << kNames[mode];
    // With zero layers the node product is the empty product 1, so the square is 1 rather than 0.
    FeatureArrays none(2, 2, 1, 0);
    for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(potential(mode, none, 1, 0, 1, 0), 1) << kNames[mode];
}

TEST(CliquePotentials, MatchesSharingANodeConflict) {
    FeatureArrays x(2, 2, 1, 1);
    x.F12.assign(x.F12.size(), 2.0);
    x.fG[0] = 1;
    // Both node products are 2 here, yet binary is expected to give 0.1 and not 0.1 * 2 * 2 = 0.4:
    // a conflict value is not scaled by the node products.
    const double conflict[] = {0, 0, 0, 0.1, 0};
    for (int mode = 0; mode < 5; ++mode) {
        EXPECT_EQ(potential(mode, x, 0, 1, 0, 0), conflict[mode]) << kNames[mode];  // j1 = i1
        EXPECT_EQ(potential(mode, x, 1, 0, 0, 0), conflict[mode]) << kNames[mode];  // j2 = i2
    }
}

// One pair of matches, row (1, 1) against column (0, 0), with nF features given as
// {a, b, ar, br} per feature (a = F1(1,0), b = F2(1,0), ar = F1(0,1), br = F2(0,1))
// and node products 1.
double pairTerm(int mode, const std::vector<std::vector<double>>& features,
                const std::vector<double>& weights) {
    // Zero layers make both node products 1, so the value returned is the bare edge term T.
    // Features and weights are matched by index, so weights needs at least one number per feature.
    FeatureArrays x(2, 2, int(features.size()), 0);
    for (int f = 0; f < x.nF; ++f) {
        x.f1(1, 0, f) = features[f][0];
        x.f2(1, 0, f) = features[f][1];
        x.f1(0, 1, f) = features[f][2];
        x.f2(0, 1, f) = features[f][3];
        x.fG[f] = weights[f];
    }
    return potential(mode, x, 1, 1, 0, 0);
}

// Each mode is pinned by small features whose term can be worked out by hand, including where NaN,
// a zero sum or an infinite weight takes part.
TEST(CliquePotentials, PairTerms) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::vector<double>> features;
        std::vector<double> weights;
        // Expected term, written in the same order of operations as the potential, because the
        // comparison below is bitwise.
        double T;
    };
    // log_linear puts the weighted squared differences of both directions in one exponent: {3, 2,
    // 0, 2} gives 1 + 4 = 5. L1 adds one exponential per feature: {1, 0, 0, 2} with weight 0.5
    // gives exp(-0.5 * (1 + 2)), and an equal feature adds 1. additive sums the weights of
    // features equal in at least one direction. edges reads the first direction only, and a weight
    // is multiplied even when its feature counts 0, hence the NaN. For binary a difference of 0.5
    // passes, 1 is a mismatch, and several mismatches still give -0.1.
    const Case cases[] = {
        {"log_linear equal", 1, {{1, 1, 2, 2}, {3, 3, 4, 4}}, {1, 7}, 1},
        {"log_linear 1 and 2", 1, {{3, 2, 0, 2}}, {1}, std::exp(-5.0)},
        {"log_linear weighted", 1, {{1, 0, 0, 0}, {0, 0, 2, 0}}, {0.5, 0.25}, std::exp(-(0.5 + 1.0))},
        {"L1 zero differences", 0, {{1, 1, 2, 2}, {3, 3, 4, 4}}, {1, 7}, 2},
        {"L1 per feature", 0, {{1, 0, 0, 2}, {0, 0, 5, 5}}, {0.5, 3}, std::exp(-1.5) + 1},
        {"additive second direction", 4, {{1, 2, 3, 4}, {1, 2, 3, 3}}, {0.5, 2}, 2},
        {"additive either direction", 4, {{1, 1, 3, 4}, {1, 2, 3, 3}}, {0.5, 2}, 2.5},
        {"additive NaN never equal", 4, {{kNaN, kNaN, kNaN, kNaN}}, {1}, 0},
        {"edges zero sum guarded", 2, {{0, 0, 9, 1}}, {1}, 1},
        {"edges relative difference", 2, {{3, 1, 0, 0}}, {1},
         std::exp(-(2.0 * 2 / (4 + 0.0001)) * (2.0 * 2 / (4 + 0.0001)))},
        {"edges angles", 2, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 2, 0, 0}}, {1, 2, 1, 3},
         std::exp(-(0 + 2 * ((1 - std::cos(1.0)) * (1 - std::cos(1.0))) + 0 +
                    3 * ((1 - std::cos(-2.0)) * (1 - std::cos(-2.0)))))},
        {"edges feature 2 adds nothing", 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 1, 7, 0}}, {1, 1, 4}, 1},
        {"edges feature 4 adds nothing", 2,
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {5, 1, 0, 0}}, {1, 1, 1, 1, 9}, 1},
        {"edges infinite weight times 0", 2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {5, 1, 0, 0}}, {1, 1, kInf}, kNaN},
        {"binary within thresholds", 3, {{1, 1.5, 0, 0}, {0, 0, 2, 2.5}}, {1, 1}, 1},
        {"binary difference equal to threshold", 3, {{0, 0, 0, 1}}, {1}, -0.1},
        {"binary several mismatches", 3, {{0, 5, 0, 5}, {0, 5, 0, 0}}, {1, 1}, -0.1},
        {"binary NaN is no mismatch", 3, {{kNaN, 0, 0, 0}}, {1}, 1},
    };
    for (const Case& c : cases) {
        const double got = pairTerm(c.mode, c.features, c.weights);
        // A computed NaN may differ in sign or payload from the constant, so two NaNs count as
        // equal here; everything else must agree bit for bit, and a -0 would fail against 0.
        EXPECT_TRUE(same(got, c.T) || (std::isnan(got) && std::isnan(c.T)))
            << c.name << ": " << got << " instead of " << c.T;
    }
}

TEST(CliquePotentials, NoEdgeFeatures) {
    // nF = 0: log_linear, edges and binary give Prow * Pcol, L1 and additive 0.
    FeatureArrays x(2, 2, 0, 1);
    x.f12(1, 1, 0) = 3;
    x.f12(0, 0, 0) = 5;
    // The node products are 3 and 5. An exponent summed over no features is 0 and gives a term of
    // 1, hence 15, while L1 and additive are themselves sums over features and so stay 0.
    const double expected[] = {0, 15, 15, 15, 0};
    for (int mode = 0; mode < 5; ++mode)
        EXPECT_EQ(potential(mode, x, 1, 1, 0, 0), expected[mode]) << kNames[mode];
}

TEST(CliquePotentials, ProductsInAscendingLayersAndTermTimesRowTimesColumn) {
    // Layers multiplied in ascending order: 1e308 * 10 overflows before 1e-10 could help.
    FeatureArrays x(2, 2, 1, 3);
    // Starting with 1e308 * 1e-10 would stay finite and end at 1e299, so an infinite result proves
    // the order of the layers. The column product is 1 and the term exp(0) = 1, so neither can
    // cause it.
    const double row[] = {1e308, 10, 1e-10};
    for (int l = 0; l < 3; ++l) {
        x.f12(1, 1, l) = row[l];
        x.f12(0, 0, l) = 1;
    }
    x.fG[0] = 1;
    EXPECT_EQ(potential(1, x, 1, 1, 0, 0), kInf);
    // T * Prow * Pcol from the left: another grouping rounds differently here.
    FeatureArrays y(2, 2, 1, 1);
    y.f12(1, 1, 0) = 0.1;
    y.f12(0, 0, 0) = 0.7;
    y.f1(1, 0, 0) = 0.9;
    y.fG[0] = 1;
    const double T = std::exp(-(0.9 * 0.9));
    EXPECT_TRUE(same(potential(1, y, 1, 1, 0, 0), (T * 0.1) * 0.7));
    // Checks the fixture itself: if both groupings rounded alike for these numbers, the line above
    // would prove nothing.
    EXPECT_FALSE(same((T * 0.1) * 0.7, T * (0.1 * 0.7)));
}

// ---- Assembly ------------------------------------------------------------------

using Index32 = std::int32_t;

// Two graphs of 2 nodes with the edge 0-1 stored both ways, all four pairs
// candidates numbered column-major.
struct TwoNodeProblem {
    // Members are initialised in this order, with G filled in by the constructor. The same G
    // serves as graph 1 and graph 2 in the tests. Candidates 0 to 3 are (0,0), (1,0), (0,1) and
    // (1,1).
    FeatureArrays x{2, 2, 1, 1};
    Pattern<Index32> G;
    Candidates c = Candidates::all(2, 2);

    explicit TwoNodeProblem(bool selfLoops) {
        std::vector<std::pair<int, int>> entries = {{1, 0}, {0, 1}};
        if (selfLoops) entries.insert(entries.end(), {{0, 0}, {1, 1}});
        G = Pattern<Index32>::from(2, entries);
        // Node products of 1 leave the edge term as the stored value unless a test sets others.
        x.F12.assign(x.F12.size(), 1.0);
        x.fG[0] = 1;
    }
};

TEST(AffinityAssembly, PatternOfTheTwoNodeGraphs) {
    TwoNodeProblem p(false);
    const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, 1);
    // Column 0 is (0,0), whose neighbour pair is (1,1), row 3; column 1 is (1,0), whose neighbour
    // pair is (0,1), row 2. The partners of columns 2 and 3 lie above the diagonal and are not
    // stored, so those columns are empty.
    EXPECT_EQ(W.jc, (std::vector<Index32>{0, 1, 2, 2, 2}));
    EXPECT_EQ(W.ir, (std::vector<Index32>{3, 2}));
}

TEST(AffinityAssembly, SelfLoopsGiveDiagonalsAndStoredConflicts) {
    TwoNodeProblem p(true);
    // One layer of 3 gives every match the node product 3, so each diagonal entry must be 3 * 3 =
    // 9 whatever the mode.
    p.x.F12.assign(p.x.F12.size(), 3.0);
    for (int mode = 0; mode < 5; ++mode) {
        const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, mode);
        // Column k: every candidate at or after k; the diagonal comes first.
        EXPECT_EQ(W.jc, (std::vector<Index32>{0, 4, 7, 9, 10}));
        EXPECT_EQ(W.ir, (std::vector<Index32>{0, 1, 2, 3, 1, 2, 3, 2, 3, 3}));
        // Conflicting pairs stay in the pattern even where their value is 0, so the pattern is the
        // same for all five modes.
        const double conflict = mode == 3 ? 0.1 : 0.0;
        for (Index32 k = 0; k < 4; ++k) EXPECT_EQ(W.pr[W.jc[k]], 9) << kNames[mode];
        EXPECT_EQ(W.pr[1], conflict) << kNames[mode];  // (1,0) against (0,0): same graph-2 node
        EXPECT_EQ(W.pr[2], conflict) << kNames[mode];  // (0,1) against (0,0): same graph-1 node
        EXPECT_EQ(W.pr[3], potential(mode, p.x, 1, 1, 0, 0)) << kNames[mode];
    }
}

TEST(AffinityAssembly, EmptyColumnsSkippedPairsAndExplicitZeros) {
    // Graph 1: 0-1 both ways, node 2 without neighbours; graph 2: 0-1 both ways.
    FeatureArrays x(3, 2, 1, 0);
    x.fG[0] = 1;
    x.f1(1, 0, 0) = x.f1(0, 1, 0) = 5;  // no feature agrees: "additive" gives 0
    const auto G1 = Pattern<Index32>::from(3, {{1, 0}, {0, 1}});
    const auto G2 = Pattern<Index32>::from(2, {{1, 0}, {0, 1}});
    Candidates c = Candidates::all(3, 2);  // (0,0) (1,0) (2,0) (0,1) (1,1) (2,1)
    AssembledW<Index32> W = assemble(x, G1, G2, c, 4);
    // (0,0) reaches (1,1), row 4, and (1,0) reaches (0,1), row 3. The columns of node 2 have no
    // neighbours, and the others reach only rows above the diagonal, so jc stays at 2 to the end.
    EXPECT_EQ(W.jc, (std::vector<Index32>{0, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(W.ir, (std::vector<Index32>{4, 3}));
    EXPECT_EQ(W.pr, (std::vector<double>{0, 0}));  // stored, not dropped
    // E12 is the 3 x 2 grid stored column by column, so (1,1) sits at 1 + 3 * 1 = 4, and 0 marks a
    // pair that is no candidate. The other numbers stay as they are, so the matrix keeps six
    // columns and only column 0 loses its entry.
    c.E12[1 + 3 * 1] = 0;                          // (1,1) is no candidate any more
    W = assemble(x, G1, G2, c, 4);
    EXPECT_EQ(W.jc, (std::vector<Index32>{0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(W.ir, (std::vector<Index32>{3}));
}

TEST(AffinityAssembly, NumbersAreTruncatedAfterSubtractingOne) {
    TwoNodeProblem p(false);
    p.c.E12 = {1, 2, 3.99, 4.5};  // rows 0, 1, 2 and 3
    const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, 1);
    // A fraction is no fault in itself: 4.5 - 1 = 3.5 becomes row 3, the last of the four.
    EXPECT_TRUE(W.check.rowsInRange && W.check.rowsIncrease);
    EXPECT_EQ(W.ir, (std::vector<Index32>{3, 2}));
    p.c.E12[3] = 0.5;  // row 0 of column 0: E12 - 1 = -0.5 truncates to 0
    EXPECT_EQ(assemble(p.x, p.G, p.G, p.c, 1).ir, (std::vector<Index32>{0, 2}));
}

TEST(AffinityAssembly, FaultsOfTheNumbering) {
    // {name, E12 of the two-node problem, rows in range, rows increase}
    struct Case {
        const char* name;
        std::vector<double> E12;
        bool inRange, increase;
    };
    // Without self-loops the fourth number is the one column 0 looks up, so each case changes just
    // that one. 5 gives row 4, outside 0 to 3, while 4.999 still truncates to 3. -0.0001 is
    // nonzero and so a candidate, and -1.0001 truncates to row -1. Both zeros compare equal to 0
    // and are skipped. NaN does not, so it reaches the range check and fails there.
    const Case cases[] = {
        {"n12 + 1", {1, 2, 3, 5}, false, true},
        {"just below n12 + 1", {1, 2, 3, 4.999}, true, true},
        {"0 is no candidate", {1, 2, 3, 0}, true, true},
        {"-0 is no candidate", {1, 2, 3, -0.0}, true, true},
        {"just below 0", {1, 2, 3, -0.0001}, false, true},
        {"negative", {1, 2, 3, -1}, false, true},
        {"NaN counts as a candidate", {1, 2, 3, kNaN}, false, true},
        {"infinite", {1, 2, 3, kInf}, false, true},
    };
    for (const Case& c : cases) {
        TwoNodeProblem p(false);
        p.c.E12 = c.E12;
        const PatternCheck check = assemble(p.x, p.G, p.G, p.c, 1).check;
        EXPECT_EQ(check.rowsInRange, c.inRange) << c.name;
        // Stays true throughout, because a row out of range must not also be reported as a wrong
        // order.
        EXPECT_EQ(check.rowsIncrease, c.increase) << c.name;
    }
}

TEST(AffinityAssembly, RowsMustIncreaseWithinEveryColumn) {
    // Graph 1 of 3 nodes: 0 is the neighbour of 1 and 2; graph 2 of 1 node with a self-loop.
    FeatureArrays x(3, 1, 0, 0);
    const auto G1 = Pattern<Index32>::from(3, {{1, 0}, {2, 0}, {0, 1}, {0, 2}});
    const auto G2 = Pattern<Index32>::from(1, {{0, 0}});
    struct Case {
        const char* name;
        // The position in this list is the candidate's number, whatever its place in the grid.
        std::vector<std::pair<int, int>> pairs;  // candidates in numbering order
        bool increase;
    };
    const Case cases[] = {
        {"column-major order", {{0, 0}, {1, 0}, {2, 0}}, true},
        {"out of the grid's order", {{0, 0}, {2, 0}, {1, 0}}, false},
    };
    for (const Case& c : cases) {
        // Column (0,0) visits nodes 1 and 2 in that order. In the second case (1,0) is candidate 2
        // and (2,0) is candidate 1, so the rows come out as 2, 1 and the order check must fail.
        const Candidates cand(3, 1, c.pairs);
        const AssembledW<Index32> W = assemble(x, G1, G2, cand, 1);
        EXPECT_TRUE(W.check.rowsInRange) << c.name;
        EXPECT_EQ(W.check.rowsIncrease, c.increase) << c.name;
    }
    // A repeated number: (1,0) and (2,0) both numbered 2.
    Candidates repeated(3, 1, {{0, 0}, {1, 0}, {2, 0}});
    repeated.E12[2] = 2;
    // Nodes 1 and 2 both give row 1, so the rows are 1, 1: equal neighbours fail too, the increase
    // has to be strict.
    EXPECT_FALSE(assemble(x, G1, G2, repeated, 1).check.rowsIncrease);
    // A graph whose rows do not increase within a column: same fault.
    const auto unsorted = Pattern<Index32>::from(3, {{2, 0}, {1, 0}, {0, 1}, {0, 2}}, false);
    // Here the numbering is the grid's own, but node 2 is visited before node 1, which again gives
    // the rows 2, 1.
    EXPECT_FALSE(assemble(x, unsorted, G2, Candidates::all(3, 1), 1).check.rowsIncrease);
}

TEST(AffinityAssembly, CountingReportsTheFirstFaultInTraversalOrder) {
    // Node 0 of graph 1 has the neighbours 1, 2, 3; graph 2 is one node with a self-loop.
    FeatureArrays x(4, 1, 0, 0);
    const auto G1 = Pattern<Index32>::from(4, {{1, 0}, {2, 0}, {3, 0}});
    const auto G2 = Pattern<Index32>::from(1, {{0, 0}});
    Candidates c = Candidates::all(4, 1);
    // Rows are taken in the order of the neighbours 1, 2, 3, so E12[1], E12[2] and E12[3] are
    // looked up one after the other. Both cases hold both kinds of fault in the same column, and
    // only the flag of the earlier one may drop.
    c.E12 = {1, 3, 2, 9};  // rows 2, 1 (a decrease), then 8 (out of range)
    PatternCheck check = assemble(x, G1, G2, c, 1).check;
    EXPECT_TRUE(check.rowsInRange);
    EXPECT_FALSE(check.rowsIncrease);
    c.E12 = {1, 3, 9, 2};  // rows 2, 8 (out of range), then 1
    check = assemble(x, G1, G2, c, 1).check;
    EXPECT_FALSE(check.rowsInRange);
    EXPECT_TRUE(check.rowsIncrease);
}

TEST(AffinityAssembly, ValuePassTakesEachMatchsOwnNodeProduct) {
    // Distinct node products per candidate: a value pass that takes the column's
    // product for the row (or the other way round) gives other values.
    TwoNodeProblem p(true);
    // Stored column by column: (0,0) has 2, (1,0) has 3, (0,1) has 5 and (1,1) has 7.
    p.x.F12 = {2, 3, 5, 7};
    p.x.f1(1, 0, 0) = 0.5;
    for (int mode = 0; mode < 5; ++mode) {
        const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, mode);
        for (int k = 0; k < 4; ++k)
            for (Index32 e = W.jc[k]; e < W.jc[k + 1]; ++e) {
                // I12 holds the graph-1 nodes of the four candidates first and their graph-2 nodes
                // after them, hence the offset 4. The row match has to be passed first, as the
                // potential expects.
                const int r = W.ir[e];
                EXPECT_TRUE(same(W.pr[e], potential(mode, p.x, p.c.I12[r], p.c.I12[4 + r], p.c.I12[k],
                                                    p.c.I12[4 + k])))
                    << kNames[mode] << " entry " << e;
            }
        EXPECT_EQ(W.pr[0], 4) << kNames[mode];   // (0,0) with itself: 2*2
        EXPECT_EQ(W.pr[4], 9) << kNames[mode];   // (1,0) with itself: 3*3
        EXPECT_EQ(W.pr[9], 49) << kNames[mode];  // (1,1) with itself: 7*7
    }
}

TEST(AffinityAssembly, EveryCodeSelectsItsPotential) {
    TwoNodeProblem p(false);
    // The entry at row (1,1), column (0,0) then differs by 0.5 in one direction and 0.25 in the
    // other. That separates the modes: L1 gives exp(-0.75), log_linear exp(-0.3125), binary 1
    // because both differences pass, additive 0 because neither direction agrees, and edges a
    // value near 0.018.
    p.x.f1(1, 0, 0) = 0.5;
    p.x.f2(0, 1, 0) = 0.25;
    double values[5];
    for (int mode = 0; mode < 5; ++mode) {
        const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, mode);
        // Column 0 holds a single entry without self-loops, so pr[0] is row 3, the pair (1,1)
        // against (0,0).
        values[mode] = W.pr[0];
        EXPECT_TRUE(same(values[mode], potential(mode, p.x, 1, 1, 0, 0))) << kNames[mode];
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) EXPECT_NE(values[a], values[b]) << kNames[a] << kNames[b];
    // Codes just outside 0 to 4 must give no value pass, unlike potential above, whose default
    // takes them as additive.
    for (int mode : {-1, 5}) EXPECT_EQ(valuePassFor<Index32>(mode), nullptr) << mode;
}

TEST(AffinityAssembly, EntryTables) {
    TwoNodeProblem p(true);
    const AssembledW<Index32> W = assemble(p.x, p.G, p.G, p.c, 1);
    const std::size_t nnz = W.ir.size();
    // Both tables are laid out by columns of nnz numbers: nodes has the row match's two nodes and
    // then the column match's two, positions has the row and then the column. All of them are
    // 1-based, although ir and I12 count from 0.
    std::vector<std::int32_t> nodes(4 * nnz), positions(2 * nnz);
    writeEntryNodes(p.c.I12.data(), 4, 0, 4, W.jc.data(), W.ir.data(), nnz, nodes.data());
    writeEntryPositions(0, 4, W.jc.data(), W.ir.data(), nnz, positions.data());
    // jc only marks where columns start; expanding it to one column index per entry lets the loop
    // check each entry by itself.
    const std::vector<int> col = columnsOf(W.jc);
    // Candidates 1-based: 1 = (1,1), 2 = (2,1), 3 = (1,2), 4 = (2,2).
    const int node1[] = {1, 2, 1, 2}, node2[] = {1, 1, 2, 2};
    for (std::size_t e = 0; e < nnz; ++e) {
        const int r = W.ir[e], k = col[e];
        EXPECT_EQ(positions[e], r + 1);
        EXPECT_EQ(positions[e + nnz], k + 1);
        EXPECT_EQ(nodes[e], node1[r]);
        EXPECT_EQ(nodes[e + nnz], node2[r]);
        EXPECT_EQ(nodes[e + 2 * nnz], node1[k]);
        EXPECT_EQ(nodes[e + 3 * nnz], node2[k]);
    }
    EXPECT_EQ(positions[3], 4);       // entry 3: row 4 ...
    EXPECT_EQ(positions[3 + nnz], 1); // ... of column 1
}

TEST(AffinityAssembly, SplittingTheColumnsChangesNothing) {
    TwoNodeProblem p(true);
    p.x.F12 = {2, 3, 5, 7};
    p.x.f1(1, 0, 0) = 0.5;
    const AssembledW<Index32> whole = assemble(p.x, p.G, p.G, p.c, 1);
    // The cuts cover one column alone, uneven pieces, a range for every column and, with 0, 0 and
    // 4, ranges that hold no column at all.
    for (const std::vector<int>& cuts : {std::vector<int>{1}, {2}, {1, 3}, {0, 0, 4}, {1, 2, 3}}) {
        // Each range has to place its entries after those of the ranges before it; if an offset
        // were wrong, jc or ir would differ from the single pass.
        const AssembledW<Index32> split = assemble(p.x, p.G, p.G, p.c, 1, cuts);
        EXPECT_EQ(split.jc, whole.jc);
        EXPECT_EQ(split.ir, whole.ir);
        EXPECT_EQ(split.pr, whole.pr);
    }
}

// ---- Marginals ------------------------------------------------------------------

// A lower-triangle W of the 2 x 2 grid (candidates numbered column-major) from
// its stored entries {row, column, value}, column by column.
struct SmallW {
    Candidates c = Candidates::all(2, 2);
    std::vector<Index32> jc, ir;
    std::vector<double> pr;

    // Rows and values are appended as they come while jc only counts, so entries have to be listed
    // by ascending column, or values would land in the wrong one.
    explicit SmallW(const std::vector<std::tuple<int, int, double>>& entries) {
        jc.assign(5, 0);
        for (const auto& [r, k, v] : entries) {
            ir.push_back(r);
            pr.push_back(v);
            // Counting at k + 1 lets the running sum below turn counts into starts: entries in
            // columns 0 and 1 give {0, 1, 1, 0, 0} and then {0, 1, 2, 2, 2}.
            ++jc[k + 1];
        }
        for (int k = 0; k < 4; ++k) jc[k + 1] += jc[k];
    }
    // Returns pointers into this object's vectors, not copies, so a division through it changes
    // pr, and the view must not outlive the SmallW.
    AffinityMatrix<Index32> matrix() { return {pr.data(), ir.data(), jc.data(), c.I12.data(), 4}; }
    std::vector<double> marginals(int g, int begin = 0, int end = 2) {
        // No marginal can be negative, so a -1 left in the table shows an entry that was never
        // written.
        std::vector<double> D(4, -1.0);
        computeMarginals(matrix(), g, 2, begin, end, D.data());
        return D;
    }
};

TEST(MarginalNormalization, OneEntryAndItsMirror) {
    // -3 at row match (1,1), column match (0,0).
    SmallW W({{3, 0, -3.0}});
    const std::vector<double> D1 = W.marginals(0);
    // The graph-1 nodes are 1 and 0, so the absolute value 3 goes to D1(1,0), and to D1(0,1) for
    // the mirrored entry that the lower triangle leaves out. The two other entries keep the floor.
    EXPECT_EQ(D1, (std::vector<double>{kEps, 3 + kEps, 3 + kEps, kEps}));
    EXPECT_EQ(W.marginals(1), D1);
    divideByMarginals(W.matrix(), 0, 2, D1.data(), 0, 4);
    // Only the marginal uses the absolute value; the quotient keeps the sign of the entry.
    EXPECT_EQ(W.pr[0], -3 / (3 + kEps));
}

TEST(MarginalNormalization, SameMatchEntriesCountOnce) {
    // The diagonal of (1,0) and the conflict entry between (0,1) and (0,0).
    SmallW W({{2, 0, 5.0}, {1, 1, -2.0}});
    // The 5 joins (0,1) and (0,0), which share graph-1 node 0, so the entry and its mirror both
    // land on D1(0,0) and add 5 twice. The diagonal -2 has no mirror and adds 2 once, at D1(1,1).
    EXPECT_EQ(W.marginals(0), (std::vector<double>{kEps + 5 + 5, kEps, kEps, kEps + 2}));
    // In graph 2 the same entry joins nodes 1 and 0, so its 5 goes once to each off-diagonal
    // entry, and the diagonal match (1,0) adds its 2 at D2(0,0).
    EXPECT_EQ(W.marginals(1), (std::vector<double>{kEps + 2, kEps + 5, kEps + 5, kEps}));
}

TEST(MarginalNormalization, AdditionsInStorageOrder) {
    // D1(1, 0) gets 0.3 from column 0, then 2.0 mirrored from column 1; the
    // other order rounds differently.
    SmallW W({{3, 0, 0.3}, {2, 1, -2.0}});
    EXPECT_EQ(W.marginals(0)[1], (kEps + 0.3) + 2.0);
    // Checks that the two orders really round differently for these numbers, so that the
    // expectation above can tell them apart.
    EXPECT_NE((kEps + 0.3) + 2.0, (kEps + 2.0) + 0.3);
}

TEST(MarginalNormalization, EmptyMatrixLeavesTheFloor) {
    SmallW W({});
    // With no entries every marginal is the floor and not 0, so a later division has a nonzero
    // divisor.
    EXPECT_EQ(W.marginals(0), std::vector<double>(4, kEps));
}

TEST(MarginalNormalization, JointDivisionFormsTheProductFirst) {
    SmallW W({{3, 0, 0.1}, {2, 1, 2.0}});
    // Entry 0 has graph-1 nodes (1,0) and graph-2 nodes (1,0), so it must use 1e308 * 0.5. The
    // remaining table values are far from these, so a wrong index would show at once.
    const std::vector<double> D1 = {3, 1e308, 1e308, 7}, D2 = {1e-308, 0.5, 0.5, 1e10};
    divideByJointMarginals(W.matrix(), 2, D1.data(), 2, D2.data(), 0, 4);
    EXPECT_EQ(W.pr[0], 0.1 / (1e308 * 0.5));  // D1(1,0) D2(1,0)
    // Dividing by one marginal after the other rounds differently here, so the test can tell a
    // joint product from two divisions.
    EXPECT_NE(0.1 / (1e308 * 0.5), 0.1 / 1e308 / 0.5);
    EXPECT_EQ(W.pr[1], 2.0 / (1e308 * 0.5));  // D1(0,1) D2(1,0)
}

TEST(MarginalNormalization, SplittingTheTableOrTheColumnsChangesNothing) {
    SmallW W({{0, 0, 0.1}, {1, 0, 0.3}, {3, 0, 0.7}, {2, 1, -1.1}, {3, 1, 1e-17}, {3, 3, 2.0}});
    // Each range of table columns alone gives the whole table's values there
    // and leaves the other columns as they were: ranges run in ascending
    // order would overwrite a stray write one column past the range. One
    // stored entry (row 2, column 1) writes both its own and its mirrored
    // column.
    for (SmallW grid : {W, SmallW({{2, 1, -1.1}})}) {
        for (const int g : {0, 1}) {
            const std::vector<double> whole = grid.marginals(g);
            for (const auto& [begin, end] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 2}}) {
                const std::vector<double> D = grid.marginals(g, begin, end);
                for (int cell = 0; cell < 4; ++cell) {
                    const bool inside = begin <= cell / 2 && cell / 2 < end;
                    EXPECT_EQ(D[cell], inside ? whole[cell] : -1.0)
                        << "graph " << g << ", columns [" << begin << ", " << end << "), cell " << cell;
                }
            }
        }
    }
    const std::vector<double> whole = W.marginals(0);
    SmallW W2 = W;
    divideByMarginals(W.matrix(), 0, 2, whole.data(), 0, 4);
    divideByMarginals(W2.matrix(), 0, 2, whole.data(), 0, 1);
    divideByMarginals(W2.matrix(), 0, 2, whole.data(), 1, 4);
    EXPECT_EQ(W2.pr, W.pr);
}

// ---- Threads ------------------------------------------------------------------

using Index64 = std::int64_t;

// Runs f under each of threadCounts(), then restores GM_THREADS.
template <class F>
void underEachThreadCap(F&& f) {
    for (const std::string& count : threadCounts()) {
        // Has to be a named object: a temporary would end before f runs, and its cap with it.
        ThreadCap cap(count.c_str());
        SCOPED_TRACE("GM_THREADS=" + count);
        f();
    }
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // The sizes are compared first because memcmp reads the length of a from both arrays.
    // Comparing bits lets equal NaNs pass and tells -0 from 0.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// m1 x m2 candidates (about a tenth left out) on random symmetric graphs of
// about `degree` neighbours, some with self-loops; two edge features and
// one node-pair feature drawn from a few values, so that equalities and
// thresholds are met.
struct RandomProblem {
    FeatureArrays x;
    Pattern<Index64> G1, G2;
    Candidates c;
};

Pattern<Index64> randomGraph(std::mt19937& gen, int n, int degree) {
    std::vector<std::pair<int, int>> entries;
    for (int col = 0; col < n; ++col) {
        // About one node in three gets a self-loop, so diagonal and conflict entries occur beside
        // ordinary ones.
        if (gen() % 3 == 0) entries.push_back({col, col});
        // Only rows below the diagonal are drawn, and each hit is entered both ways, which keeps
        // the graph symmetric. A hit has probability degree / n, for example 24 / 64.
        for (int row = col + 1; row < n; ++row)
            if (int(gen() % unsigned(n)) < degree) entries.insert(entries.end(), {{row, col}, {col, row}});
    }
    return Pattern<Index64>::from(n, entries);
}

RandomProblem randomProblem(int m1, int m2, int degree, unsigned seed) {
    std::mt19937 gen(seed);
    // A braced list is evaluated from left to right, so graph 1 is always drawn before graph 2.
    // With function-call parentheses the order would be open, and one seed could give different
    // problems on different compilers.
    RandomProblem p{FeatureArrays(m1, m2, 2, 1), randomGraph(gen, m1, degree), randomGraph(gen, m2, degree),
                    Candidates(m1, m2, {})};
    const double values[] = {0, 0.25, 0.5, 1, 2};
    for (std::vector<double>* v : {&p.x.F1, &p.x.F2})
        for (double& e : *v) e = values[gen() % 5];
    // Picks 0.5, 1 or 2 and never 0, so that no node product wipes out an edge term and hides a
    // difference.
    for (double& e : p.x.F12) e = values[2 + gen() % 3];
    p.x.fG = {0.5, 1};
    std::vector<std::pair<int, int>> pairs;
    // Graph 2 runs in the outer loop, so candidates are numbered down the columns of the grid,
    // which the order of rows within a matrix column depends on.
    for (int b = 0; b < m2; ++b)
        for (int a = 0; a < m1; ++a)
            if (gen() % 10 != 0) pairs.push_back({a, b});
    p.c = Candidates(m1, m2, pairs);
    return p;
}

TEST(AffinityThreads, AssemblyIsTheSameForEveryThreadCount) {
    // Above the module's grains, and with grain 1, every pass split into as
    // many chunks as the threads allow, of uneven sizes.
    const RandomProblem p = randomProblem(64, 61, 24, 11);
    const AffinityGraphs<Index64> g = graphsOf(p.G1, p.G2, p.c);
    std::vector<double> work(std::size_t(p.c.n12) + 1);
    traversalWork(g, work.data());
    // Guards the fixture: with less work than two grains the passes might never be split, and the
    // comparison would hold trivially.
    ASSERT_GT(work.back(), 2.0 * kTraversalGrain);
    for (int mode = 0; mode < 5; ++mode) {
        // The reference comes from one range, outside any thread cap.
        const AssembledW<Index64> whole = assemble(p.x, p.G1, p.G2, p.c, mode);
        ASSERT_GT(whole.pr.size(), 2 * kValueGrain);
        underEachThreadCap([&] {
            // 0 is no grain but a marker for the module's own two grains, picked below; 1 is
            // passed for both passes.
            for (const std::size_t grain : {std::size_t(0), std::size_t(1)}) {
                const AssembledW<Index64> split =
                    grain ? assembleOnThreads(p.x, p.G1, p.G2, p.c, mode, grain, grain)
                          : assembleOnThreads(p.x, p.G1, p.G2, p.c, mode, kTraversalGrain, kValueGrain);
                EXPECT_EQ(split.jc, whole.jc) << kNames[mode] << ", grain " << grain;
                EXPECT_EQ(split.ir, whole.ir) << kNames[mode] << ", grain " << grain;
                // The values are compared by their bits, since a split may not change even the
                // last rounding.
                EXPECT_TRUE(sameBits(split.pr, whole.pr)) << kNames[mode] << ", grain " << grain;
            }
        });
    }
}

TEST(AffinityThreads, TablesAndDivisionsAreTheSameForEveryThreadCount) {
    const RandomProblem p = randomProblem(64, 61, 24, 12);
    AssembledW<Index64> W = assemble(p.x, p.G1, p.G2, p.c, 1);
    const std::size_t nnz = W.pr.size();
    ASSERT_GT(nnz, 2 * kEntryGrain);
    const int n12 = p.c.n12, n1 = p.x.n1, n2 = p.x.n2;
    const int* I12 = p.c.I12.data();
    // Puts any value array on the one shared pattern, so each division can work on its own copy of
    // the values without copying ir and jc.
    const auto matrix = [&](std::vector<double>& pr) {
        return AffinityMatrix<Index64>{pr.data(), W.ir.data(), W.jc.data(), I12, n12};
    };
    std::vector<std::int32_t> nodes(4 * nnz), positions(2 * nnz);
    writeEntryNodes(I12, n12, 0, n12, W.jc.data(), W.ir.data(), nnz, nodes.data());
    writeEntryPositions(0, n12, W.jc.data(), W.ir.data(), nnz, positions.data());
    std::vector<double> D1(std::size_t(n1) * n1), D2(std::size_t(n2) * n2);
    // Both tables are computed from the undivided values, before any division. They then stay
    // fixed, so the single-range and the split divisions use the same divisors.
    computeMarginals(matrix(W.pr), 0, n1, 0, n1, D1.data());
    computeMarginals(matrix(W.pr), 1, n2, 0, n2, D2.data());
    // Divisions overwrite their values, so each of the three gets a fresh copy of W.pr.
    std::vector<double> byD1 = W.pr, byD2 = W.pr, byBoth = W.pr;
    divideByMarginals(matrix(byD1), 0, n1, D1.data(), 0, n12);
    divideByMarginals(matrix(byD2), 1, n2, D2.data(), 0, n12);
    divideByJointMarginals(matrix(byBoth), n1, D1.data(), n2, D2.data(), 0, n12);
    underEachThreadCap([&] {
        for (const std::size_t grain : {kEntryGrain, std::size_t(1)}) {
            // The tables hold numbers from 1 upwards, so a -1 that survives shows an entry no
            // chunk has written.
            std::vector<std::int32_t> splitNodes(4 * nnz, -1), splitPositions(2 * nnz, -1);
            writeEntryNodesSplit(I12, n12, W.jc.data(), W.ir.data(), nnz, splitNodes.data(), grain);
            writeEntryPositionsSplit(n12, W.jc.data(), W.ir.data(), nnz, splitPositions.data(), grain);
            EXPECT_EQ(splitNodes, nodes) << "grain " << grain;
            EXPECT_EQ(splitPositions, positions) << "grain " << grain;
            // Started again from W.pr for each grain, because dividing already divided values
            // would not match the reference.
            std::vector<double> d1 = W.pr, d2 = W.pr, both = W.pr;
            divideByMarginalsSplit(matrix(d1), 0, n1, D1.data(), grain);
            divideByMarginalsSplit(matrix(d2), 1, n2, D2.data(), grain);
            divideByJointMarginalsSplit(matrix(both), n1, D1.data(), n2, D2.data(), grain);
            EXPECT_TRUE(sameBits(d1, byD1)) << "grain " << grain;
            EXPECT_TRUE(sameBits(d2, byD2)) << "grain " << grain;
            EXPECT_TRUE(sameBits(both, byBoth)) << "grain " << grain;
        }
    });
}

TEST(AffinityThreads, CountingReportsTheFirstFaultInTraversalOrder) {
    // Graph 1: a path of 200 nodes with self-loops, graph 2 one node with a
    // self-loop, every pair a candidate. Column k selects the rows k and k + 1;
    // renumbering candidate a + 1 as a + 1 repeats row a in column a (rows
    // not increasing), numbering it n12 + 5 puts column a's row out of range.
    const int n = 200;
    std::vector<std::pair<int, int>> path;
    for (int k = 0; k < n; ++k) {
        path.push_back({k, k});
        // Node n - 1 has no successor, so the path ends there. Column k also has the neighbour k -
        // 1, but that row lies above the diagonal and is not selected.
        if (k + 1 < n) path.insert(path.end(), {{k + 1, k}, {k, k + 1}});
    }
    const auto G1 = Pattern<Index64>::from(n, path);
    const auto G2 = Pattern<Index64>::from(1, {{0, 0}});
    const FeatureArrays x(n, 1, 0, 0);
    struct Fault {
        // At most n - 2, because the fault is planted at candidate column + 1, the last of which
        // is n - 1 = 199.
        int column;
        bool outOfRange;  // else rows not increasing
    };
    struct Case {
        std::vector<Fault> faults;
        bool inRange, increase;
    };
    // Pairs of faults lie far apart or close to the end, so they can fall in different chunks. The
    // fault in the lower column has to be the one reported, even when another thread meets the
    // later one first.
    const Case cases[] = {
        {{{10, false}, {n - 10, true}}, true, false},
        {{{10, true}, {n - 10, false}}, false, true},
        {{{n - 10, false}, {n - 2, true}}, true, false},
        {{{150, true}}, false, true},
        {{{n - 2, false}}, true, false},
    };
    for (const Case& c : cases) {
        Candidates cand = Candidates::all(n, 1);
        // For column 10, E12[11] = 11 gives the rows 10, 10, a repeat. E12[11] = 205 gives row
        // 204, beyond the 200 candidates.
        for (const Fault& f : c.faults) cand.E12[f.column + 1] = f.outOfRange ? n + 5 : f.column + 1;
        underEachThreadCap([&] {
            for (const std::size_t grain : {kTraversalGrain, std::size_t(1)}) {
                const PatternCheck check = assembleOnThreads(x, G1, G2, cand, 1, grain, grain).check;
                // Both flags are checked because a merge that combined the faults of all chunks
                // would clear both, whereas one range stops at the first.
                EXPECT_EQ(check.rowsInRange, c.inRange) << "first fault at " << c.faults[0].column;
                EXPECT_EQ(check.rowsIncrease, c.increase) << "first fault at " << c.faults[0].column;
            }
        });
    }
}

// An interrupt that can come splits every pass into chunks asked before each
// (on one thread too); the values are those of the whole pass.
TEST(AffinityThreads, PassesThatAskTheInterruptGiveTheSameValues) {
    const RandomProblem p = randomProblem(64, 61, 24, 13);
    const AssembledW<Index64> whole = assemble(p.x, p.G1, p.G2, p.c, 1);
    const int n12 = p.c.n12, n1 = p.x.n1;
    std::vector<double> D1(std::size_t(n1) * n1), polledD1(D1.size());
    const auto matrix = [&](std::vector<double>& pr) {
        return AffinityMatrix<Index64>{pr.data(), whole.ir.data(), whole.jc.data(), p.c.I12.data(), n12};
    };
    std::vector<double> pr = whole.pr, byD1 = whole.pr;
    computeMarginals(matrix(pr), 0, n1, 0, n1, D1.data());
    divideByMarginals(matrix(byD1), 0, n1, D1.data(), 0, n12);
    CountdownInterrupt never(0);
    EXPECT_TRUE(computeMarginals(matrix(pr), 0, n1, 0, n1, polledD1.data(), never.interrupt));
    EXPECT_TRUE(sameBits(polledD1, D1));
    underEachThreadCap([&] {
        for (const std::size_t grain : {std::size_t(1), std::size_t(1000)}) {
            const AssembledW<Index64> split =
                assembleOnThreads(p.x, p.G1, p.G2, p.c, 1, grain, grain, never.interrupt);
            EXPECT_EQ(split.jc, whole.jc) << "grain " << grain;
            EXPECT_EQ(split.ir, whole.ir) << "grain " << grain;
            EXPECT_TRUE(sameBits(split.pr, whole.pr)) << "grain " << grain;
            std::vector<double> d1 = whole.pr;
            divideByMarginalsSplit(matrix(d1), 0, n1, D1.data(), grain, never.interrupt);
            EXPECT_TRUE(sameBits(d1, byD1)) << "grain " << grain;
        }
    });
    EXPECT_FALSE(never.interrupt.requested());
}

// The interrupt stops a pass at the poll that says yes: on one thread, the
// chunks after it are not run; on threads, every thread stops, and the
// columns written before hold their values.
TEST(AffinityThreads, InterruptStopsAPassAtItsPoll) {
    const RandomProblem p = randomProblem(64, 61, 24, 14);
    const AffinityGraphs<Index64> g = graphsOf(p.G1, p.G2, p.c);
    const std::size_t n12 = std::size_t(p.c.n12);
    std::vector<double> work(n12 + 1);
    traversalWork(g, work.data());
    const Index64 unwritten = -1;
    std::vector<Index64> whole(n12);
    countColumns(g, 0, int(n12), whole.data());
    // The columns counted, each checked against the whole pass.
    const auto countedColumns = [&](const Interrupt& interrupt) {
        std::vector<Index64> counts(n12, unwritten);
        countColumnsSplit(g, work.data(), counts.data(), 1000, interrupt);
        std::size_t counted = 0;
        for (std::size_t k = 0; k < n12; ++k) {
            if (counts[k] == unwritten) continue;
            EXPECT_EQ(counts[k], whole[k]) << "column " << k;
            ++counted;
        }
        return counted;
    };
    {
        ThreadCap one("1");
        CountdownInterrupt never(0);
        EXPECT_EQ(countedColumns(never.interrupt), n12);
        ASSERT_GT(never.calls, 3);
        std::size_t before = 0;
        for (const int yesAt : {1, 2, never.calls / 2, never.calls}) {
            CountdownInterrupt stop(yesAt);
            const std::size_t counted = countedColumns(stop.interrupt);
            EXPECT_LT(counted, n12) << "poll " << yesAt;
            EXPECT_GE(counted, before) << "poll " << yesAt;
            before = counted;
        }
    }
    underEachThreadCap([&] {
        CountdownInterrupt stop(1);
        countedColumns(stop.interrupt);
        EXPECT_TRUE(stop.interrupt.requested());
    });
}

}  // namespace
