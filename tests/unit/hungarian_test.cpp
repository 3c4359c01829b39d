#include "hungarian.h"
#include "hungarian_literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using std::size_t;
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Problem {
    size_t rows, cols;
    std::vector<double> c;  // column-major
    double& at(size_t r, size_t col) { return c[r + rows * col]; }
};

struct Solution {
    std::vector<double> assignment;
    double cost;
};

Solution solveFast(const Problem& p) {
    Solution s{std::vector<double>(p.rows, -1.0), -1.0};
    EXPECT_EQ(assignmentoptimal(s.assignment.data(), &s.cost, p.c.data(), p.rows, p.cols),
              AssignmentStatus::ok);
    return s;
}

Solution solveLiteral(const Problem& p) {
    Solution s{std::vector<double>(p.rows, -1.0), -1.0};
    EXPECT_TRUE(literal::assignmentoptimal(s.assignment.data(), &s.cost, p.c.data(), p.rows,
                                           p.cols));
    return s;
}

std::string describe(const Problem& p) {
    std::ostringstream out;
    out << p.rows << "x" << p.cols << " matrix (rows):\n";
    for (size_t r = 0; r < p.rows; ++r) {
        for (size_t c = 0; c < p.cols; ++c) out << " " << p.c[r + p.rows * c];
        out << "\n";
    }
    return out.str();
}

// Integer costs from a tiny range so that ties abound, with forbidden pairs
// (+Inf and -Inf) and now and then a fully forbidden row or column.
Problem randomIntegerProblem(std::mt19937_64& gen, size_t minSize, size_t maxSize) {
    std::uniform_int_distribution<size_t> size(minSize, maxSize);
    Problem p{size(gen), size(gen), {}};
    if (gen() % 3 == 0) p.cols = p.rows;
    const unsigned ranges[] = {1, 2, 3, 5, 10, 1000};
    const unsigned range = ranges[gen() % 6];
    const unsigned forbidPercent[] = {0, 0, 5, 20, 60};
    const unsigned forbid = forbidPercent[gen() % 5];
    p.c.resize(p.rows * p.cols);
    for (double& v : p.c) {
        v = double(gen() % range);
        if (gen() % 100 < forbid) v = gen() % 4 == 0 ? -kInf : kInf;
    }
    if (gen() % 8 == 0)
        for (size_t c = 0; c < p.cols; ++c) p.at(gen() % p.rows, c) = kInf;
    if (gen() % 8 == 0) {
        const size_t r = gen() % p.rows;
        for (size_t c = 0; c < p.cols; ++c) p.at(r, c) = kInf;
    }
    if (gen() % 8 == 0) {
        const size_t c = gen() % p.cols;
        for (size_t r = 0; r < p.rows; ++r) p.at(r, c) = kInf;
    }
    return p;
}

// Real-valued costs: uniform, uniform on a large offset (values far from
// their differences), and multiples of 0.1 (ties that rounding may split).
Problem randomRealProblem(std::mt19937_64& gen, size_t rows, size_t cols, int kind) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Problem p{rows, cols, std::vector<double>(rows * cols)};
    for (double& v : p.c) {
        switch (kind) {
            case 0: v = u(gen); break;
            case 1: v = 1e6 + u(gen); break;
            default: v = double(gen() % 6) * 0.1; break;
        }
    }
    return p;
}

// Checks that the assignment is one-to-one over finite pairs and totals to cost.
void expectConsistent(const Problem& p, const Solution& s) {
    std::vector<bool> used(p.cols, false);
    double total = 0;
    for (size_t r = 0; r < p.rows; ++r) {
        const double a = s.assignment[r];
        if (a == 0) continue;
        ASSERT_TRUE(a >= 1 && a <= double(p.cols) && a == std::floor(a)) << a;
        const size_t c = size_t(a) - 1;
        ASSERT_FALSE(used[c]) << "column " << c << " assigned twice";
        used[c] = true;
        ASSERT_TRUE(std::isfinite(p.c[r + p.rows * c]));
        total += p.c[r + p.rows * c];
    }
    EXPECT_EQ(total, s.cost);
}

// Optimum by enumeration over the smaller dimension: fewest forbidden pairs
// first, then least total of the finite ones (what the stand-in value for
// forbidden pairs achieves).
struct Optimum {
    size_t forbidden = std::numeric_limits<size_t>::max();
    double cost = kInf;
};

void enumerate(const Problem& p, bool byRows, size_t line, std::vector<bool>& taken,
               size_t forbidden, double cost, Optimum& best) {
    const size_t lines = byRows ? p.rows : p.cols, others = byRows ? p.cols : p.rows;
    if (line == lines) {
        if (forbidden < best.forbidden || (forbidden == best.forbidden && cost < best.cost))
            best = {forbidden, cost};
        return;
    }
    for (size_t o = 0; o < others; ++o) {
        if (taken[o]) continue;
        const double v = byRows ? p.c[line + p.rows * o] : p.c[o + p.rows * line];
        taken[o] = true;
        if (std::isfinite(v))
            enumerate(p, byRows, line + 1, taken, forbidden, cost + v, best);
        else
            enumerate(p, byRows, line + 1, taken, forbidden + 1, cost, best);
        taken[o] = false;
    }
}

Optimum bruteForce(const Problem& p) {
    const bool byRows = p.rows <= p.cols;
    std::vector<bool> taken(byRows ? p.cols : p.rows, false);
    Optimum best;
    enumerate(p, byRows, 0, taken, 0, 0.0, best);
    return best;
}

TEST(HungarianTest, IntegerCostsGiveTheAssignmentsOfTheLiteralSteps) {
    std::mt19937_64 gen(20240601);
    for (int i = 0; i < 4000; ++i) {
        const Problem p = randomIntegerProblem(gen, 1, 40);
        const Solution fast = solveFast(p), lit = solveLiteral(p);
        ASSERT_EQ(fast.assignment, lit.assignment) << describe(p);
        ASSERT_EQ(fast.cost, lit.cost) << describe(p);
    }
}

// Many small matrices with two to four distinct values (and forbidden pairs in
// a quarter of them): ties everywhere, so that every cached path of the
// search (tie counts and lists, rescans, lanes, zero lists) is taken often.
TEST(HungarianTest, ManySmallFewValueMatricesMatchTheLiteralSteps) {
    std::mt19937_64 gen(424242);
    for (int i = 0; i < 300000; ++i) {
        Problem p{1 + gen() % 7, 1 + gen() % 7, {}};
        if (gen() % 3 == 0) p.cols = p.rows;
        const unsigned values = 2 + gen() % 3, forbid = gen() % 4 == 0 ? 15 : 0;
        p.c.resize(p.rows * p.cols);
        for (double& v : p.c) v = gen() % 100 < forbid ? kInf : double(gen() % values);
        const Solution fast = solveFast(p), lit = solveLiteral(p);
        ASSERT_EQ(fast.assignment, lit.assignment) << describe(p);
        ASSERT_EQ(fast.cost, lit.cost) << describe(p);
    }
}

TEST(HungarianTest, LargerRandomMatricesMatchTheLiteralSteps) {
    std::mt19937_64 gen(77);
    std::uniform_int_distribution<size_t> size(41, 160);
    for (int i = 0; i < 60; ++i) {
        const Problem p = randomIntegerProblem(gen, 41, 160);
        const Solution fast = solveFast(p), lit = solveLiteral(p);
        ASSERT_EQ(fast.assignment, lit.assignment) << p.rows << "x" << p.cols;
        ASSERT_EQ(fast.cost, lit.cost);

        const size_t rows = size(gen), cols = i % 3 == 0 ? rows : size(gen);
        const Problem q = randomRealProblem(gen, rows, cols, i % 3);
        const Solution realFast = solveFast(q), realLit = solveLiteral(q);
        expectConsistent(q, realFast);
        EXPECT_NEAR(realFast.cost, realLit.cost, 1e-9 * std::max(1.0, realLit.cost))
            << rows << "x" << cols << " kind " << i % 3;
    }
}

TEST(HungarianTest, SmallMatricesReachTheBruteForceOptimum) {
    std::mt19937_64 gen(5);
    std::uniform_int_distribution<size_t> size(1, 6);
    for (int i = 0; i < 3000; ++i) {
        Problem p = i % 2 ? randomIntegerProblem(gen, 1, 6)
                          : randomRealProblem(gen, size(gen), size(gen), i % 3);
        const Solution s = solveFast(p);
        expectConsistent(p, s);
        const Optimum best = bruteForce(p);
        size_t assigned = 0;
        for (const double a : s.assignment) assigned += a > 0;
        ASSERT_EQ(assigned + best.forbidden, std::min(p.rows, p.cols)) << describe(p);
        ASSERT_NEAR(s.cost, best.cost, 1e-12 * std::max(1.0, best.cost)) << describe(p);
    }
}

// One small matrix per cached path of the search, each giving another
// assignment (or no end to the search) when its path is broken. Matrices by
// rows; the expected assignments are those of the literal steps.
struct Shortcut {
    const char* name;
    size_t rows, cols;
    std::vector<double> byRows;
    std::vector<double> assignment;
};

const Shortcut kShortcuts[] = {
    // The rescan of a row's free minimum counts the columns attaining it.
    {"FreeTieCountInTheRescan", 3, 4, {2, 0, 2, 1, 2, 0, 2, 1, 2, 0, 2, 2}, {4, 2, 1}},
    // A rescan drops the row's tie list looked up for the minimum before it.
    {"TieListDroppedByTheRescan", 5, 6, {0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1,
                                         0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1},
     {6, 5, 2, 4, 1}},
    // The initial free minimum counts its ties, and a row with tied free
    // columns lists them all, not only the first one cached.
    {"FreeTieCountAtTheStart", 2, 3, {2, 2, 0, 3, 3, 1}, {3, 2}},
    // A row whose free minimum is attained twice lists both columns.
    {"TiedFreeColumnsAllListed", 2, 3, {0, 0, 0, 0, 1, 1}, {2, 1}},
    // A starred column leaves the tie lists and the cached argmin.
    {"RetiredColumnLeavesTheTiePool", 3, 3, {1, 0, 1, 1, 0, 1, 1, 0, 1}, {3, 1, 2}},
    // When the last tied free column is starred, the row's minimum is looked up again.
    {"LastTiedColumnRetiredRescans", 3, 3, {0, 0, 1, 0, 1, 1, 0, 1, 1}, {2, 3, 1}},
    // Zero lists in the column scan: rows after the four-row lanes, rows in
    // ascending order within a lane, and both lane pairs tested.
    {"RowsAfterTheFourRowLanes", 5, 3, {0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1}, {2, 3, 0, 0, 1}},
    {"LaneZerosInRowOrder", 5, 4, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1},
     {3, 1, 4, 2, 0}},
    {"SecondLanePairTested", 5, 3, {1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 2, 0, 3}},
    // The lanes compute each key exactly as the scalar rows do (the same
    // operations in the same order); on these real costs another order of
    // the additions loses a zero, and the search never ends.
    {"LaneKeysRoundAsTheScalarKey", 5, 4, {0.2 + 0.7, 0.1 + 0.7, 0.1 + 0.7, 0.2,
                                           0, 0.2, 0.7, 0,
                                           0, 0.1, 0, 0,
                                           0.2, 0.2 + 0.7, 0.1 + 0.7, 0.1 + 0.7,
                                           0.2 + 0.7, 0.1 + 0.7, 0.2 + 0.7, 0.2 + 0.7},
     {4, 2, 3, 1, 0}},
    // A covered row drops out of the column scans, and rejoins them after the augmentation.
    {"CoveredRowsLeaveTheScans", 3, 2, {1, 1, 0, 0, 1, 1}, {1, 2, 0}},
    {"UncoveredRowsRejoinTheScans", 3, 3, {0, 0, 3, 1, 2, 3, 0, 1, 2}, {2, 1, 3}},
    // A zero list skips the rows covered since it was made.
    {"CoveredRowsSkippedInAZeroList", 2, 3, {2, 2, 0, 2, 2, 0}, {3, 2}},
    // Zero lists hold one epoch: a shift starts them afresh.
    {"ZeroListsOfOneEpoch", 3, 3, {1, 1, 1, 0, 1, 1, 0, 1, 2}, {3, 2, 1}},
    // A column stays active until its zeros are used up.
    {"ColumnActiveUntilItsZerosAreUsed", 3, 3, {0, 0, 1, 0, 0, 1, 0, 1, 1}, {1, 2, 3}},
    // A column uncovered ahead of the pass is visited in the same pass.
    {"ColumnUncoveredAheadVisitedInThePass", 2, 2, {1, 0, 2, 1}, {1, 2}},
    // The initial stars: a row whose first zero's column is taken stars a later zero.
    {"LaterZeroOfARowInTheInitialStars", 2, 2, {1, 1, 1, 1}, {1, 2}},
    // A row that reaches its free level and its slack in one shift lists both kinds of zero.
    {"FreeAndSlackZerosInOneShift", 3, 2, {0, 0, 1, 1, 1, 1}, {2, 1, 0}},
    // Each phase starts the slacks afresh.
    {"SlacksStartAfreshEachPhase", 3, 3, {0, 0, 0, 0, 1, 1, 0, 1, 1}, {2, 1, 3}},
};

class HungarianShortcutTest : public ::testing::TestWithParam<Shortcut> {};

TEST_P(HungarianShortcutTest, GivesTheAssignmentOfTheLiteralSteps) {
    const Shortcut& k = GetParam();
    Problem p{k.rows, k.cols, std::vector<double>(k.rows * k.cols)};
    for (size_t r = 0; r < k.rows; ++r)
        for (size_t c = 0; c < k.cols; ++c) p.at(r, c) = k.byRows[r * k.cols + c];
    const Solution lit = solveLiteral(p);
    ASSERT_EQ(lit.assignment, k.assignment) << "the fixture no longer states the literal steps";
    EXPECT_EQ(solveFast(p).assignment, k.assignment) << describe(p);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, HungarianShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const ::testing::TestParamInfo<Shortcut>& info) {
                             return std::string(info.param.name);
                         });

TEST(HungarianTest, FirstBadEntryInStorageOrderStopsBeforeTheSearch) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> c;
        AssignmentStatus status;
    };
    const Case cases[] = {
        {{1, -1}, AssignmentStatus::negativeEntry},
        {{-1e-300, 1}, AssignmentStatus::negativeEntry},
        {{nan, -1}, AssignmentStatus::nanEntry},
        {{-1, nan}, AssignmentStatus::negativeEntry},
        {{kInf, kInf, nan}, AssignmentStatus::nanEntry},
        {{-kInf, 1, -0.0}, AssignmentStatus::ok},
    };
    for (const Case& k : cases) {
        std::vector<double> assignment(1, -1.0);
        double cost = -1;
        EXPECT_EQ(assignmentoptimal(assignment.data(), &cost, k.c.data(), 1, k.c.size()), k.status);
        if (k.status != AssignmentStatus::ok) {
            EXPECT_EQ(assignment[0], 0.0);
            EXPECT_EQ(cost, 0.0);
        }
    }
}

// Entries near the largest double: the plain steps would overflow (the
// stand-in for forbidden pairs becomes +Inf and the shifts meet Inf - Inf).
// The search must decide as the plain steps do on the same costs scaled down
// by a power of two, and total the caller's values.
TEST(HungarianTest, CostsNearTheLargestDoubleKeepTheirAssignment) {
    std::mt19937_64 gen(9);
    for (int i = 0; i < 300; ++i) {
        Problem p = randomIntegerProblem(gen, 1, 12);
        // Up to 999 * 2^1013: beyond DBL_MAX/4, and the stand-in of forbidden
        // pairs overflows for either exponent.
        const int exponent = i % 2 ? 1000 : 1013;
        Problem scaled = p, huge = p;  // p * 2^-20 and p * 2^exponent
        for (size_t j = 0; j < p.c.size(); ++j) {
            if (std::isinf(p.c[j])) continue;
            huge.c[j] = std::ldexp(p.c[j], exponent);
            scaled.c[j] = std::ldexp(p.c[j], -20);
        }
        const Solution s = solveFast(huge), lit = solveLiteral(scaled);
        ASSERT_EQ(s.assignment, lit.assignment) << describe(p);
        double total = 0;
        for (size_t r = 0; r < p.rows; ++r)
            if (s.assignment[r] > 0) total += huge.c[r + p.rows * (size_t(s.assignment[r]) - 1)];
        EXPECT_EQ(s.cost, total);
    }
}

}  // namespace
