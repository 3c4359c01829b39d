#include "countdown_interrupt.h"
#include "icm_refine.h"
#include "icm_literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Index = std::int32_t;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One refinement problem: X0 and mask n x k, W nbPairs x nbPairs (full,
// column-major, and the same values in compressed columns), unary by pair.
struct Problem {
    int n = 0, k = 0;
    std::vector<double> X;
    std::vector<char> mask;
    std::vector<double> W;
    std::vector<double> unary;
    std::vector<double> pr;
    std::vector<Index> ir, jc;

    int nbPairs() const {
        int count = 0;
        for (char m : mask) count += m != 0;
        return count;
    }
    // The stored entries of the sparse W: W's nonzeros, column by column.
    void compress() {
        const int N = nbPairs();
        pr.clear();
        ir.clear();
        jc.assign(1, 0);
        for (int c = 0; c < N; ++c) {
            for (int r = 0; r < N; ++r)
                if (W[r + size_t(c) * N] != 0) {
                    pr.push_back(W[r + size_t(c) * N]);
                    ir.push_back(r);
                }
            jc.push_back(Index(pr.size()));
        }
    }
};

// What a run leaves: the failed check's text (empty when it converged), X and
// the score history.
struct Result {
    std::string failed;
    std::vector<double> X;
    std::vector<double> history;
    std::vector<int> labels, labels_free;
};

const char* checkText(NodeCheck check) {
    switch (check) {
        case NodeCheck::ownEntry: return "X[i+a*n]==1";
        case NodeCheck::otherEntry: return "X[j+b*n]==1";
        case NodeCheck::isValid: return "isValid";
        case NodeCheck::scoreChange: return "score_change>0";
        case NodeCheck::scoreBest: return "score_best>0";
        case NodeCheck::passed: break;
    }
    return "";
}

// The module's steps on the core, from the pair tables to the sweeps, over
// a copy x of p's X, which the core refines in place.
struct Core : Class1<Index> {
    std::vector<double> x;
    Core(const Problem& p, bool sparse) : x(p.X) {
        X = x.data();
        mask = p.mask;
        unary = p.unary;
        n = p.n;
        k = p.k;
        buildPairTables();
        if (sparse)
            W = {true, p.pr.data(), p.ir.data(), p.jc.data()};
        else
            W.pr = p.W.data();
        buildLabels();
    }
    Core(const Core&) = delete;
};

Result runCore(const Problem& p, bool sparse, int maxSweeps = 1000) {
    Core c(p, sparse);
    Result r;
    if (c.labels_free.size() != size_t(p.k - p.n)) {
        r.failed = "labels_free.size()==k-n";
    } else {
        switch (c.refine(maxSweeps)) {
            case RefineOutcome::converged: break;
            case RefineOutcome::sweepCap: r.failed = "nbIter<1000"; break;
            case RefineOutcome::checkFailed: r.failed = checkText(c.failure.check); break;
            case RefineOutcome::interrupted: r.failed = "interrupted"; break;
        }
    }
    r.X = c.x;
    r.history = c.score_history;
    r.labels = c.labels;
    r.labels_free = c.labels_free;
    return r;
}

Result runLiteral(const Problem& p, bool sparse, int maxSweeps = 1000) {
    literal::Class1<Index> c;
    c.X = p.X;
    c.mask = p.mask;
    c.unary = p.unary;
    c.n = p.n;
    c.k = p.k;
    c.sparse = sparse;
    if (sparse) {
        c.pr = p.pr.data();
        c.ir = p.ir.data();
        c.jc = p.jc.data();
    } else {
        c.pr = p.W.data();
    }
    Result r;
    if (const char* failed = c.refine(maxSweeps)) r.failed = failed;
    r.X = c.X;
    r.history = c.score_history;
    r.labels = c.labels;
    r.labels_free = c.labels_free;
    return r;
}

// Bit for bit, so that NaNs and signed zeros compare too.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

std::string describe(const Problem& p) {
    std::ostringstream out;
    out.precision(17);
    out << "n = " << p.n << ", k = " << p.k << "\nX0 (column-major):";
    for (double v : p.X) out << " " << v;
    out << "\nmask:";
    for (char m : p.mask) out << " " << int(m);
    out << "\nunary:";
    for (double v : p.unary) out << " " << v;
    out << "\nW (column-major):";
    for (double v : p.W) out << " " << v;
    return out.str();
}

void expectSameRun(const Result& got, const Result& want, const std::string& label) {
    EXPECT_EQ(got.failed, want.failed) << label;
    EXPECT_TRUE(sameBits(got.X, want.X)) << label;
    EXPECT_TRUE(sameBits(got.history, want.history)) << label;
    if (want.failed.empty()) {
        EXPECT_EQ(got.labels, want.labels) << label;
        EXPECT_EQ(got.labels_free, want.labels_free) << label;
    }
}

// A problem whose W, unary and stray X entries are given by the caller; X0
// puts node i on label labels[i].
Problem makeProblem(int n, int k, const std::vector<int>& labels, std::vector<char> mask = {}) {
    Problem p;
    p.n = n;
    p.k = k;
    p.mask = mask.empty() ? std::vector<char>(size_t(n) * k, 1) : mask;
    p.X.assign(size_t(n) * k, 0.0);
    for (int i = 0; i < n; ++i) p.X[i + size_t(labels[i]) * n] = 1.0;
    const int N = p.nbPairs();
    p.W.assign(size_t(N) * N, 0.0);
    p.unary.assign(N, 0.0);
    return p;
}

void setSymmetric(Problem& p, int r, int c, double v) {
    const size_t N = size_t(p.nbPairs());
    p.W[r + c * N] = v;
    p.W[c + r * N] = v;
}

// ---- Documented cases ---------------------------------------------------------

TEST(IcmRefineTest, OneNodeMovesToTheBetterFreeLabel) {
    Problem p = makeProblem(1, 2, {0});
    p.unary = {1, 5};
    p.compress();
    for (bool sparse : {false, true}) {
        Core c(p, sparse);
        bool changed = false;
        double score = 0.5;
        EXPECT_EQ(c.ICM_graph_matching_node(0, changed, score), NodeCheck::passed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(score, 4.5);
        EXPECT_EQ(c.x, (std::vector<double>{0, 1}));
        EXPECT_EQ(c.labels_free, std::vector<int>{0});
        const Result r = runCore(p, sparse);
        EXPECT_EQ(r.failed, "");
        EXPECT_EQ(r.X, (std::vector<double>{0, 1}));
        EXPECT_EQ(r.history, (std::vector<double>{4, 0}));
    }
}

TEST(IcmRefineTest, AMoveMustGainMoreThanTheThreshold) {
    // {unary of label 2, moved}: node 0's relabel gains exactly that
    const struct {
        double u;
        bool moved;
    } cases[] = {{0.0, false}, {1e-10, false}, {2e-10, true}};
    for (const auto& t : cases) {
        Problem p = makeProblem(2, 3, {0, 1});
        p.unary = {0, 0, 0, 0, t.u, t.u};  // pairs 4 and 5: label 2, both nodes
        p.compress();
        for (bool sparse : {false, true}) {
            Core c(p, sparse);
            bool changed = false;
            double score = 0;
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(c.ICM_graph_matching_node(i, changed, score), NodeCheck::passed);
            EXPECT_EQ(changed, t.moved) << t.u;
            EXPECT_EQ(score, t.moved ? t.u : 0.0) << t.u;
            EXPECT_EQ(c.x == p.X, !t.moved) << t.u;
        }
    }
}

TEST(IcmRefineTest, SwapWinsATieWithARelabel) {
    // Pairs are the positions i + 2a. Swapping nodes 0 and 1 gains
    // (u2 - u0) + (u1 - u3) = 2, relabelling node 0 to label 2 gains u4 - u0 = 2.
    Problem p = makeProblem(2, 3, {0, 1});
    p.unary = {0, 1, 1, 0, 2, 0};
    Core c(p, false);
    bool changed = false;
    double score = 0;
    EXPECT_EQ(c.ICM_graph_matching_node(0, changed, score), NodeCheck::passed);
    EXPECT_EQ(c.labels, (std::vector<int>{1, 0}));
    EXPECT_EQ(c.x, (std::vector<double>{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(c.labels_free, std::vector<int>{2});
    EXPECT_EQ(score, 2);
}

TEST(IcmRefineTest, TiesKeepTheFirstCandidate) {
    // Three nodes on labels 0, 1, 2 (pair = position i + 3a), labels 3 and 4
    // free. Node 0 gains 3 by a swap with node 1 or with node 2 (the lower j is
    // taken) and 1 by either free label.
    Problem p = makeProblem(3, 5, {0, 1, 2});
    p.unary[3] = 3;   // (0,1)
    p.unary[6] = 3;   // (0,2)
    p.unary[9] = 1;   // (0,3)
    p.unary[12] = 1;  // (0,4)
    Core c(p, false);
    bool changed = false;
    double score = 0;
    EXPECT_EQ(c.ICM_graph_matching_node(0, changed, score), NodeCheck::passed);
    EXPECT_EQ(c.labels, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(score, 3);
    // One node, two free labels that gain the same: the earlier entry is taken
    // and replaced in place by the node's old label.
    Problem q = makeProblem(1, 3, {0});
    q.unary = {0, 1, 1};
    Core d(q, false);
    EXPECT_EQ(d.ICM_graph_matching_node(0, changed, score), NodeCheck::passed);
    EXPECT_EQ(d.labels, std::vector<int>{1});
    EXPECT_EQ(d.labels_free, (std::vector<int>{0, 2}));
}

TEST(IcmRefineTest, FailedChecksNameTheNodeAndLabel) {
    // {label, n, k, X0, mask, check, node, label}
    struct Case {
        const char* label;
        int n, k;
        std::vector<double> X;
        std::vector<char> mask;
        NodeCheck check;
        int node, labelOf;
    };
    const Case cases[] = {
        {"own entry 2", 1, 2, {2, 0}, {1, 1}, NodeCheck::ownEntry, 0, 0},
        {"other entry NaN", 2, 2, {1, 0, 0, kNaN}, {1, 1, 1, 1}, NodeCheck::otherEntry, 1, 1},
        {"other entry 0.5", 2, 3, {1, 0, 0, 0.5, 0, 0}, {1, 1, 1, 1, 1, 1},
         NodeCheck::otherEntry, 1, 1},
        // node 0 sits on a pair the mask forbids and can swap with no one
        {"no candidate", 2, 2, {1, 0, 0, 1}, {0, 1, 0, 1}, NodeCheck::isValid, 0, 0},
        {"empty mask", 1, 1, {1}, {0}, NodeCheck::isValid, 0, 0},
    };
    for (const Case& t : cases) {
        Problem p;
        p.n = t.n;
        p.k = t.k;
        p.X = t.X;
        p.mask = t.mask;
        p.W.assign(size_t(p.nbPairs()) * p.nbPairs(), 0.0);
        p.unary.assign(p.nbPairs(), 0.0);
        Core c(p, false);
        EXPECT_EQ(c.refine(1000), RefineOutcome::checkFailed) << t.label;
        EXPECT_EQ(c.failure.check, t.check) << t.label;
        EXPECT_EQ(c.failure.node, t.node) << t.label;
        EXPECT_EQ(c.failure.label, t.labelOf) << t.label;
        EXPECT_EQ(runLiteral(p, false).failed, checkText(t.check)) << t.label;
    }
}

TEST(IcmRefineTest, GainChecksFireWhenTheThresholdLetsALossThrough) {
    // Unreachable with the threshold of 1e-10; a negative one lets a move of
    // gain -1 pass, which the positivity checks then refuse with that gain.
    // Node 0 sits on the forbidden pair (0,0), so it is no candidate of its
    // own swaps and the best swap may lose: with W = 0 the swap with node 1
    // gains u(0,1) - u(1,1), a relabel to label 2 gains u(0,2) - u(1,0).
    Problem relabel = makeProblem(2, 3, {0, 1}, {0, 1, 1, 1, 1, 1});
    relabel.unary = {1, 0, 2, 0, 0};  // pairs (1,0) (0,1) (1,1) (0,2) (1,2)
    Problem swap = makeProblem(2, 2, {0, 1}, {0, 1, 1, 1});
    swap.unary = {0, 0, 1};  // pairs (1,0) (0,1) (1,1)
    struct Case {
        const char* label;
        Problem p;
        NodeCheck check;
    };
    for (const Case& t : {Case{"relabel", relabel, NodeCheck::scoreChange},
                          Case{"swap", swap, NodeCheck::scoreBest}}) {
        Core c(t.p, false);
        c.eps = -10;
        bool changed = false;
        double score = 0;
        EXPECT_EQ(c.ICM_graph_matching_node(0, changed, score), t.check) << t.label;
        EXPECT_EQ(c.failure.gain, -1) << t.label;
        EXPECT_FALSE(changed) << t.label;
        Core d(t.p, false);
        EXPECT_EQ(d.ICM_graph_matching_node(0, changed, score), NodeCheck::passed) << t.label;
        EXPECT_FALSE(changed) << t.label;
    }
}

// Two nodes on disjoint label sets of m labels each (no swaps): node 0 on
// labels 0..m-1 (pairs 0..m-1), node 1 on labels m..2m-1 (pairs m..2m-1).
// W(s, m+s) = 2s and W(s+1, m+s) = 2s+1, so each sweep moves node 0 one
// label up, then node 1: m-1 sweeps with moves and a last one without.
Problem staircase(int m) {
    Problem p;
    p.n = 2;
    p.k = 2 * m;
    p.mask.assign(4 * size_t(m), 0);
    p.X.assign(4 * size_t(m), 0.0);
    for (int s = 0; s < m; ++s) {
        p.mask[2 * s] = 1;
        p.mask[1 + 2 * (m + s)] = 1;
    }
    p.X[0] = 1;
    p.X[1 + 2 * m] = 1;
    p.W.assign(4 * size_t(m) * m, 0.0);
    p.unary.assign(2 * m, 0.0);
    for (int s = 0; s < m; ++s) {
        setSymmetric(p, s, m + s, 2 * s);
        if (s + 1 < m) setSymmetric(p, s + 1, m + s, 2 * s + 1);
    }
    p.compress();
    return p;
}

TEST(IcmRefineTest, TheThousandthSweepStopsTheRefinementWhateverItChanged) {
    const Result done = runCore(staircase(999), true);
    EXPECT_EQ(done.failed, "");
    ASSERT_EQ(done.history.size(), 999u);
    EXPECT_EQ(done.history.front(), 4);
    EXPECT_EQ(done.history[997], 4);
    EXPECT_EQ(done.history.back(), 0);
    for (bool sparse : {false, true}) {
        // the 1000th sweep makes no move, yet it is the last allowed
        const Result capped = runCore(staircase(1000), sparse);
        EXPECT_EQ(capped.failed, "nbIter<1000");
        EXPECT_EQ(capped.history.size(), 1000u);
        EXPECT_EQ(capped.history.back(), 0);
    }
    EXPECT_EQ(runCore(staircase(5), false, 3).history, (std::vector<double>{4, 4, 4}));
}

// ---- The kept active pairs: one fixture per way of getting them wrong --------

TEST(IcmRefineTest, ActivePairsAreSummedInAscendingOrder) {
    // Three nodes on labels 3, 1, 2 (pair = position i + 3a: 9, 4, 8), label 0
    // free. Node 0 moves to label 0 (pair 0, below the other active pairs);
    // then node 1's relabel to label 3 (pair 10) sums 1 + W(0,10) + W(8,10)
    // = (1 + 2^53) - 2^53 = 0 in ascending pair order, but 1 the other way
    // round, which would move node 1.
    Problem p = makeProblem(3, 4, {3, 1, 2});
    p.unary[0] = 16;
    p.unary[10] = 2;
    setSymmetric(p, 0, 10, 9007199254740992.0);
    setSymmetric(p, 8, 10, -9007199254740992.0);
    p.compress();
    for (bool sparse : {false, true}) {
        const Result r = runCore(p, sparse);
        EXPECT_EQ(r.X, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0})) << sparse;
        EXPECT_EQ(r.history, (std::vector<double>{16, 0})) << sparse;
        expectSameRun(r, runLiteral(p, sparse), sparse ? "sparse" : "full");
    }
}

TEST(IcmRefineTest, TheSecondGainOfASwapSeesTheTentativeMove) {
    // Swapping nodes 0 and 1 (labels 0 and 1; pair = position): node 1's gain
    // counts W between its new pair (1,0) and node 0's tentative pair (0,1),
    // not its old pair (0,0).
    Problem p = makeProblem(2, 2, {0, 1});
    setSymmetric(p, 1, 2, 1);
    setSymmetric(p, 0, 1, -3);
    p.compress();
    for (bool sparse : {false, true}) {
        const Result r = runCore(p, sparse);
        EXPECT_EQ(r.X, (std::vector<double>{0, 1, 1, 0})) << sparse;
        // g1 = 2(W(3,2) - W(3,0)) = 0, g2 = 2(W(2,1) - W(2,3)) = 2
        EXPECT_EQ(r.history, (std::vector<double>{2, 0})) << sparse;
        expectSameRun(r, runLiteral(p, sparse), "tentative");
    }
}

TEST(IcmRefineTest, StrayEntriesCountUntilASwapOverwritesThem) {
    // Row 0 holds 0.5 at node 1's label (pair 2 = position (0,1)): active.
    // Evaluating the swap with node 1 restores X(0,1) to 0, so the free-label
    // gain that follows no longer counts pair 2 (W(2,4) = 8 would win it).
    Problem p = makeProblem(2, 3, {0, 1});
    p.X[2] = 0.5;
    setSymmetric(p, 2, 4, 8);
    setSymmetric(p, 0, 4, 1);
    setSymmetric(p, 3, 4, 1);
    setSymmetric(p, 3, 0, 0.25);
    p.compress();
    for (bool sparse : {false, true})
        expectSameRun(runCore(p, sparse), runLiteral(p, sparse), sparse ? "sparse" : "full");
}

TEST(IcmRefineTest, ANaNEntryCountsAsActive) {
    // Node 0 on label 0, node 1 on label 2, NaN at (0,2); (1,0) forbidden, so
    // no swap overwrites the NaN. Pairs: (0,0) 0, (0,1) 1, (1,1) 2, (0,2) 3,
    // (1,2) 4. Node 0's relabel to label 1 gains 1 + 2 W(3,1) = -15 with the
    // NaN's pair active, 1 without it.
    Problem p = makeProblem(2, 3, {0, 2}, {1, 0, 1, 1, 1, 1});
    p.X[4] = kNaN;
    p.unary[1] = 1;
    setSymmetric(p, 3, 1, -8);
    p.compress();
    for (bool sparse : {false, true}) {
        const Result r = runCore(p, sparse);
        EXPECT_EQ(r.failed, "");
        EXPECT_TRUE(sameBits(r.X, p.X)) << sparse;
        EXPECT_EQ(r.history, std::vector<double>{0}) << sparse;
    }
    // A NaN also marks its column as used: no free label is left for it.
    Problem q = makeProblem(1, 3, {0});
    q.X[2] = kNaN;
    EXPECT_EQ(runCore(q, false).failed, "labels_free.size()==k-n");
}

// ---- Random differential runs against the literal steps -----------------------

// Few distinct dyadic values (exact sums: full and sparse W agree) or
// rounding-sensitive ones; masks with forbidden pairs; X0 one-to-one, now and
// then with 1s on forbidden pairs, stray entries (0.5, 2, NaN), two nodes on
// one column, or an all-zero row.
Problem randomProblem(std::mt19937& gen, bool dyadic) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    auto value = [&]() {
        if (dyadic) return pick(-4, 4) * 0.5;
        return std::uniform_real_distribution<double>(-1, 1)(gen) * std::pow(10.0, pick(-3, 3));
    };
    Problem p;
    p.n = pick(0, 5);
    p.k = p.n + pick(0, 4);
    const int forbidPercent = std::vector<int>{0, 0, 20, 50}[pick(0, 3)];
    p.mask.resize(size_t(p.n) * p.k);
    for (char& m : p.mask) m = pick(0, 99) >= forbidPercent;
    std::vector<int> columns(p.k);
    for (int a = 0; a < p.k; ++a) columns[a] = a;
    std::shuffle(columns.begin(), columns.end(), gen);
    p.X.assign(size_t(p.n) * p.k, 0.0);
    for (int i = 0; i < p.n; ++i) {
        // mostly on an allowed label, as a caller would start
        int a = columns[i];
        for (int tries = 0; tries < 3 && !p.mask[i + size_t(a) * p.n]; ++tries) {
            std::swap(columns[i], columns[pick(i, p.k - 1)]);
            a = columns[i];
        }
        p.X[i + size_t(a) * p.n] = 1;
    }
    if (p.n > 0 && pick(0, 5) == 0) {
        const double strays[] = {0.5, 2, kNaN, -1};
        p.X[pick(0, int(p.X.size()) - 1)] = strays[pick(0, 3)];
    }
    if (p.n > 1 && pick(0, 15) == 0) {
        const int i = pick(0, p.n - 1);
        for (int a = 0; a < p.k; ++a) p.X[i + size_t(a) * p.n] = a == columns[(i + 1) % p.n];
    }
    const int N = p.nbPairs();
    const bool symmetric = pick(0, 5) != 0;
    const int density = pick(0, 100);
    p.W.assign(size_t(N) * N, 0.0);
    for (int c = 0; c < N; ++c)
        for (int r = symmetric ? c : 0; r < N; ++r) {
            const double v = pick(0, 99) < density ? value() : 0.0;
            p.W[r + size_t(c) * N] = v;
            if (symmetric) p.W[c + size_t(r) * N] = v;
        }
    p.unary.resize(N + pick(0, 2));
    for (double& u : p.unary) u = pick(0, 3) ? value() : 0.0;
    p.compress();
    return p;
}

TEST(IcmRefineTest, RandomRunsMatchTheLiteralStepsBitForBit) {
    std::mt19937 gen(20240610);
    int failures = 0, moves = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        const bool dyadic = trial % 2 == 0;
        const Problem p = randomProblem(gen, dyadic);
        const Result full = runCore(p, false);
        const Result sparse = runCore(p, true);
        const std::string label = "trial " + std::to_string(trial) + "\n" + describe(p);
        expectSameRun(full, runLiteral(p, false), "full W, " + label);
        expectSameRun(sparse, runLiteral(p, true), "sparse W, " + label);
        if (dyadic) expectSameRun(sparse, full, "sparse against full W, " + label);
        failures += !full.failed.empty();
        moves += full.history.size() > 1;
        if (HasFailure()) return;
    }
    // the generator reaches both the failures and runs with several sweeps
    EXPECT_GT(failures, 200);
    EXPECT_GT(moves, 2000);
}

TEST(IcmRefineTest, LargerRandomRunsMatchTheLiteralSteps) {
    std::mt19937 gen(99);
    std::uniform_int_distribution<int> v(-8, 8);
    std::bernoulli_distribution stored(0.1);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<int> labels(20);
        for (int a = 0; a < 20; ++a) labels[a] = a;
        std::shuffle(labels.begin(), labels.end(), gen);
        labels.resize(12);
        Problem p = makeProblem(12, 20, labels);
        const int N = p.nbPairs();
        for (int c = 0; c < N; ++c)
            for (int r = c + 1; r < N; ++r)
                if (stored(gen)) setSymmetric(p, r, c, v(gen) / 8.0);
        for (double& u : p.unary) u = v(gen) / 4.0;
        p.compress();
        const Result full = runCore(p, false);
        EXPECT_EQ(full.failed, "");
        EXPECT_GT(full.history.size(), 1u);
        expectSameRun(full, runLiteral(p, false), "full " + std::to_string(trial));
        expectSameRun(runCore(p, true), full, "sparse " + std::to_string(trial));
    }
}

// The interrupt stops the sweeps between nodes at any of its polls, the last
// included; polls that never say yes leave the plain run. A sparse W of 400
// nodes on 400 labels, so that a sweep polls several times.
TEST(IcmRefineTest, InterruptStopsBetweenNodesAtAnyPoll) {
    std::mt19937 gen(7);
    const int n = 400, k = 400, N = n * k, perColumn = 6;
    std::vector<int> labels(n);
    for (int i = 0; i < n; ++i) labels[i] = i;
    std::shuffle(labels.begin(), labels.end(), gen);
    Problem p;
    p.n = n;
    p.k = k;
    p.mask.assign(size_t(N), 1);
    p.X.assign(size_t(N), 0.0);
    for (int i = 0; i < n; ++i) p.X[i + size_t(labels[i]) * n] = 1.0;
    std::uniform_real_distribution<double> u(0, 1);
    p.unary.resize(N);
    for (double& v : p.unary) v = u(gen);
    // A symmetric W: each drawn entry stored with its mirror.
    std::vector<std::vector<std::pair<Index, double>>> columns(N);
    for (int c = 0; c < N; ++c)
        for (int e = 0; e < perColumn / 2; ++e) {
            const Index r = Index(gen() % N);
            const double v = u(gen);
            columns[c].push_back({r, v});
            if (r != c) columns[r].push_back({Index(c), v});
        }
    p.jc.assign(1, 0);
    for (auto& column : columns) {
        std::sort(column.begin(), column.end());
        for (size_t e = 0; e < column.size(); ++e) {
            if (e > 0 && column[e].first == column[e - 1].first) continue;
            p.ir.push_back(column[e].first);
            p.pr.push_back(column[e].second);
        }
        p.jc.push_back(Index(p.pr.size()));
    }
    Core plain(p, true);
    CountdownInterrupt never(0);
    ASSERT_EQ(plain.refine(1000, never.interrupt), RefineOutcome::converged);
    const Result reference = runCore(p, true);
    EXPECT_TRUE(sameBits(plain.x, reference.X));
    EXPECT_TRUE(sameBits(plain.score_history, reference.history));
    EXPECT_GT(never.calls, 2);
    for (const int yesAt : {1, never.calls / 2, never.calls}) {
        Core c(p, true);
        CountdownInterrupt stop(yesAt);
        EXPECT_EQ(c.refine(1000, stop.interrupt), RefineOutcome::interrupted) << "poll " << yesAt;
        EXPECT_EQ(stop.calls, yesAt);
    }
}

}  // namespace
