// Literal reference: ICM refinement with its steps written out literally.
// Every gain scans all nbPairs pairs (or both sparse columns) and tests each
// pair's X entry for activity. The module's core must reproduce its moves,
// X and score history bit for bit. Never shipped.
#ifndef ICM_LITERAL_H
#define ICM_LITERAL_H

#include <cstddef>
#include <vector>

namespace literal {

// Full W, column-major: entry (r, c) at r + c*nbPairs.
inline double compute_delta_swap_quadratic(const double* W, const double* unary, const double* X,
                                           const int* pair_pos, int p, int q, int nbPairs) {
    const std::size_t N = std::size_t(nbPairs);
    double g = (unary[q] - unary[p]) * 0.5;
    for (int r = 0; r < nbPairs; ++r)
        if (r != p && X[pair_pos[r]] != 0.0) g += W[r + q * N] - W[r + p * N];
    return g + g;
}

template <class Index>
double compute_delta_swap_quadratic_sparse(const double* pr, const Index* ir, const Index* jc,
                                           const double* unary, const double* X,
                                           const int* pair_pos, int p, int q, int /*nbPairs*/) {
    double g = (unary[q] - unary[p]) * 0.5;
    for (Index e = jc[q]; e < jc[q + 1]; ++e) {
        const int r = int(ir[e]);
        if (r != p && X[pair_pos[r]] != 0.0) g += pr[e];
    }
    for (Index e = jc[p]; e < jc[p + 1]; ++e) {
        const int r = int(ir[e]);
        if (r != p && X[pair_pos[r]] != 0.0) g -= pr[e];
    }
    return g + g;
}

// The refinement state and its steps. Failures return the text of the check
// that failed; nullptr when all passed.
template <class Index>
struct Class1 {
    bool sparse = false;
    const double* pr = nullptr;  // W's values (all of them for a full W)
    const Index* ir = nullptr;
    const Index* jc = nullptr;
    std::vector<double> X;
    std::vector<char> mask;
    std::vector<double> unary;
    std::vector<double> score_history;
    std::vector<int> pair_index;
    std::vector<int> pair_pos;
    std::vector<int> labels;
    std::vector<int> labels_free;
    int n = 0, k = 0, nbPairs = 0;
    double eps = 1e-10;

    double gain(int p, int q) const {
        if (sparse)
            return compute_delta_swap_quadratic_sparse(pr, ir, jc, unary.data(), X.data(),
                                                       pair_pos.data(), p, q, nbPairs);
        return compute_delta_swap_quadratic(pr, unary.data(), X.data(), pair_pos.data(), p, q,
                                            nbPairs);
    }

    const char* ICM_graph_matching_node(int i, bool& changed, double& score) {
        const int a = labels[i];
        if (!(X[i + a * n] == 1)) return "X[i+a*n]==1";
        bool isValid = false;
        double score_best = 0, self = 0;
        int best_j = -1;
        for (int j = 0; j < n; ++j) {
            const int b = labels[j];
            if (!(X[j + b * n] == 1)) return "X[j+b*n]==1";
            if (!mask[i + b * n] || !mask[j + a * n]) continue;
            const double g1 = gain(pair_index[i + a * n], pair_index[i + b * n]);
            X[i + a * n] = 0;
            X[i + b * n] = 1;
            const double g2 = gain(pair_index[j + b * n], pair_index[j + a * n]);
            X[i + b * n] = 0;
            X[i + a * n] = 1;
            const double g = g2 + g1;
            if (j == i) self = g;
            if (!isValid) {
                isValid = true;
                score_best = g;
                best_j = j;
            } else if (g > score_best) {
                score_best = g;
                best_j = j;
            }
        }
        if (!isValid) return "isValid";

        int chosen = -1;
        double score_change = 0;
        for (int t = 0; t < int(labels_free.size()); ++t) {
            const int c = labels_free[t];
            if (!mask[i + c * n]) continue;
            const double g = gain(pair_index[i + a * n], pair_index[i + c * n]);
            if (chosen < 0 || g > score_change) {
                score_change = g;
                chosen = t;
            }
        }

        if (chosen >= 0 && score_change > score_best && score_change > self + eps) {
            if (!(score_change > 0)) return "score_change>0";
            changed = true;
            const int c = labels_free[chosen];
            labels_free[chosen] = a;
            labels[i] = c;
            X[i + a * n] = 0;
            X[i + c * n] = 1;
            score += score_change;
            return nullptr;
        }
        if (best_j != i && score_best > self + eps) {
            if (!(score_best > 0)) return "score_best>0";
            changed = true;
            const int b = labels[best_j];
            labels[i] = b;
            labels[best_j] = a;
            X[i + a * n] = 0;
            X[i + b * n] = 1;
            X[best_j + b * n] = 0;
            X[best_j + a * n] = 1;
            score += score_best;
        }
        return nullptr;
    }

    // The module's steps after reading its inputs (X, mask, n, k, W and unary
    // set): pair tables, labels, free labels, sweeps under the cap of maxSweeps.
    // Returns the failed check's text ("nbIter<1000" for the cap), or nullptr.
    const char* refine(int maxSweeps = 1000) {
        if (!(n <= k)) return "n<=k";
        pair_index.assign(std::size_t(n) * k, 0);
        pair_pos.clear();
        nbPairs = 0;
        for (int pos = 0; pos < n * k; ++pos)
            if (mask[pos]) {
                pair_index[pos] = nbPairs;
                pair_pos.push_back(pos);
                nbPairs++;
            }
        labels.assign(n, 0);
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < k; ++a)
                if (X[i + a * n] != 0) {
                    labels[i] = a;
                    break;
                }
        labels_free.clear();
        for (int a = 0; a < k; ++a) {
            bool isFree = true;
            for (int i = 0; i < n; ++i)
                if (X[i + a * n] != 0) isFree = false;
            if (isFree) labels_free.push_back(a);
        }
        if (!(int(labels_free.size()) == k - n)) return "labels_free.size()==k-n";

        int nbIter = 0;
        bool changed = true;
        while (changed) {
            changed = false;
            double score = 0.0;
            for (int i = 0; i < n; ++i)
                if (const char* failed = ICM_graph_matching_node(i, changed, score)) return failed;
            score_history.push_back(score);
            nbIter++;
            if (nbIter == maxSweeps) return "nbIter<1000";
        }
        return nullptr;
    }
};

}  // namespace literal

#endif
