/*
 * Turns pairwise affinities between candidate node pairs of two graphs into a one-to-one matching,
 * by one of four iterative methods. solve makes a Workspace of scratch buffers, wraps it and the
 * affinity in Kernels, and runs the chosen loop, which writes into a single Result. Each loop
 * enters an iteration with y holding W times the current x, forms x_new, brings y up to date with
 * it, and lets nextIterate record the score, swap the vectors and test convergence. The soft
 * scores become a 0/1 matching through discreteMatching, at the end or, in ipfp, in every
 * iteration.
 */
#include "solver_loops.h"

#include "bistochastic.h"
#include "hungarian.h"
#include "int_range.h"
#include "parallel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solver_cores {

// Eight partial sums run side by side and are added in a fixed pairwise order, so the rounding
// does not depend on how the loop is vectorized. The tail goes to the first sums: for n = 10,
// elements 8 and 9 are added to s[0] and s[1]. nextIterate repeats this order, so a change here
// must be made there too.
double dot(const double* a, const double* b, std::size_t n) {
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) s[k] = s[k] + a[i + k] * b[i + k];
    for (int k = 0; i < n; ++i, ++k) s[k] = s[k] + a[i] * b[i];
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

double squaredDistance(const double* a, const double* b, std::size_t n) {
    double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) {
            const double d = a[i + k] - b[i + k];
            s[k] = s[k] + d * d;
        }
    for (int k = 0; i < n; ++i, ++k) {
        const double d = a[i] - b[i];
        s[k] = s[k] + d * d;
    }
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

// Strictly left to right, unlike dot: the rounding of the two orders can differ, so they are not
// interchangeable.
double sumInOrder(const double* v, std::size_t n) {
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) s += v[i];
    return s;
}

// The largest value, but at least 0. Leading NaNs are skipped and later ones fail the comparison,
// so NaN is never returned; an empty or all-NaN v gives 0.
double maxWithZero(const double* v, std::size_t n) {
    std::size_t i = 0;
    while (i < n && std::isnan(v[i])) ++i;
    double m = i < n ? v[i] : 0.0;
    for (; i < n; ++i)
        if (v[i] > m) m = v[i];
    return 0.0 > m ? 0.0 : m;
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The end of an iteration that moves from x to x_new, whose product is y:
// records the score x_new'*y, moves x (x_new then holds the old x), and
// tells whether the move was at most tol*norm(x_new). The three sums share
// one pass, each in the order of its own dot or squaredDistance.
bool nextIterate(std::vector<double>& x, std::vector<double>& x_new, const std::vector<double>& y,
                 double tol, Result& r) {
    const std::size_t n = x.size();
    const double* a = x_new.data();
    const double* b = x.data();
    const double* c = y.data();
    double score[8] = {0, 0, 0, 0, 0, 0, 0, 0}, move[8] = {0, 0, 0, 0, 0, 0, 0, 0},
           length[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) {
            const double d = a[i + k] - b[i + k];
            score[k] = score[k] + a[i + k] * c[i + k];
            move[k] = move[k] + d * d;
            length[k] = length[k] + a[i + k] * a[i + k];
        }
    for (int k = 0; i < n; ++i, ++k) {
        const double d = a[i] - b[i];
        score[k] = score[k] + a[i] * c[i];
        move[k] = move[k] + d * d;
        length[k] = length[k] + a[i] * a[i];
    }
    auto total = [](const double* s) {
        return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    };
    r.objective.push_back(total(score));
    // Relative test without a division, so a zero x_new is no special case. A NaN in any of the
    // sums makes it false and the loop runs on to its iteration limit.
    const bool done = std::sqrt(total(move)) <= tol * std::sqrt(total(length));
    x.swap(x_new);
    return done;
}

// The kernels, each reported to the probe when there is one.
class Kernels {
public:
    Kernels(const Affinity& W, Workspace& ws, const Options& o, const Interrupt& interrupt)
        : W_(W), ws_(ws), probe_(o.probe), interrupt_(interrupt) {}
    // Asked at the start of every iteration.
    bool stop() const { return interrupt_.requested(); }
    void multiply(const double* x, double* y) const {
        if (probe_) probe_->begin(Step::product);
        W_.multiply(x, y);
        if (probe_) probe_->end(Step::product);
    }
    void softassign(const double* q, double beta, double tol, double maxIter, double* x) const {
        if (probe_) probe_->begin(Step::softassign);
        ws_.softassign(q, beta, tol, maxIter, x, interrupt_);
        if (probe_) probe_->end(Step::softassign);
    }
    bool discreteMatching(const double* x, double* X) const {
        if (probe_) probe_->begin(Step::assignment);
        const bool ok = ws_.discreteMatching(x, X, interrupt_);
        if (probe_) probe_->end(Step::assignment);
        return ok;
    }
    const Affinity& affinity() const { return W_; }

private:
    const Affinity& W_;
    Workspace& ws_;
    const StepProbe* probe_;
    const Interrupt& interrupt_;
};

// Power iteration from the uniform unit vector. Each x_new is the last product scaled to length 1,
// so the recorded score x_new'*W*x_new is a Rayleigh quotient. An interrupt returns before the
// final assignment and leaves r.X at the zeros solve put there.
void spectral(const Kernels& k, const Problem& p, const Options& o, Result& r) {
    const std::size_t n = p.n12();
    std::vector<double>& x = r.x;
    std::vector<double> x_new(n), y(n);
    x.assign(n, 1.0 / std::sqrt(double(n)));
    k.multiply(x.data(), y.data());
    for (double iterations = 0; iterations < o.maxIter; ++iterations) {
        if (k.stop()) return;
        const double len = std::sqrt(dot(y.data(), y.data(), n));
        if (len == 0) break;  // W x = 0: no direction to follow
        for (std::size_t i = 0; i < n; ++i) x_new[i] = y[i] / len;
        k.multiply(x_new.data(), y.data());
        if (nextIterate(x, x_new, y, o.tol, r)) break;
    }
    if (!k.discreteMatching(x.data(), r.X.data())) r.status = SolveStatus::nanScores;
}

// Each iteration finds the best matching b for the gradient direction W x, then moves x towards b
// by the step that maximizes the quadratic score on that segment. r.X keeps the best-scoring b met
// so far, so no assignment follows the loop.
void ipfp(const Kernels& k, const Problem& p, const Options& o, Result& r) {
    const std::size_t n = p.n12();
    std::vector<double>& x = r.x;
    std::vector<double> x_new(n), y(n), b(n), wb(n);
    if (o.x0) x.assign(o.x0, o.x0 + n);
    else x.assign(n, 1.0 / double(std::max(p.n1, p.n2)));
    k.multiply(x.data(), y.data());
    double score = dot(x.data(), y.data(), n);
    // Below every finite score, so the first matching with a finite score is stored even if that
    // score is negative.
    double best = -kInf;
    for (double iterations = 0; iterations < o.maxIter; ++iterations) {
        if (k.stop()) return;
        // b: the matching of steepest ascent from x
        if (!k.discreteMatching(y.data(), b.data())) {
            r.status = SolveStatus::nanScores;
            return;
        }
        k.multiply(b.data(), wb.data());
        const double bScore = dot(b.data(), wb.data(), n);
        if (bScore > best) {
            best = bScore;
            r.X = b;
        }
        // score(x + t (b - x)) = score + 2 t C + t^2 D; C >= 0 as b maximizes b' W x
        const double by = dot(b.data(), y.data(), n);
        const double C = by - score;
        const double D = bScore - 2 * by + score;
        // For D < 0 the parabola peaks at t = -C / D, clamped to [0, 1]. With score = 1, by = 2
        // and bScore = 1, C = 1 and D = -2, so t = 0.5 and the new score is 1 + 1 - 0.5 = 1.5. For
        // D >= 0 the score does not bend down, and with C >= 0 the full step is best.
        const double t = D >= 0 ? 1.0 : std::fmax(0.0, std::fmin(1.0, -C / D));
        for (std::size_t i = 0; i < n; ++i) {
            // By linearity this needs no further product, but it relies on y and wb being W x and
            // W b for the same x and b that are blended on the next line.
            y[i] = y[i] + t * (wb[i] - y[i]);  // W (x + t (b - x))
            x_new[i] = x[i] + t * (b[i] - x[i]);
        }
        if (nextIterate(x, x_new, y, o.tol, r)) break;
        score = r.objective.back();
    }
}

// A random walk with restarts: walk is W x divided by the largest row sum, and jump is a
// softassign of that walk, which pulls it towards the matching constraints. The two are mixed by
// o.restart and rescaled to sum 1.
void rrwm(const Kernels& k, const Problem& p, const Options& o, Result& r) {
    const std::size_t n = p.n12();
    std::vector<double>& x = r.x;
    std::vector<double> x_new(n), y(n), walk(n), q(n), jump(n);
    k.affinity().rowSums(y.data());
    double dMax = maxWithZero(y.data(), n);
    if (dMax == 0) dMax = 1;
    x.assign(n, 1.0 / double(n));
    k.multiply(x.data(), y.data());
    for (std::size_t i = 0; i < n; ++i) walk[i] = y[i] / dMax;
    const double stay = 1 - o.restart;
    for (double iterations = 0; iterations < o.maxIter; ++iterations) {
        if (k.stop()) return;
        // Dividing by the largest entry bounds the exponents by o.inflation whatever the scale of
        // W. With no positive entry there is nothing to divide by, and beta = 0 gives all
        // candidates the same exponent.
        const double top = maxWithZero(walk.data(), n);
        if (top > 0) {
            for (std::size_t i = 0; i < n; ++i) q[i] = walk[i] / top;
            k.softassign(q.data(), o.inflation, o.sinkhornTol, o.sinkhornIter, jump.data());
        } else {
            k.softassign(walk.data(), 0, o.sinkhornTol, o.sinkhornIter, jump.data());  // uniform
        }
        const double jumpSum = sumInOrder(jump.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            x_new[i] = stay * walk[i] + o.restart * (jump[i] / jumpSum);
        const double total = sumInOrder(x_new.data(), n);
        for (std::size_t i = 0; i < n; ++i) x_new[i] = x_new[i] / total;
        k.multiply(x_new.data(), y.data());
        for (std::size_t i = 0; i < n; ++i) walk[i] = y[i] / dMax;
        if (nextIterate(x, x_new, y, o.tol, r)) break;
    }
    if (!k.discreteMatching(x.data(), r.X.data())) r.status = SolveStatus::nanScores;
}

// Softassign under a rising beta: small values keep the scores spread out, larger ones sharpen
// them. x and y carry over from one beta to the next, and convergence of the inner loop only moves
// on to the next beta.
void graduatedAssignment(const Kernels& k, const Problem& p, const Options& o, Result& r) {
    const std::size_t n = p.n12();
    std::vector<double>& x = r.x;
    std::vector<double> x_new(n), y(n), q(n);
    double scale = k.affinity().largestEntry();
    if (scale == 0) scale = 1;
    x.assign(n, 0.0);
    // Input and output may be the same vector here because softassign copies all of q into the
    // grid before it writes x.
    k.softassign(x.data(), 0, o.sinkhornTol, o.sinkhornIter, x.data());
    k.multiply(x.data(), y.data());
    // the betas betaStart, betaStart*betaRate, ... up to betaMax, each the
    // previous one times betaRate
    for (double beta = o.betaStart;; beta = beta * o.betaRate) {
        for (double inner = 0; inner < o.innerIter; ++inner) {
            if (k.stop()) return;
            for (std::size_t i = 0; i < n; ++i) q[i] = y[i] / scale;
            k.softassign(q.data(), beta, o.sinkhornTol, o.sinkhornIter, x_new.data());
            k.multiply(x_new.data(), y.data());
            if (nextIterate(x, x_new, y, o.innerTol, r)) break;
        }
        // Tested on the next beta, so the first one always runs and betaMax is not exceeded after
        // it. With 0.5, 1.075 and 30 there are 57 betas, the last about 28.7, as the next would be
        // about 30.9.
        if (!(beta * o.betaRate <= o.betaMax)) break;
    }
    if (!k.discreteMatching(x.data(), r.X.data())) r.status = SolveStatus::nanScores;
}

}  // namespace

// Precomputes where candidate k lies in two column-major layouts: ind_ in the n1 x n2 costs, sq_
// in the square grid of side max(n1, n2). For n1 = 2, n2 = 3 and the 0-based pair (1, 2), ind_ is
// 1 + 2*2 = 5 and sq_ is 1 + 3*2 = 7. Without grid the square buffers stay unsized, so softassign
// must not be called.
Workspace::Workspace(const Problem& p, bool grid, int threads, std::size_t grain)
    : p_(p), n12_(p.n12()), side_(std::size_t(std::max(p.n1, p.n2))) {
    const std::size_t n1 = std::size_t(p.n1), n2 = std::size_t(p.n2);
    ind_.resize(n12_);
    for (std::size_t k = 0; k < n12_; ++k)
        ind_[k] = std::size_t(p.node1[k]) + n1 * std::size_t(p.node2[k]);
    costs_.resize(n1 * n2);
    assignment_.resize(n1);
    if (grid) {
        sq_.resize(n12_);
        for (std::size_t k = 0; k < n12_; ++k)
            sq_[k] = std::size_t(p.node1[k]) + side_ * std::size_t(p.node2[k]);
        grid_.resize(side_ * side_);
        top_.resize(side_);
        rowScale_.resize(side_);
        rowSums_.resize(side_);
        colScale_.resize(side_);
        // One part per full grain of cells, at least one and at most threads: side 100 with grain
        // 4000 allows two.
        gridParts_ = int(std::min<std::size_t>(std::size_t(std::max(threads, 1)),
                                               std::max<std::size_t>(1, side_ * side_ / std::max<std::size_t>(grain, 1))));
    }
}

// Maximizing scores becomes minimizing costs: m - x[k] is not negative for finite scores, and
// pairs that are no candidates cost infinity. Scores 0.2 and 0.9 give costs 0.7 and 0. On failure
// X is left untouched.
bool Workspace::discreteMatching(const double* x, double* X, const Interrupt& interrupt) {
    const double m = maxWithZero(x, n12_);
    std::fill(costs_.begin(), costs_.end(), kInf);
    for (std::size_t k = 0; k < n12_; ++k) costs_[ind_[k]] = m - x[k];
    double cost = 0;
    const AssignmentStatus status = assignmentoptimal(assignment_.data(), &cost, costs_.data(),
                                                      std::size_t(p_.n1), std::size_t(p_.n2), interrupt);
    if (status != AssignmentStatus::ok) return false;
    // The assignment holds 1-based columns as doubles, hence the + 1 on the 0-based node2.
    for (std::size_t k = 0; k < n12_; ++k)
        X[k] = assignment_[std::size_t(p_.node1[k])] == double(p_.node2[k] + 1) ? 1.0 : 0.0;
    return true;
}

// Fills the square grid with beta*q at the candidates, minus infinity at other real pairs, and 0
// in the slack rows or columns that pad the smaller graph. Exponentials and alternate row and
// column scaling follow, and the candidate cells are read back.
void Workspace::softassign(const double* q, double beta, double tol, double maxIter, double* x,
                           const Interrupt& interrupt) {
    const std::size_t n = side_, n1 = std::size_t(p_.n1), n2 = std::size_t(p_.n2);
    double* E = grid_.data();
    for (std::size_t j = 0; j < n; ++j) {
        double* e = E + j * n;
        const double off = j < n2 ? -kInf : 0.0;
        for (std::size_t i = 0; i < n1; ++i) e[i] = off;
        for (std::size_t i = n1; i < n; ++i) e[i] = 0.0;
    }
    for (std::size_t k = 0; k < n12_; ++k) E[sq_[k]] = beta * q[k];
    // Rows are independent: the row maxima and the exponentials split over
    // ranges of rows.
    if (gridParts_ <= 1)
        expRows(0, n);
    else
        parallel::runParts(gridParts_, [&](int t) {
            // Parts share grid_ and top_ but touch disjoint rows, so they need no locking.
            expRows(parallel::evenBoundary(n, gridParts_, t), parallel::evenBoundary(n, gridParts_, t + 1));
        });
    normalizeBistochastic(E, int(n), int(n), tol, saturateInt(maxIter), rowScale_.data(),
                          rowSums_.data(), colScale_.data(), history_, interrupt);
    for (std::size_t k = 0; k < n12_; ++k) x[k] = E[sq_[k]];
}

// Rows [begin, end) of the grid: each row's largest entry as max (E, [], 2)
// finds it (the first value that is not NaN in column order, then each
// larger one), then exp of every entry less it, kept at least -600.
void Workspace::expRows(std::size_t begin, std::size_t end) {
    const std::size_t n = side_;
    double* E = grid_.data();
    double* top = top_.data();
    for (std::size_t i = begin; i < end; ++i) top[i] = E[i];
    std::size_t j = 1;
    // Stops after the first column without a NaN in these rows. From then on each top[i] is a
    // number, so the plain comparison below is enough: a NaN entry fails it.
    for (bool nan = true; nan && j < n; ++j) {
        nan = false;
        const double* e = E + j * n;
        for (std::size_t i = begin; i < end; ++i) {
            if (std::isnan(e[i])) nan = true;
            else if (std::isnan(top[i]) || e[i] > top[i]) top[i] = e[i];
        }
    }
    for (; j < n; ++j) {
        const double* e = E + j * n;
        for (std::size_t i = begin; i < end; ++i)
            if (e[i] > top[i]) top[i] = e[i];
    }
    // Otherwise minus infinity less itself would give NaN instead of 0.
    for (std::size_t i = begin; i < end; ++i)
        if (top[i] == -kInf) top[i] = 0;  // a row without candidates stays 0
    for (std::size_t j = 0; j < n; ++j) {
        double* e = E + j * n;
        for (std::size_t i = begin; i < end; ++i) {
            double v = e[i] - top[i];
            // Keeps a weak candidate above zero, since scaling could never revive a zero: a
            // difference of -970 would underflow, while exp(-600) is about 2.7e-261. Minus
            // infinity is excluded so that forbidden pairs do become 0.
            if (v < -600 && v > -kInf) v = -600;
            e[i] = v == -kInf ? 0.0 : std::exp(v);
        }
    }
}

Result solve(Method m, const Affinity& W, const Problem& p, const Options& o,
             const Interrupt& interrupt) {
    Result r;
    const std::size_t n = p.n12();
    r.X.assign(n, 0.0);
    const bool grid = m == Method::rrwm || m == Method::graduatedAssignment;
    Workspace ws(p, grid, o.threads);
    const Kernels k(W, ws, o, interrupt);
    switch (m) {
        case Method::spectral: spectral(k, p, o, r); break;
        case Method::ipfp: ipfp(k, p, o, r); break;
        case Method::rrwm: rrwm(k, p, o, r); break;
        case Method::graduatedAssignment: graduatedAssignment(k, p, o, r); break;
    }
    // Comes last to override nanScores, which the loops set for any failed assignment, and to
    // catch a request made after the last poll.
    if (interrupt.requested()) r.status = SolveStatus::interrupted;
    return r;
}

}  // namespace solver_cores
