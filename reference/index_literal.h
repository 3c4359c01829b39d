// Literal references of the index utilities: the documented steps written out
// plainly, the oracle of the unit tests. Never shipped.
#ifndef INDEX_LITERAL_H
#define INDEX_LITERAL_H

#include <cstddef>
#include <vector>

namespace literal {

// Every stored entry of every column, in storage order: 0 at the first one
// whose row index is below its column, else 1.
template <class Index>
int aux(const Index* ir, const Index* jc, Index N) {
    for (Index j = 0; j < N; ++j)
        for (Index k = jc[j]; k < jc[j + 1]; ++k)
            if (ir[k] < j) return 0;
    return 1;
}

// Counting, sizing and filling as separate passes over 0-based labels
// (negative ones skipped), with one group vector per label and a cursor each.
inline void classes2indexes(const std::vector<int>& classes,
                            std::vector<std::vector<int>>& groups, std::vector<int>& counts) {
    const std::size_t K = counts.size();
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const int c = classes[i];
        if (c >= 0) counts[c] += 1;
    }
    groups.assign(K, {});
    for (std::size_t k = 0; k < K; ++k) groups[k].resize(counts[k]);
    std::vector<int> cursor(K, 0);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const int c = classes[i];
        if (c >= 0) {
            groups[c][cursor[c]] = int(i);
            cursor[c] += 1;
        }
    }
}

}  // namespace literal

#endif
