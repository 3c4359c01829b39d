// ICM refinement (iterated conditional modes) of a one-to-one assignment of n
// nodes to k labels (n <= k) under the score x'Wx + unary'x, x the indicator
// of the allowed (node, label) pairs. Host-free: the entry fills the tables
// from the host arrays, runs the sweeps and maps a failed check to its message.
//
// Terms: the pair (i, a) has the linear position i + a*n in the n x k tables;
// the allowed pairs (mask nonzero) are numbered in increasing position. A pair
// is active when its X entry is not 0.0 (a NaN is active).
//
// Where the plain steps scan all nbPairs pairs for the active ones at every
// gain, this version keeps the active pairs, updated at every write to X
// (the tentative ones of a swap included): as a list in ascending pair order
// for a full W, and as one flag per pair for a sparse W, whose columns are
// walked in storage order. Every gain adds the same terms in the same order as
// the plain steps, so gains, moves and the score history are bit-identical.
#ifndef ICM_REFINE_H
#define ICM_REFINE_H

#include "interrupt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// W between the allowed pairs, nbPairs x nbPairs: full (column-major values
// only) or sparse (values, row indices, column starts; rows ascending in each
// column). Only columns are read.
template <class Index>
struct Affinity {
    bool sparse = false;
    const double* pr = nullptr;
    const Index* ir = nullptr;
    const Index* jc = nullptr;
};

// Gain of moving a node from pair p to pair q with a full W:
// (unary[q] - unary[p]) + 2 * sum over the active pairs r != p, ascending, of
// (W(r,q) - W(r,p)), accumulated from (unary[q] - unary[p]) * 0.5 and doubled
// at the end. active holds nbActive pair numbers in ascending order.
inline double compute_delta_swap_quadratic(const double* W, const double* unary, const int* active,
                                           int nbActive, int p, int q, int nbPairs) {
    double g = (unary[q] - unary[p]) * 0.5;
    const double* Wq = W + std::size_t(q) * std::size_t(nbPairs);
    const double* Wp = W + std::size_t(p) * std::size_t(nbPairs);
    for (int t = 0; t < nbActive; ++t) {
        const int r = active[t];
        if (r != p) g += Wq[r] - Wp[r];
    }
    return g + g;
}

// The same gain with a sparse W: the active entries of column q (row != p) are
// added in storage order, then those of column p subtracted. isActive holds one
// flag per pair.
template <class Index>
double compute_delta_swap_quadratic_sparse(const double* pr, const Index* ir, const Index* jc,
                                           const double* unary, const char* isActive, int p,
                                           int q) {
    double g = (unary[q] - unary[p]) * 0.5;
    for (Index e = jc[q]; e < jc[q + 1]; ++e) {
        const Index r = ir[e];
        if (r != Index(p) && isActive[r]) g += pr[e];
    }
    for (Index e = jc[p]; e < jc[p + 1]; ++e) {
        const Index r = ir[e];
        if (r != Index(p) && isActive[r]) g -= pr[e];
    }
    return g + g;
}

// The checks of a node update, in the order they are made.
enum class NodeCheck {
    passed,
    ownEntry,     // X at the revisited node's label is not exactly 1
    otherEntry,   // X at another node's label is not exactly 1
    isValid,      // no swap candidate, not even the node with itself
    scoreChange,  // a relabel passed its thresholds with a gain not above 0
    scoreBest,    // a swap passed its thresholds with a gain not above 0
};

// The check that failed and what it failed on: the node and label whose X
// entry is not 1, or the gain that is not above 0.
struct NodeFailure {
    NodeCheck check = NodeCheck::passed;
    int node = 0;
    int label = 0;
    double gain = 0.0;
};

enum class RefineOutcome { converged, sweepCap, checkFailed, interrupted };

template <class Index>
class Class1 {
public:
    Affinity<Index> W;
    double* X = nullptr;          // n x k, the caller's, refined in place: X(i, labels[i]) = 1, the rest of row i 0
    std::vector<char> mask;       // n x k: nonzero where (i, a) is allowed
    std::vector<double> unary;    // by pair number, at least nbPairs values
    std::vector<double> score_history;  // summed gain of each completed sweep
    std::vector<int> pair_index;  // n x k: pair number of each allowed (i, a), else 0
    std::vector<int> pair_pos;    // linear position of each pair number
    std::vector<int> labels;      // current label of each node
    std::vector<int> labels_free; // labels held by no node; entries replaced in place
    int n = 0;
    int k = 0;
    int nbPairs = 0;
    double eps = 1e-10;
    NodeFailure failure;          // set when a node update fails a check

    // mask (n x k) given: numbers the allowed pairs in increasing position.
    void buildPairTables() {
        pair_index.assign(std::size_t(n) * std::size_t(k), 0);
        pair_pos.clear();
        nbPairs = 0;
        for (std::size_t pos = 0; pos < pair_index.size(); ++pos)
            if (mask[pos] != 0) {
                pair_index[pos] = nbPairs;
                pair_pos.push_back(int(pos));
                ++nbPairs;
            }
    }

    // X (n x k) and W given: each node's label is its row's first nonzero
    // (label 0 for an all-zero row); the free labels are the all-zero columns,
    // ascending; the active pairs are marked.
    void buildLabels() {
        labels.assign(n, 0);
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < k; ++a)
                if (at(i, a) != 0) {
                    labels[i] = a;
                    break;
                }
        labels_free.clear();
        for (int a = 0; a < k; ++a) {
            bool used = false;
            for (int i = 0; i < n && !used; ++i) used = at(i, a) != 0;
            if (!used) labels_free.push_back(a);
        }
        isActive.assign(nbPairs, 0);
        active.clear();
        for (int r = 0; r < nbPairs; ++r)
            if (X[pair_pos[r]] != 0) {
                isActive[r] = 1;
                if (!W.sparse) active.push_back(r);
            }
    }

    // Revisits node i and applies its best improving move: a relabel to a free
    // label or a swap of labels with another node. On a move sets changed and
    // adds its gain to score. Returns the first check that failed (details in
    // failure), or passed.
    NodeCheck ICM_graph_matching_node(int i, bool& changed, double& score) {
        const int a = labels[i];
        if (!(at(i, a) == 1)) return fail(NodeCheck::ownEntry, i, a, 0.0);
        const int p = pairAt(i, a);

        bool isValid = false;
        double score_best = 0.0, self = 0.0;
        int best_j = 0;
        for (int j = 0; j < n; ++j) {
            const int b = labels[j];
            if (!(at(j, b) == 1)) return fail(NodeCheck::otherEntry, j, b, 0.0);
            if (!allowed(i, b) || !allowed(j, a)) continue;
            const double g1 = gain(p, pairAt(i, b));
            setX(i, a, 0.0);
            setX(i, b, 1.0);
            const double g2 = gain(pairAt(j, b), pairAt(j, a));
            setX(i, b, 0.0);
            setX(i, a, 1.0);
            const double g = g2 + g1;
            if (j == i) self = g;
            if (!isValid || g > score_best) {
                isValid = true;
                score_best = g;
                best_j = j;
            }
        }
        if (!isValid) return fail(NodeCheck::isValid, i, a, 0.0);

        bool hasChange = false;
        double score_change = 0.0;
        std::size_t change_at = 0;
        for (std::size_t t = 0; t < labels_free.size(); ++t) {
            const int c = labels_free[t];
            if (!allowed(i, c)) continue;
            const double g = gain(p, pairAt(i, c));
            if (!hasChange || g > score_change) {
                hasChange = true;
                score_change = g;
                change_at = t;
            }
        }

        if (hasChange && score_change > score_best && score_change > self + eps) {
            if (!(score_change > 0)) return fail(NodeCheck::scoreChange, i, a, score_change);
            changed = true;
            const int c = labels_free[change_at];
            labels_free[change_at] = a;
            labels[i] = c;
            setX(i, a, 0.0);
            setX(i, c, 1.0);
            score += score_change;
        } else if (best_j != i && score_best > self + eps) {
            if (!(score_best > 0)) return fail(NodeCheck::scoreBest, i, a, score_best);
            changed = true;
            const int b = labels[best_j];
            labels[i] = b;
            labels[best_j] = a;
            setX(i, a, 0.0);
            setX(i, b, 1.0);
            setX(best_j, b, 0.0);
            setX(best_j, a, 1.0);
            score += score_best;
        }
        return NodeCheck::passed;
    }

    // Sweeps over the nodes in order until a sweep makes no move, appending
    // each sweep's summed gain to score_history. Stops after the maxSweeps-th
    // sweep whatever it changed (sweepCap), or at the first failed check. The
    // interrupt is asked between nodes, about every millisecond of gains (a
    // node's revisit computes n + k of them, each adding n terms of a full W
    // or two columns of a sparse one).
    RefineOutcome refine(int maxSweeps, const Interrupt& interrupt = Interrupt::never()) {
        WorkPoll poll(interrupt, kPollEntries);
        const double termsPerGain =
            W.sparse ? 1.0 + 2.0 * double(W.jc[nbPairs]) / double(std::max(nbPairs, 1)) : double(n);
        const std::size_t nodeWork = std::size_t(double(n + k) * termsPerGain) + 1;
        bool changed = true;
        int nbIter = 0;
        while (changed) {
            changed = false;
            double score = 0.0;
            for (int i = 0; i < n; ++i) {
                if (poll.requested(nodeWork)) return RefineOutcome::interrupted;
                if (ICM_graph_matching_node(i, changed, score) != NodeCheck::passed)
                    return RefineOutcome::checkFailed;
            }
            score_history.push_back(score);
            if (++nbIter == maxSweeps) return RefineOutcome::sweepCap;
        }
        return RefineOutcome::converged;
    }

private:
    std::vector<int> active;     // active pairs, ascending (kept for a full W only)
    std::vector<char> isActive;  // one flag per pair

    std::size_t pos(int i, int a) const { return std::size_t(i) + std::size_t(a) * std::size_t(n); }
    double at(int i, int a) const { return X[pos(i, a)]; }
    bool allowed(int i, int a) const { return mask[pos(i, a)] != 0; }
    int pairAt(int i, int a) const { return pair_index[pos(i, a)]; }

    double gain(int p, int q) const {
        if (W.sparse)
            return compute_delta_swap_quadratic_sparse(W.pr, W.ir, W.jc, unary.data(),
                                                       isActive.data(), p, q);
        return compute_delta_swap_quadratic(W.pr, unary.data(), active.data(), int(active.size()),
                                            p, q, nbPairs);
    }

    // X(i, a) = v (0 or 1), keeping the active pairs in step.
    void setX(int i, int a, double v) {
        X[pos(i, a)] = v;
        if (!allowed(i, a)) return;
        const int r = pairAt(i, a);
        const char on = v != 0;
        if (isActive[r] == on) return;
        isActive[r] = on;
        if (W.sparse) return;
        const auto at = std::lower_bound(active.begin(), active.end(), r);
        if (on)
            active.insert(at, r);
        else
            active.erase(at);
    }

    NodeCheck fail(NodeCheck check, int node, int label, double gain) {
        failure = {check, node, label, gain};
        return check;
    }
};

#endif
