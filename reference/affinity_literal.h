// Literal reference: the affinity matrix of two graphs and its marginal
// normalizations with their documented steps written out one by one: every
// entry through the dispatcher, every potential recomputing both node
// products, the column starts found by scanning the entries' columns, the
// marginals walked in storage order. No input is checked. The module's cores
// must reproduce its W and marginals bit for bit. Never shipped.
#ifndef AFFINITY_LITERAL_H
#define AFFINITY_LITERAL_H

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace literal {

// Builds a sparse matrix W in compressed columns whose rows and columns both stand for candidate
// pairs, pair k joining node I12[k] of G1 to node I12[n12 + k] of G2, and then rescales its values
// in place. One traversal serves both countEntries and assemble, so the number of entries counted
// equals the number written. Call countEntries first, allocate from nnz, then call assemble; or
// hand over a finished matrix with setMatrix. After either route, normalize sums W into the dense
// marginals D1 and D2 and divides the values by them.
template <class Index>
struct GraphMatching {
    // Inputs. Graphs: row indices and column starts of G1 (m1 rows) and G2.
    const Index *G1ir, *G1jc, *G2ir, *G2jc;
    // Also the leading dimension of E12, which is indexed as j1 + m1 * j2.
    std::size_t m1;
    // E12 holds the 1-based row number of each pair, with 0 for no pair. fG has one number per
    // edge feature: a weight in four of the modes, a mismatch threshold in binary.
    const double *F1, *F2, *F12, *E12, *fG;
    const int* I12;  // n12 x 2, 0-based
    int n1, n2, n12, nF, nF12;
    int cliqueMode;  // 0 L1, 1 log_linear, 2 edges, 3 binary, 4 additive

    // W, in arrays the caller allocates once countEntries has given nnz.
    Index* Wjc = nullptr;  // n12 + 1
    Index* Wir = nullptr;
    double* Wpr = nullptr;
    long long nnz = 0;
    // Column of each stored entry, kept only so that assemble can derive Wjc.
    std::vector<int> Wcol;
    std::vector<double> D1, D2;

    // Column-major n1 x n1 x nF. The casts keep the index arithmetic in size_t, where int could
    // overflow. With n1 = 3, f1(1, 2, 1) reads element 1 + 6 + 9 = 16.
    double f1(int a, int b, int f) const {
        return F1[std::size_t(a) + std::size_t(n1) * b + std::size_t(n1) * n1 * f];
    }
    double f2(int a, int b, int f) const {
        return F2[std::size_t(a) + std::size_t(n2) * b + std::size_t(n2) * n2 * f];
    }
    double f12(int a, int b, int l) const {
        return F12[std::size_t(a) + std::size_t(n1) * b + std::size_t(n1) * n2 * l];
    }

    // Steps 1 to 3 of every potential: true with value set when they decide.
    bool sharedSteps(int j1, int j2, int i1, int i2, double conflict, double& Prow, double& Pcol,
                     double& value) const {
        // Both products are set before any case is decided, because the callers still need them
        // when this returns false. With nF12 == 0 they stay 1.
        Pcol = 1.0;
        for (int l = 0; l < nF12; ++l) Pcol = Pcol * f12(i1, i2, l);
        Prow = 1.0;
        for (int l = 0; l < nF12; ++l) Prow = Prow * f12(j1, j2, l);
        // The same pair on both sides is a diagonal entry: it depends on node features alone, as
        // the square of their product.
        if (j1 == i1 && j2 == i2) {
            value = Prow * Pcol;
            return true;
        }
        // The pairs share exactly one node, so one node would get two partners, as with (0,1) and
        // (0,2). The conflict value is returned as given, not scaled by the node products.
        if ((j1 == i1 && j2 != i2) || (j2 == i2 && j1 != i1)) {
            value = conflict;
            return true;
        }
        return false;
    }

    // Sums the weighted squared differences over both edge directions and takes one exponential at
    // the end. With one feature, fG = 0.5 and d = dr = 1, S is 1 and T is about 0.368.
    double computeClique_log_linear(int j1, int j2, int i1, int i2) const {
        double Prow, Pcol, value;
        if (sharedSteps(j1, j2, i1, i2, 0.0, Prow, Pcol, value)) return value;
        double S = 0.0;
        for (int f = 0; f < nF; ++f) {
            const double d = f1(j1, i1, f) - f2(j2, i2, f);
            const double dr = f1(i1, j1, f) - f2(i2, j2, f);
            S = S + fG[f] * (d * d + dr * dr);
        }
        const double T = std::exp(-S);
        return T * Prow * Pcol;
    }

    // Adds one exponential per feature, unlike log_linear, so identical edges give T = nF rather
    // than 1.
    double computeClique_L1(int j1, int j2, int i1, int i2) const {
        double Prow, Pcol, value;
        if (sharedSteps(j1, j2, i1, i2, 0.0, Prow, Pcol, value)) return value;
        double T = 0.0;
        for (int f = 0; f < nF; ++f) {
            const double d = std::fabs(f1(j1, i1, f) - f2(j2, i2, f));
            const double dr = std::fabs(f1(i1, j1, f) - f2(i2, j2, f));
            T = T + std::exp(-fG[f] * (d + dr));
        }
        return T * Prow * Pcol;
    }

    // Compares with exact floating-point equality. A feature's weight is added once, even when
    // both directions agree.
    double computeClique_additive(int j1, int j2, int i1, int i2) const {
        double Prow, Pcol, value;
        if (sharedSteps(j1, j2, i1, i2, 0.0, Prow, Pcol, value)) return value;
        double T = 0.0;
        for (int f = 0; f < nF; ++f)
            if (f1(j1, i1, f) == f2(j2, i2, f) || f1(i1, j1, f) == f2(i2, j2, f)) T = T + fG[f];
        return T * Prow * Pcol;
    }

    // Reads only the j-to-i direction. Feature 0 uses a relative difference, where 0.0001 keeps
    // the divisor nonzero if both values are 0; features 1 and 3 use a cosine, so differences of
    // whole turns cost nothing.
    double computeClique_edges(int j1, int j2, int i1, int i2) const {
        double Prow, Pcol, value;
        if (sharedSteps(j1, j2, i1, i2, 0.0, Prow, Pcol, value)) return value;
        double S = 0.0;
        for (int f = 0; f < nF; ++f) {
            const double a = f1(j1, i1, f), b = f2(j2, i2, f);
            double t;
            if (f == 0) {
                const double q = 2.0 * (a - b) / (a + b + 0.0001);
                t = q * q;
            } else if (f == 1 || f == 3) {
                const double c = 1.0 - std::cos(a - b);
                t = c * c;
            } else {
                t = 0.0;
            }
            S = S + fG[f] * t;
        }
        const double T = std::exp(-S);
        return T * Prow * Pcol;
    }

    // Conflicts yield 0.1 here instead of 0. The test is >=, so a difference equal to the
    // threshold already counts as a mismatch, and one mismatch in either direction turns T to
    // -0.1.
    double computeClique_binary(int j1, int j2, int i1, int i2) const {
        double Prow, Pcol, value;
        if (sharedSteps(j1, j2, i1, i2, 0.1, Prow, Pcol, value)) return value;
        bool mismatch = false;
        for (int f = 0; f < nF; ++f) {
            if (std::fabs(f1(j1, i1, f) - f2(j2, i2, f)) >= fG[f]) mismatch = true;
            if (std::fabs(f1(i1, j1, f) - f2(i2, j2, f)) >= fG[f]) mismatch = true;
        }
        const double T = mismatch ? -0.1 : 1.0;
        return T * Prow * Pcol;
    }

    double computeClique(int j1, int j2, int i1, int i2) const {
        switch (cliqueMode) {
        case 0: return computeClique_L1(j1, j2, i1, i2);
        case 1: return computeClique_log_linear(j1, j2, i1, i2);
        case 2: return computeClique_edges(j1, j2, i1, i2);
        case 3: return computeClique_binary(j1, j2, i1, i2);
        case 4: return computeClique_additive(j1, j2, i1, i2);
        }
        // An unknown mode puts NaN into the off-diagonal and diagonal entries alike instead of
        // stopping.
        return std::numeric_limits<double>::quiet_NaN();
    }

    // Traversal T: calls selected(k, row) for every selected pair, in order.
    template <class F>
    void traverse(F selected) const {
        // Column k is pair (i1, i2); rows come from stored neighbours of i2 and i1.
        for (int k = 0; k < n12; ++k) {
            const int i1 = I12[k], i2 = I12[n12 + k];
            for (Index q2 = G2jc[i2]; q2 < G2jc[i2 + 1]; ++q2) {
                const long long j2 = (long long)G2ir[q2];
                for (Index q1 = G1jc[i1]; q1 < G1jc[i1 + 1]; ++q1) {
                    const long long j1 = (long long)G1ir[q1];
                    const double e = E12[std::size_t(j1) + m1 * std::size_t(j2)];
                    // Keeps one triangle by ordering pairs on the G2 node, then the G1 node. For
                    // column pair (2,1), (0,2) passes since 2 > 1, while (0,1) is dropped since 0
                    // < 2. Subtracting 1 makes the row 0-based.
                    if (e != 0 && (j2 > i2 || (j2 == i2 && j1 >= i1))) selected(k, e - 1);
                }
            }
        }
    }

    // Pass 1.
    long long countEntries() {
        nnz = 0;
        traverse([&](int, double) { ++nnz; });
        return nnz;
    }

    // Passes 3 to 5 into Wjc (n12 + 1), Wir and Wpr (nnz each).
    void assemble(Index* jc, Index* ir, double* pr) {
        Wjc = jc;
        Wir = ir;
        Wpr = pr;
        // Relies on nnz from countEntries with unchanged inputs; the writes below have no bound of
        // their own.
        Wcol.assign(std::size_t(nnz), 0);
        long long e = 0;
        traverse([&](int k, double row) {
            Wir[e] = Index(row);
            Wcol[e] = k;
            ++e;
        });
        e = 0;
        // Entries arrive with ascending k, so one cursor suffices and an empty column repeats the
        // next start. Wcol = 0, 0, 2 with n12 = 3 gives Wjc = 0, 2, 2, 3.
        for (int j = 0; j < n12; ++j) {
            Wjc[j] = Index(e);
            while (e < nnz && Wcol[e] == j) ++e;
        }
        Wjc[n12] = Index(e);
        for (int k = 0; k < n12; ++k)
            for (Index q = Wjc[k]; q < Wjc[k + 1]; ++q) {
                const int r = int(Wir[q]);
                Wpr[q] = computeClique(I12[r], I12[n12 + r], I12[k], I12[n12 + k]);
            }
    }

    // An existing matrix to normalize.
    void setMatrix(Index* jc, Index* ir, double* pr) {
        // nnz is left alone, since the normalizations find their ranges through Wjc. They
        // overwrite the caller's pr.
        Wjc = jc;
        Wir = ir;
        Wpr = pr;
    }

    // g picks the graph: 0 for G1, otherwise G2. Starting at epsilon keeps the later divisors
    // above zero even where W sums to 0.
    void computeD(std::vector<double>& D, int n, int g) {
        D.assign(std::size_t(n) * n, std::numeric_limits<double>::epsilon());
        for (int k = 0; k < n12; ++k)
            for (Index q = Wjc[k]; q < Wjc[k + 1]; ++q) {
                const int r = int(Wir[q]);
                const int j1 = I12[r], j2 = I12[n12 + r], i1 = I12[k], i2 = I12[n12 + k];
                const int a = g == 0 ? j1 : j2, b = g == 0 ? i1 : i2;
                const double x = Wpr[q];
                // Absolute values, since binary mode yields negative entries that would otherwise
                // cancel.
                D[std::size_t(a) + std::size_t(n) * b] += std::fabs(x);
                // Only one triangle is stored, so the mirrored entry is added here, except on the
                // diagonal. If a == b for different pairs, both additions hit one cell: x = 0.5
                // adds 1.0.
                if (!(j1 == i1 && j2 == i2)) D[std::size_t(b) + std::size_t(n) * a] += std::fabs(x);
            }
    }
    void computeD1() { computeD(D1, n1, 0); }
    void computeD2() { computeD(D2, n2, 1); }

    // Needs D computed from the current W beforehand.
    void normalize_D(const std::vector<double>& D, int n, int g) {
        for (int k = 0; k < n12; ++k)
            for (Index q = Wjc[k]; q < Wjc[k + 1]; ++q) {
                const int r = int(Wir[q]);
                const int a = g == 0 ? I12[r] : I12[n12 + r];
                const int b = g == 0 ? I12[k] : I12[n12 + k];
                Wpr[q] = Wpr[q] / D[std::size_t(a) + std::size_t(n) * b];
            }
    }
    void normalize_D1() { normalize_D(D1, n1, 0); }
    void normalize_D2() { normalize_D(D2, n2, 1); }

    void normalize_D1D2() {
        for (int k = 0; k < n12; ++k)
            for (Index q = Wjc[k]; q < Wjc[k + 1]; ++q) {
                const int r = int(Wir[q]);
                const double d1 = D1[std::size_t(I12[r]) + std::size_t(n1) * I12[k]];
                const double d2 = D2[std::size_t(I12[n12 + r]) + std::size_t(n2) * I12[n12 + k]];
                // The product is formed first and divided by once; two successive divisions could
                // round differently.
                const double d = d1 * d2;
                Wpr[q] = Wpr[q] / d;
            }
    }

    // The normalization step; false for an unknown text.
    bool normalize(const std::string& normalization, int nbIter) {
        if (normalization == "none") return true;
        if (normalization == "D1") {
            computeD1();
            normalize_D1();
        } else if (normalization == "D2") {
            computeD2();
            normalize_D2();
        } else if (normalization == "D1D2") {
            // Both marginals come from the same unscaled W, so neither sees the other's effect.
            computeD1();
            computeD2();
            normalize_D1D2();
        } else if (normalization == "iterative") {
            // Here D2 is computed from W already divided by D1, so the order matters. An nbIter of
            // 0 leaves W unchanged.
            for (int i = 0; i < nbIter; ++i) {
                computeD1();
                normalize_D1();
                computeD2();
                normalize_D2();
            }
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace literal

#endif
