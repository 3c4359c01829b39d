// The loops of the four graph-matching solvers (spectral matching, the
// integer projected fixed point method, reweighted random walks, graduated
// assignment), host-free, each running a whole solve: the products with W,
// the normalizations and Sinkhorn steps, the line search, the discrete
// assignments (assignmentoptimal) and the stopping rules, in the order of
// operations of the Octave loops in reference/ (match_*_literal.m).
//
// Where those loops call a module or an element-wise Octave operation the
// results are the same bit for bit: the products (SymmetricProduct, the
// chains of mex_symmetric_lower_product), Sinkhorn (normalizeBistochastic,
// as mex_bistochastic), exp, sum, max and the assignments. Octave's dot
// products (x'*y, norms) are BLAS sums of an order of their own; here they
// are the fixed-order sums of `dot`, so objectives and stopping tests agree
// with the Octave loops up to their rounding.
#ifndef SOLVER_LOOPS_H
#define SOLVER_LOOPS_H

#include "interrupt.h"

#include <cstddef>
#include <vector>

namespace solver_cores {

// The affinity W of the n12 candidates, as the loops read it.
class Affinity {
public:
    virtual ~Affinity() = default;
    // y = W*x (x and y of n12 values, not overlapping).
    virtual void multiply(const double* x, double* y) const = 0;
    // s = the row sums of W (mex_symmetric_row_sums), n12 values.
    virtual void rowSums(double* s) const = 0;
    // max ([full(max (max (W))), 0]): the largest entry, or 0.
    virtual double largestEntry() const = 0;
};

// The candidates: candidate k matches node node1[k] of graph 1 with node
// node2[k] of graph 2 (0-based, node1 < n1, node2 < n2, no pair twice).
struct Problem {
    int n1 = 0, n2 = 0;
    std::vector<int> node1, node2;
    std::size_t n12() const { return node1.size(); }
};

enum class Method { spectral, ipfp, rrwm, graduatedAssignment };

// The kernels of the loops, reported to a probe as each one starts and ends
// (the benchmark times them; the module passes none).
enum class Step { product, softassign, assignment };
class StepProbe {
public:
    virtual ~StepProbe() = default;
    virtual void begin(Step) const = 0;
    virtual void end(Step) const = 0;
};

// The options of every method (each reads its own). Counts are positive
// integers, held as the doubles given.
struct Options {
    double maxIter = 1, tol = 0;                   // spectral, ipfp, rrwm
    const double* x0 = nullptr;                    // ipfp: n12 values, or null for uniform
    double restart = 0, inflation = 0;             // rrwm
    double sinkhornTol = 0, sinkhornIter = 1;      // rrwm, graduated assignment
    double betaStart = 1, betaRate = 2, betaMax = 1, innerIter = 1, innerTol = 0;
    const StepProbe* probe = nullptr;
    // The most threads a pass may use (parallel::maxThreads(), read once
    // per solve).
    int threads = 1;
};

enum class SolveStatus {
    ok,
    nanScores,    // the scores to discretize hold NaN (W or the options overflow): no matching
    interrupted,  // the interrupt said stop (the outputs are unspecified)
};

struct Result {
    std::vector<double> X;          // n12 values: 1 on the matched candidates, 0 elsewhere
    std::vector<double> x;          // n12 soft scores
    std::vector<double> objective;  // the score x_k'*W*x_k of every iterate
    SolveStatus status = SolveStatus::ok;
};

// Elements of the softassign grid per thread below which its passes stay on
// the calling thread (an element costs an exponential).
constexpr std::size_t kGridGrain = std::size_t(1) << 15;

// The scratch of one solve, sized once, and the two steps that use it.
class Workspace {
public:
    // grid: the softassign grid (rrwm, graduated assignment) as well,
    // whose passes use at most `threads` threads, each at least `grain`
    // elements of it.
    Workspace(const Problem& p, bool grid, int threads, std::size_t grain = kGridGrain);

    // X (n12 values) = the one-to-one matching of largest total score x
    // over the candidates: assignmentoptimal on the n1 x n2 costs
    // max([x; 0]) - x, +Inf off the candidates. False when x holds NaN or
    // the interrupt stopped the assignment.
    bool discreteMatching(const double* x, double* X, const Interrupt& interrupt = Interrupt::never());

    // x = exp(beta*q) over the candidates, 0 off them, on the square grid of
    // side max(n1, n2) whose slack rows or columns hold 1 (score 0); each
    // row first less its largest entry and kept at least -600 (so nothing
    // overflows and no line of subnormals scales to Inf), then brought
    // towards a doubly stochastic matrix by normalizeBistochastic (tol,
    // maxIter as mex_bistochastic takes them); x the candidates' entries.
    // q and x may be the same array. The interrupt may stop the scaling
    // (x is then unspecified).
    void softassign(const double* q, double beta, double tol, double maxIter, double* x,
                    const Interrupt& interrupt = Interrupt::never());

private:
    void expRows(std::size_t begin, std::size_t end);

    const Problem& p_;
    const std::size_t n12_, side_;
    int gridParts_ = 1;
    std::vector<std::size_t> ind_, sq_;
    std::vector<double> costs_, assignment_;
    std::vector<double> grid_, top_, rowScale_, rowSums_, colScale_, history_;
};

// Runs method m on the problem, asking the interrupt once per iteration.
// Threads are started by W's products and by the softassign grid passes,
// whose grain keeps small grids on the calling thread.
Result solve(Method m, const Affinity& W, const Problem& problem, const Options& options,
             const Interrupt& interrupt = Interrupt::never());

// The fixed-order sums of the loops, a[i]*b[i] in eight chains over i mod 8,
// combined pairwise; and the same sum of (a[i] - b[i])^2.
double dot(const double* a, const double* b, std::size_t n);
double squaredDistance(const double* a, const double* b, std::size_t n);

// Octave's sum (v), one chain in index order from 0, and max ([v; 0]) (NaN
// skipped: the first other value, then each larger one).
double sumInOrder(const double* v, std::size_t n);
double maxWithZero(const double* v, std::size_t n);

}  // namespace solver_cores

#endif
