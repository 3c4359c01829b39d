#include "countdown_interrupt.h"
#include "hungarian.h"
#include "hungarian_literal.h"
#include "hungarian_unique.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// One way of the core on p: the module, the searches alone or the steps alone.
using Way = AssignmentStatus (*)(double*, double*, const double*, size_t, size_t, const Interrupt&);

Solution solveBy(Way way, const Problem& p) {
    Solution s{std::vector<double>(p.rows, -1.0), -1.0};
    EXPECT_EQ(way(s.assignment.data(), &s.cost, p.c.data(), p.rows, p.cols, Interrupt::never()),
              AssignmentStatus::ok);
    return s;
}

Solution solveFast(const Problem& p) { return solveBy(static_cast<Way>(assignmentoptimal), p); }

Solution solveLiteral(const Problem& p) {
    Solution s{std::vector<double>(p.rows, -1.0), -1.0};
    EXPECT_TRUE(literal::assignmentoptimal(s.assignment.data(), &s.cost, p.c.data(), p.rows,
                                           p.cols));
    return s;
}

Solution solveSearch(const Problem& p) { return solveBy(hungarianSearch, p); }
Solution solveSteps(const Problem& p) { return solveBy(hungarianSteps, p); }

// The way the module takes.
AssignmentPath pathOf(const Problem& p) {
    std::vector<double> assignment(p.rows);
    double cost;
    AssignmentPath path = AssignmentPath::none;
    assignmentoptimal(assignment.data(), &cost, p.c.data(), p.rows, p.cols, &path);
    return path;
}

// The module, the searches without the shortcut and the steps alone each
// give the literal steps' assignment and cost.
void expectLiteral(const Problem& p, const std::string& what) {
    const Solution lit = solveLiteral(p);
    const Solution ways[] = {solveFast(p), solveSearch(p), solveSteps(p)};
    const char* names[] = {"module", "search", "steps"};
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(ways[w].assignment, lit.assignment) << names[w] << ", " << what;
        EXPECT_EQ(ways[w].cost, lit.cost) << names[w] << ", " << what;
    }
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
// searches (tie counts and lists, rescans, lanes, zero lists, the steps'
// waiting additions) is taken often. Every fourth has multiples of 0.1
// instead of integers: ties that the steps' rounding keeps or splits.
TEST(HungarianTest, ManySmallFewValueMatricesMatchTheLiteralSteps) {
    std::mt19937_64 gen(424242);
    for (int i = 0; i < 300000; ++i) {
        Problem p{1 + gen() % 7, 1 + gen() % 7, {}};
        if (gen() % 3 == 0) p.cols = p.rows;
        const unsigned values = 2 + gen() % 3, forbid = gen() % 4 == 0 ? 15 : 0;
        const double unit = i % 4 == 3 ? 0.1 : 1.0;
        p.c.resize(p.rows * p.cols);
        for (double& v : p.c) v = gen() % 100 < forbid ? kInf : double(gen() % values) * unit;
        const Solution fast = solveFast(p), search = solveSearch(p), steps = solveSteps(p),
                       lit = solveLiteral(p);
        ASSERT_EQ(search.assignment, lit.assignment) << describe(p);
        ASSERT_EQ(search.cost, lit.cost) << describe(p);
        ASSERT_EQ(steps.assignment, lit.assignment) << describe(p);
        ASSERT_EQ(steps.cost, lit.cost) << describe(p);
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
        ASSERT_EQ(realFast.assignment, realLit.assignment) << rows << "x" << cols << " kind " << i % 3;
        ASSERT_EQ(realFast.cost, realLit.cost);
    }
}

// a(i) + b(j), with a and b on a grid of 2^-24 so that the sums are exact,
// plus 0 to noise units in the last place: every assignment costs nearly the
// same, and the rounding of the steps' own subtractions decides which optimum
// they reach.
Problem nearTieProblem(std::mt19937_64& gen, size_t rows, size_t cols, unsigned noise) {
    std::vector<double> a(rows), b(cols);
    for (double& x : a) x = std::ldexp(double(gen() >> 40), -24);
    for (double& x : b) x = std::ldexp(double(gen() >> 40), -24);
    Problem p{rows, cols, std::vector<double>(rows * cols)};
    for (size_t c = 0; c < cols; ++c)
        for (size_t r = 0; r < rows; ++r) {
            double x = a[r] + b[c];
            std::uint64_t bits;
            std::memcpy(&bits, &x, sizeof x);
            bits += gen() % (noise + 1);
            std::memcpy(&x, &bits, sizeof x);
            p.at(r, c) = x;
        }
    return p;
}

TEST(HungarianTest, NearTiesGiveTheAssignmentOfTheLiteralSteps) {
    // Both assignments cost 2.3172012586146606 as printed; the offset search
    // alone reached [2; 1; 3].
    const char* hex[] = {"3fe0186f18000006", "3fca44a0c4000013", "3ff0f0aa14000001",
                         "3ff2f139c8000002", "3fec5b2ca9000003", "3ffbd5ac50000003",
                         "3fd7d404e0000010", "3fb315dc48000034", "3fedb2e780000003",
                         "3ff42fbf48000002", "3feed837a9000002", "3ffd1431d0000002"};
    Problem p{3, 4, std::vector<double>(12)};
    for (size_t i = 0; i < 12; ++i) {
        const std::uint64_t bits = std::stoull(hex[i], nullptr, 16);
        std::memcpy(&p.c[i], &bits, sizeof bits);
    }
    EXPECT_EQ(solveLiteral(p).assignment, (std::vector<double>{1, 2, 3}));
    expectLiteral(p, "the 3 x 4 near tie");

    // Seeded sweep: shapes wide, tall and square, small (where the certified
    // search runs) and large enough for the shortcut to be tried, noise of 1
    // to 64 units.
    std::mt19937_64 gen(2727);
    const unsigned noises[] = {1, 2, 4, 8, 16, 32, 64};
    for (int i = 0; i < 3000; ++i) {
        const bool large = i % 100 == 0;
        size_t rows = 1 + gen() % (large ? 60 : 12), cols = 1 + gen() % (large ? 60 : 12);
        if (i % 3 == 0) cols = rows;
        const Problem q = nearTieProblem(gen, rows, cols, noises[i % 7]);
        expectLiteral(q, describe(q));
        if (HasFailure()) return;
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

// The shortcut alone: its assignment when it finds the optimum unique, else
// an empty vector.
std::vector<double> solveUnique(const Problem& p) {
    std::vector<double> assignment(p.rows, 0.0);
    const UniqueOutcome outcome = uniqueOptimum(assignment.data(), p.c.data(), p.rows, p.cols);
    EXPECT_TRUE(outcome == UniqueOutcome::found || outcome == UniqueOutcome::undecided ||
                outcome == UniqueOutcome::unsolved);
    return outcome == UniqueOutcome::found ? assignment : std::vector<double>();
}

// Real costs of several kinds, and integer ones: uniform; uniform far from 0
// (values much larger than their differences); multiples of 0.1 (ties and
// near ties); integers up to 10^6 (exact, rarely tied); 1 plus a few ulps (gaps
// of one ulp); (x_i - y_j)^2 and x_i * y_j (structured); uniform scaled out of
// the range the shortcut takes (2^-600, 2^600).
Problem randomShortcutProblem(std::mt19937_64& gen, size_t rows, size_t cols, int kind) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Problem p{rows, cols, std::vector<double>(rows * cols)};
    std::vector<double> x(rows), y(cols);
    for (double& v : x) v = u(gen);
    for (double& v : y) v = u(gen);
    for (size_t c = 0; c < cols; ++c)
        for (size_t r = 0; r < rows; ++r) {
            double& v = p.at(r, c);
            switch (kind) {
                case 0: v = u(gen); break;
                case 1: v = 1e6 + u(gen); break;
                case 2: v = double(gen() % 6) * 0.1; break;
                case 3: v = double(gen() % 1000001); break;
                case 4: v = 1.0 + double(gen() % 4) * DBL_EPSILON; break;
                case 5: v = (x[r] - y[c]) * (x[r] - y[c]); break;
                case 6: v = x[r] * y[c]; break;
                default: v = std::ldexp(u(gen), gen() % 2 ? -600 : 600); break;
            }
        }
    return p;
}

constexpr int kShortcutKinds = 8;

// The shortcut's answer, when it gives one, is the literal steps', bit for
// bit, and so are those of the module and of the searches. Real costs must
// take the shortcut most of the time, tied ones fall back.
TEST(HungarianTest, ShortcutGivesTheAssignmentOfTheLiteralSteps) {
    std::mt19937_64 gen(1515);
    std::vector<int> found(kShortcutKinds, 0), tried(kShortcutKinds, 0);
    for (int i = 0; i < 24000; ++i) {
        const int kind = i % kShortcutKinds;
        const size_t limit = i % 40 == 0 ? 120 : 30;
        const size_t rows = 1 + gen() % limit, cols = gen() % 3 == 0 ? rows : 1 + gen() % limit;
        const Problem p = randomShortcutProblem(gen, rows, cols, kind);
        const Solution lit = solveLiteral(p), search = solveSearch(p), module = solveFast(p);
        ASSERT_EQ(module.assignment, lit.assignment) << "kind " << kind << "\n" << describe(p);
        ASSERT_EQ(module.cost, lit.cost);
        ASSERT_EQ(search.assignment, lit.assignment) << "kind " << kind << "\n" << describe(p);
        const std::vector<double> unique = solveUnique(p);
        ++tried[kind];
        if (unique.empty()) continue;
        ++found[kind];
        ASSERT_EQ(unique, lit.assignment) << "kind " << kind << "\n" << describe(p);
    }
    for (const int kind : {0, 1, 3, 5, 6}) EXPECT_GT(found[kind], tried[kind] * 9 / 10) << kind;
    for (const int kind : {2, 4}) EXPECT_LT(found[kind], tried[kind] / 2) << kind;
    EXPECT_EQ(found[7], 0);
}

// Which way the module goes on uniform real costs: the shortcut for wide and
// tall costs and large square ones, the certified search for small square
// ones, the steps for costs with forbidden pairs, none for empty costs or a
// bad entry.
TEST(HungarianTest, ModuleTakesTheShortcutWhereItPays) {
    std::mt19937_64 gen(31);
    struct Case {
        size_t rows, cols;
        double forbidden;  // one entry set to this, when not 0
        AssignmentPath path;
    };
    const Case cases[] = {
        {100, 100, 0, AssignmentPath::certifiedSearch}, {300, 300, 0, AssignmentPath::uniqueOptimum},
        {100, 200, 0, AssignmentPath::uniqueOptimum},   {200, 100, 0, AssignmentPath::uniqueOptimum},
        {100, 200, kInf, AssignmentPath::steps},        {100, 200, -1, AssignmentPath::none},
        {0, 5, 0, AssignmentPath::none},
    };
    for (const Case& k : cases) {
        Problem p = randomRealProblem(gen, k.rows, k.cols, 0);
        if (k.forbidden != 0) p.c[p.c.size() / 2] = k.forbidden;
        std::vector<double> assignment(k.rows);
        double cost;
        AssignmentPath path = AssignmentPath::search;
        assignmentoptimal(assignment.data(), &cost, p.c.data(), k.rows, k.cols, &path);
        EXPECT_EQ(path, k.path) << k.rows << "x" << k.cols << " " << k.forbidden;
    }
}

// The interrupt stops every way at any of its polls, the last one included,
// and says so; polls that never say yes change nothing.
TEST(HungarianTest, InterruptStopsEitherPathAtAnyPoll) {
    std::mt19937_64 gen(47);
    struct Case {
        const char* name;
        Problem p;
        AssignmentPath path;
    };
    Problem ties{200, 200, std::vector<double>(200 * 200)};
    for (double& v : ties.c) v = double(gen() % 20);
    const Case cases[] = {
        {"search", ties, AssignmentPath::search},
        {"shortcut", randomRealProblem(gen, 300, 300, 0), AssignmentPath::uniqueOptimum},
        {"certified search", randomRealProblem(gen, 100, 100, 0), AssignmentPath::certifiedSearch},
        {"steps after the certified search", nearTieProblem(gen, 60, 60, 8), AssignmentPath::steps},
        {"steps after the shortcut", nearTieProblem(gen, 60, 150, 8), AssignmentPath::steps}};
    for (const Case& k : cases) {
        const Solution plain = solveFast(k.p);
        CountdownInterrupt never(0);
        Solution s{std::vector<double>(k.p.rows), 0};
        AssignmentPath path;
        EXPECT_EQ(assignmentoptimal(s.assignment.data(), &s.cost, k.p.c.data(), k.p.rows, k.p.cols,
                                    &path, never.interrupt),
                  AssignmentStatus::ok);
        EXPECT_EQ(path, k.path) << k.name;
        EXPECT_EQ(s.assignment, plain.assignment) << k.name;
        EXPECT_GT(never.calls, 2) << k.name;
        for (const int yesAt : {1, 2, never.calls / 2, never.calls}) {
            CountdownInterrupt stop(yesAt);
            EXPECT_EQ(assignmentoptimal(s.assignment.data(), &s.cost, k.p.c.data(), k.p.rows,
                                        k.p.cols, stop.interrupt),
                      AssignmentStatus::interrupted)
                << k.name << " at poll " << yesAt;
            EXPECT_EQ(stop.calls, yesAt) << k.name;
        }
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

void PrintTo(const Shortcut& k, std::ostream* out) { *out << k.name; }

class HungarianShortcutTest : public ::testing::TestWithParam<Shortcut> {};

TEST_P(HungarianShortcutTest, GivesTheAssignmentOfTheLiteralSteps) {
    const Shortcut& k = GetParam();
    Problem p{k.rows, k.cols, std::vector<double>(k.rows * k.cols)};
    for (size_t r = 0; r < k.rows; ++r)
        for (size_t c = 0; c < k.cols; ++c) p.at(r, c) = k.byRows[r * k.cols + c];
    const Solution lit = solveLiteral(p);
    ASSERT_EQ(lit.assignment, k.assignment) << "the fixture no longer states the literal steps";
    EXPECT_EQ(solveSearch(p).assignment, k.assignment) << describe(p);
    EXPECT_EQ(solveSteps(p).assignment, k.assignment) << describe(p);
    EXPECT_EQ(solveFast(p).assignment, k.assignment) << describe(p);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, HungarianShortcutTest, ::testing::ValuesIn(kShortcuts),
                         [](const ::testing::TestParamInfo<Shortcut>& info) {
                             return std::string(info.param.name);
                         });

// Portable uniform doubles in [0, 1) (splitmix64): fixture costs that are the
// same on every platform.
struct SplitMix {
    std::uint64_t state;
    double next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return double((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
};

// Costs by recipe: crowded b_j + 2^-e u (every source wants the same targets),
// additive a_i + b_j + 2^-e u (every complete assignment nearly ties), or
// uniform with one entry of 10^12 (margins that scale with the largest cost).
enum class Recipe { crowded, additive, oneHuge };

Problem cook(Recipe recipe, size_t rows, size_t cols, int e, std::uint64_t seed) {
    SplitMix gen{seed};
    std::vector<double> a(rows), b(cols);
    for (double& x : a) x = gen.next();
    for (double& x : b) x = gen.next();
    Problem p{rows, cols, std::vector<double>(rows * cols)};
    for (size_t c = 0; c < cols; ++c)
        for (size_t r = 0; r < rows; ++r) {
            const double u = gen.next();
            p.at(r, c) = recipe == Recipe::crowded    ? b[c] + std::ldexp(u, -e)
                         : recipe == Recipe::additive ? a[r] + b[c] + std::ldexp(u, -e)
                                                      : u;
        }
    if (recipe == Recipe::oneHuge) p.c[size_t(gen.next() * double(rows * cols))] = 1e12;
    return p;
}

Problem byRows(size_t rows, size_t cols, const std::vector<double>& values) {
    Problem p{rows, cols, std::vector<double>(rows * cols)};
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) p.at(r, c) = values[r * cols + c];
    return p;
}

// Rows 0..7 of one column cost 1..8 and the rest 9, but for one entry.
Problem columnWith(size_t rows, size_t at, double value) {
    Problem p{rows, 1, std::vector<double>(rows, 9.0)};
    for (size_t r = 0; r < 8 && r < rows; ++r) p.c[r] = double(r + 1);
    p.c[at] = value;
    return p;
}

// Rows of uniform costs under a first row whose costs rise by 2^-48 a
// column: too close for its cheapest entries to bound the rest.
Problem risingFirstRow(size_t rows, size_t cols) {
    Problem p = cook(Recipe::additive, rows, cols, 0, 5);
    for (size_t c = 0; c < cols; ++c) p.at(0, c) = 0.5 + std::ldexp(double(c), -48);
    return p;
}

// risingFirstRow with a first row of 0.5, then 0.5 + 2^-39 (near, but
// beyond the margin), and 0.5 + 2^-52 in the last column, the one near
// alternative; the first and last columns too dear for the other rows.
Problem nearTieInTheLastColumn(size_t rows, size_t cols) {
    Problem p = risingFirstRow(rows, cols);
    for (size_t c = 1; c < cols; ++c) p.at(0, c) = 0.5 + std::ldexp(1.0, c + 1 == cols ? -52 : -39);
    p.at(0, 0) = 0.5;
    for (size_t r = 1; r < rows; ++r) p.at(r, 0) = p.at(r, cols - 1) = 2.9;
    return p;
}

// The same near alternatives in rows 1 and 2 (columns 0 and 39, 1 and 38)
// of uniform costs: open rows enough for the whole of C to be read again,
// their limits in the lanes differing from row 0's.
Problem nearTiesInOpenRowsOfALane(size_t rows, size_t cols) {
    Problem p = cook(Recipe::additive, rows, cols, 0, 5);
    for (size_t r = 0; r < rows; ++r)
        for (const size_t c : {size_t(0), size_t(1), cols - 2, cols - 1}) p.at(r, c) = 2.9;
    for (size_t r = 1; r <= 2; ++r) {
        for (size_t c = 0; c < cols; ++c) p.at(r, c) = 0.5 + std::ldexp(1.0, -39);
        p.at(r, r - 1) = 0.5;
        p.at(r, cols - r) = 0.5 + std::ldexp(1.0, -52);
    }
    return p;
}

struct UniqueCase {
    const char* name;
    Problem problem;
    UniqueOutcome outcome;
};

// One case per path of the shortcut, each failing when its path is broken,
// and the cases at the edge of the uniqueness test.
std::vector<UniqueCase> uniqueCases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const UniqueOutcome found = UniqueOutcome::found, undecided = UniqueOutcome::undecided,
                        unsolved = UniqueOutcome::unsolved;
    Problem rowsWithANaN{8, 17, std::vector<double>(8 * 17, 9.0)};
    for (size_t c = 0; c < 8; ++c)
        for (size_t r = 0; r < 8; ++r) rowsWithANaN.at(r, c) = double(c + 1);
    rowsWithANaN.at(3, 10) = nan;
    Problem hugeInALane{24, 1, std::vector<double>(24, 2.0)};
    const double cheapest[] = {0.5, 0.505, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99};
    std::copy(cheapest, cheapest + 8, hugeInALane.c.begin());
    hugeInALane.c[13] = 1e12;
    Problem tiny = byRows(2, 3, {0.5, 0.25, 0.75, 0.125, 0.625, 0.375});
    Problem huge = tiny;
    for (double& x : tiny.c) x = std::ldexp(x, -600);
    for (double& x : huge.c) x = std::ldexp(x, 600);
    return {
        // Many tied minima among the first sources: straight to the search,
        // though these optima are unique (rows are read two at a time, then
        // one by one).
        {"TiedMinimaOfRows", byRows(2, 4, {0, 0, 5, 5, 0, 9, 9, 9}), unsolved},
        {"TiedMinimaOfARowAfterThePairs",
         byRows(3, 6, {0, 9, 9, 9, 9, 9, 9, 9, 0, 9, 9, 9, 5, 5, 0, 0, 9, 9}), unsolved},
        {"TiedMinimaOfColumns", byRows(4, 2, {0, 0, 0, 9, 5, 9, 5, 9}), unsolved},
        // The checking pass: bad entries in a block of eight with no
        // candidate in it, and after the last block; a candidate there too.
        {"NaNInALaneBlockOfRows", rowsWithANaN, UniqueOutcome::nanEntry},
        {"NaNInALaneBlockOfAColumn", columnWith(24, 11, nan), UniqueOutcome::nanEntry},
        {"InfInALaneBlock", columnWith(24, 11, kInf), unsolved},
        {"NaNAfterTheLanes", columnWith(10, 9, nan), UniqueOutcome::nanEntry},
        {"CheapestEntryAfterTheLanes", columnWith(10, 9, 0.5), found},
        {"CandidatesInTheSecondHalfOfALaneBlock", cook(Recipe::crowded, 18, 6, 10, 11), found},
        // The largest cost, found in a block without candidates, sets the
        // margin: 0.5 and 0.505 are too close for costs up to 10^12.
        {"LargestCostInALaneBlock", hugeInALane, undecided},
        {"CostsBelowTheRange", tiny, unsolved},
        {"CostsAboveTheRange", huge, unsolved},
        // At the edge of uniqueness: a free column a hair dearer, two
        // assignments one ulp apart, and the same beyond the margin.
        {"NearExitOfAWeakTarget", byRows(1, 2, {1, 1 + std::ldexp(1.0, -49)}), undecided},
        {"ExitBeyondTheMargin", byRows(1, 2, {1, 1.001}), found},
        {"TwoOptimaOneUlpApart", byRows(2, 2, {0.25, 0.5, 0.5, std::nextafter(0.75, 1.0)}), undecided},
        {"SwapBeyondTheMargin", byRows(2, 2, {0.25, 0.5, 0.5, 0.75 + std::ldexp(1.0, -30)}), found},
        {"DuplicateRows", byRows(2, 4, {0.1, 0.2, 0.3, 0.4, 0.1, 0.2, 0.3, 0.4}), undecided},
        {"ColumnOfZeros", byRows(3, 4, {0.5, 0, 0.3, 0.9, 0.2, 0, 0.7, 0.4, 0.6, 0, 0.1, 0.8}), found},
        // Near alternatives through the candidates (an exit, a cycle), the
        // margin growing with the number of sources, and sources whose
        // bound does not clear the threshold, read again (in lanes and after).
        {"NearPathThroughTheCandidates", cook(Recipe::crowded, 2, 1, 40, 1), undecided},
        {"NearCycleOutsideTheTrees", cook(Recipe::crowded, 2, 2, 44, 2), undecided},
        {"MarginGrowsWithTheSources", cook(Recipe::additive, 2, 3, 44, 4), undecided},
        {"OpenSourcesReadAgain", cook(Recipe::crowded, 9, 4, 40, 12), undecided},
        {"OpenSourceInTheLanes", cook(Recipe::oneHuge, 4, 12, 10, 10), undecided},
        {"OpenSourceAfterTheLanes", cook(Recipe::crowded, 10, 5, 40, 12), undecided},
        {"FewOpenRowsReadOnTheirOwn", risingFirstRow(9, 40), undecided},
        {"FewOpenRowsReadToTheLastColumn", nearTieInTheLastColumn(9, 40), undecided},
        {"OpenRowsWithTheirOwnLimitsInTheLanes", nearTiesInOpenRowsOfALane(9, 40), undecided},
        // The bound stands for the targets beyond the candidates; and a
        // solve short of candidates tries again with more.
        {"NonCandidatesBoundEachSource", cook(Recipe::additive, 19, 17, 10, 12), found},
        {"MoreCandidatesOnTheSecondTry", cook(Recipe::crowded, 9, 18, 10, 1), found},
        {"TooFewCandidatesOnTheSecondTry", cook(Recipe::crowded, 100, 100, 10, 1), unsolved},
        // ... and when the candidates' swaps are tied to their last bits, no
        // search can be certified either.
        {"TiedCandidatesOnTheSecondTry", cook(Recipe::additive, 48, 96, 44, 1), undecided},
    };
}

// Cases print by name (their padding bytes are not values).
void PrintTo(const UniqueCase& k, std::ostream* out) { *out << k.name; }

class HungarianUniqueTest : public ::testing::TestWithParam<UniqueCase> {};

TEST_P(HungarianUniqueTest, DecidesAsStatedAndAgreesWithTheSearch) {
    const UniqueCase& k = GetParam();
    const Problem& p = k.problem;
    std::vector<double> assignment(p.rows, 0.0);
    EXPECT_EQ(uniqueOptimum(assignment.data(), p.c.data(), p.rows, p.cols), k.outcome) << describe(p);
    std::vector<double> module(p.rows), search(p.rows);
    double moduleCost = -1, searchCost = -1;
    const AssignmentStatus status = assignmentoptimal(module.data(), &moduleCost, p.c.data(), p.rows, p.cols);
    EXPECT_EQ(hungarianSearch(search.data(), &searchCost, p.c.data(), p.rows, p.cols), status);
    EXPECT_EQ(module, search);
    EXPECT_EQ(moduleCost, searchCost);
    if (k.outcome == UniqueOutcome::found) {
        EXPECT_EQ(assignment, search);
    }
}

INSTANTIATE_TEST_SUITE_P(Shortcut, HungarianUniqueTest, ::testing::ValuesIn(uniqueCases()),
                         [](const ::testing::TestParamInfo<UniqueCase>& info) {
                             return std::string(info.param.name);
                         });

struct WayCase {
    const char* name;
    Problem problem;
    AssignmentPath path;
};

// The offset search runs where it computes every value exactly: entries (the
// stand-in of forbidden pairs included, after the scaling of huge costs)
// whole multiples of 2^(e - 50), 2^e the largest entry's leading digit, each
// tested in the lanes or after them as the minima are found. Small costs
// off that grid take the certified search or the steps. Each case fails
// when its branch of the test is broken.
std::vector<WayCase> wayCases() {
    const double two46 = std::ldexp(1.0, 46), two50 = std::ldexp(1.0, 50),
                 two51 = std::ldexp(1.0, 51), huge = std::ldexp(1.0, 1018);
    const std::vector<double> integers3x3 = {4, 1, 3, 2, 0, 5, 3, 2, 2}, integers3x2 = {4, 1, 2, 0, 5, 3};
    auto withTenth = [](std::vector<double> values, size_t at) {
        values[at] += 0.1;
        return values;
    };
    const AssignmentPath search = AssignmentPath::search, certified = AssignmentPath::certifiedSearch,
                         steps = AssignmentPath::steps;
    return {
        {"IntegerCosts", byRows(3, 3, integers3x3), search},
        {"AllZeroCosts", byRows(2, 3, {0, 0, 0, 0, 0, 0}), search},
        {"DyadicFractions", byRows(2, 3, {0.5, 0.25, 0.75, 0.125, 0.625, 0.375}), search},
        {"SpanOfFiftyDigits", byRows(2, 3, {1, two50, two50, two50, 1, two50}), search},
        {"SpanOfFiftyOneDigits", byRows(2, 3, {1, two51, two51, two51, 1, two51}), certified},
        // The largest entry in the second lane alone sets the grid.
        {"SpanOfFiftyOneDigitsInTheSecondLane", byRows(2, 3, {1, two46 + 1, two46 + 1, two51, 1, two51}),
         certified},
        {"StandInOfForbiddenPairsWithinTheSpan", byRows(2, 2, {1, std::ldexp(1.0, 40), kInf, 3}), search},
        {"StandInOfForbiddenPairsBeyondTheSpan", byRows(2, 2, {1, two46, kInf, 3}), steps},
        {"ScaledHugeCosts", byRows(2, 2, {huge, 2 * huge, kInf, 3 * huge}), search},
        {"OffTheGridInTheLanes", byRows(3, 3, withTenth(integers3x3, 0)), certified},
        {"OffTheGridInTheSecondLane", byRows(3, 3, withTenth(integers3x3, 3)), certified},
        {"OffTheGridAfterTheLanes", byRows(3, 3, withTenth(integers3x3, 6)), certified},
        {"TallOffTheGridInTheLanes", byRows(3, 2, withTenth(integers3x2, 0)), certified},
        {"TallOffTheGridInTheSecondLane", byRows(3, 2, withTenth(integers3x2, 2)), certified},
        {"TallOffTheGridAfterTheLanes", byRows(3, 2, withTenth(integers3x2, 4)), certified},
        // Off the grid, a near tie the certificate cannot settle.
        {"NearTieOffTheGrid", cook(Recipe::additive, 4, 4, 44, 3), steps},
        // Crowded costs, large enough for the shortcut, which finds too few
        // candidates: the certified search settles them.
        {"CrowdedCostsLeftByTheShortcut", cook(Recipe::crowded, 48, 96, 10, 1), certified},
    };
}

void PrintTo(const WayCase& k, std::ostream* out) { *out << k.name; }

class HungarianWayTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(HungarianWayTest, TakesItsWayAndGivesTheLiteralSteps) {
    const WayCase& k = GetParam();
    EXPECT_EQ(pathOf(k.problem), k.path) << describe(k.problem);
    expectLiteral(k.problem, describe(k.problem));
}

INSTANTIATE_TEST_SUITE_P(Exactness, HungarianWayTest, ::testing::ValuesIn(wayCases()),
                         [](const ::testing::TestParamInfo<WayCase>& info) {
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
        // Past a forbidden pair, where the shortcut gives up: the search's own
        // check, in either lane of a pair.
        {{kInf, kInf, 1, nan}, AssignmentStatus::nanEntry},
        {{kInf, kInf, -1, nan}, AssignmentStatus::negativeEntry},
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
