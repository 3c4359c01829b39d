// The affinity W of a solve as the solver loops read it, over the caller's
// lower triangle in the host layout (values pr, rows ir, column starts jc;
// rows ascending within a column, none above the diagonal; every value
// finite, as the solvers check). Host-free.
#ifndef LOWER_AFFINITY_H
#define LOWER_AFFINITY_H

#include "row_sums.h"
#include "solver_loops.h"
#include "symmetric_product.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace solver_cores {

template <class Index>
class LowerAffinity : public Affinity {
public:
    // W is n x n; its products use at most `parts` threads. sparseX: most
    // products will be with an x of few nonzero values (ipfp's matchings).
    LowerAffinity(int n, const double* pr, const Index* ir, const Index* jc, int parts, bool sparseX = false)
        : n_(n), pr_(pr), ir_(ir), jc_(jc) {
        gather_.prepare(n, pr, ir, jc, parts, true, sparseX);
    }

    void multiply(const double* x, double* y) const override { gather_.multiply(x, y); }

    void rowSums(double* s) const override {
        std::fill(s, s + n_, 0.0);
        if (n_ > 0) computeRowSum_tril(s, ir_, jc_, pr_, n_);
    }

    double largestEntry() const override {
        double m = 0;
        const std::size_t nnz = n_ > 0 ? std::size_t(jc_[n_]) : 0;
        for (std::size_t k = 0; k < nnz; ++k)
            if (pr_[k] > m) m = pr_[k];
        return m;
    }

    const SymmetricProduct<Index>& gather() const { return gather_; }

private:
    int n_;
    const double* pr_;
    const Index* ir_;
    const Index* jc_;
    SymmetricProduct<Index> gather_;
};

// How the entries of an n x n matrix lie: all in the lower triangle (the
// diagonal included) with rows ascending within each column; some above the
// diagonal (whatever their order; mex_lower_check's test); or in the lower
// triangle but not ascending (or past row n), which no host array is.
// finite tells whether every value is finite.
enum class Storage { lower, aboveDiagonal, unsorted };

template <class Index>
Storage lowerStorage(int n, const double* pr, const Index* ir, const Index* jc, bool& finite) {
    finite = true;
    bool above = false, unsorted = false;
    for (int j = 0; j < n; ++j) {
        Index least = Index(j);  // the least row the next entry may have
        for (Index k = jc[j]; k < jc[j + 1]; ++k) {
            const Index r = ir[k];
            if (r < Index(j)) above = true;
            else if (r < least || r >= Index(n)) unsorted = true;
            least = r + 1;
            if (!std::isfinite(pr[k])) finite = false;
        }
    }
    return above ? Storage::aboveDiagonal : unsorted ? Storage::unsorted : Storage::lower;
}

}  // namespace solver_cores

#endif
