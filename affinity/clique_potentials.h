// The five clique potentials: the value of the affinity between the row match
// (j1, j2) and the column match (i1, i2), node numbers 0-based (j1, i1 in
// graph 1, j2, i2 in graph 2). Host-free: features are read directly from the
// column-major arrays; offsets are formed in size_t, so tables of more than
// INT_MAX elements are addressed correctly. The caller guarantees node
// numbers below n1 and n2 and arrays of the sizes below.
#ifndef CLIQUE_POTENTIALS_H
#define CLIQUE_POTENTIALS_H

#include <cmath>
#include <cstddef>
#include <string_view>
#include <tuple>

struct AffinityFeatures {
    const double* F1;   // n1 x n1 x nF: F1(a, b, f), feature f of the ordered pair (a, b)
    const double* F2;   // n2 x n2 x nF
    const double* F12;  // n1 x n2 x nF12: F12(a, b, l), feature l of the candidate (a, b)
    const double* fG;   // nF weights (thresholds of the binary potential)
    int n1, n2, nF, nF12;
};

// Product of F12(a, b, l) over l = 0 .. nF12-1, in ascending l, from 1.0.
inline double nodeProduct(const AffinityFeatures& x, int a, int b) {
    const std::size_t layer = std::size_t(x.n1) * std::size_t(x.n2);
    const std::size_t offset = std::size_t(a) + std::size_t(x.n1) * std::size_t(b);
    double p = 1.0;
    for (int l = 0; l < x.nF12; ++l) p *= x.F12[offset + layer * std::size_t(l)];
    return p;
}

// The edge features of one pair of matches: a(f) = F1(j1, i1, f) against
// b(f) = F2(j2, i2, f), and the same pair the other way round, ar(f) =
// F1(i1, j1, f) against br(f) = F2(i2, j2, f); w(f) = fG[f].
// Offsets are kept apart from the arrays, so that nothing is formed from the
// pointer of an empty feature array.
class PairFeatures {
public:
    PairFeatures(const AffinityFeatures& x, int j1, int j2, int i1, int i2)
        : x_(x),
          a_(std::size_t(j1) + std::size_t(x.n1) * std::size_t(i1)),
          ar_(std::size_t(i1) + std::size_t(x.n1) * std::size_t(j1)),
          b_(std::size_t(j2) + std::size_t(x.n2) * std::size_t(i2)),
          br_(std::size_t(i2) + std::size_t(x.n2) * std::size_t(j2)),
          layer1_(std::size_t(x.n1) * std::size_t(x.n1)),
          layer2_(std::size_t(x.n2) * std::size_t(x.n2)) {}

    int nF() const { return x_.nF; }
    double a(int f) const { return x_.F1[a_ + layer1_ * std::size_t(f)]; }
    double ar(int f) const { return x_.F1[ar_ + layer1_ * std::size_t(f)]; }
    double b(int f) const { return x_.F2[b_ + layer2_ * std::size_t(f)]; }
    double br(int f) const { return x_.F2[br_ + layer2_ * std::size_t(f)]; }
    double w(int f) const { return x_.fG[f]; }

private:
    const AffinityFeatures& x_;
    std::size_t a_, ar_, b_, br_, layer1_, layer2_;
};

// Pair terms T. Sums start at 0.0 and add in ascending feature order; each
// potential also names the value of two matches that share one node.

// "log_linear": exp(-sum_f w_f ((a_f - b_f)^2 + (ar_f - br_f)^2)).
struct LogLinearPotential {
    static constexpr double conflict = 0.0;
    static double term(const PairFeatures& p) {
        double S = 0.0;
        for (int f = 0; f < p.nF(); ++f) {
            const double d = p.a(f) - p.b(f), dr = p.ar(f) - p.br(f);
            S += p.w(f) * (d * d + dr * dr);
        }
        return std::exp(-S);
    }
};

// "L1": sum_f exp(-w_f (|a_f - b_f| + |ar_f - br_f|)), one exponential per feature.
struct L1Potential {
    static constexpr double conflict = 0.0;
    static double term(const PairFeatures& p) {
        double T = 0.0;
        for (int f = 0; f < p.nF(); ++f)
            T += std::exp(-p.w(f) * (std::fabs(p.a(f) - p.b(f)) + std::fabs(p.ar(f) - p.br(f))));
        return T;
    }
};

// "additive": the sum of w_f over the features equal in either direction
// (exact equality, so NaN never counts).
struct AdditivePotential {
    static constexpr double conflict = 0.0;
    static double term(const PairFeatures& p) {
        double T = 0.0;
        for (int f = 0; f < p.nF(); ++f)
            if (p.a(f) == p.b(f) || p.ar(f) == p.br(f)) T += p.w(f);
        return T;
    }
};

// "edges": one direction only. Feature 0 by its relative difference (the
// guard 0.0001 keeps a zero sum off the denominator), features 1 and 3 as
// angles; every other feature adds its weight times 0, so an infinite or NaN
// weight still makes the sum NaN.
struct EdgesPotential {
    static constexpr double conflict = 0.0;
    static double term(const PairFeatures& p) {
        double S = 0.0;
        for (int f = 0; f < p.nF(); ++f) {
            double t = 0.0;
            if (f == 0) {
                const double q = 2.0 * (p.a(f) - p.b(f)) / (p.a(f) + p.b(f) + 0.0001);
                t = q * q;
            } else if (f == 1 || f == 3) {
                const double c = 1.0 - std::cos(p.a(f) - p.b(f));
                t = c * c;
            }
            S += p.w(f) * t;
        }
        return std::exp(-S);
    }
};

// "binary": -0.1 when a difference in either direction reaches its threshold
// w_f for some feature (a comparison with NaN is no mismatch), else 1.
struct BinaryPotential {
    static constexpr double conflict = 0.1;
    static double term(const PairFeatures& p) {
        for (int f = 0; f < p.nF(); ++f)
            if (std::fabs(p.a(f) - p.b(f)) >= p.w(f) || std::fabs(p.ar(f) - p.br(f)) >= p.w(f))
                return -0.1;
        return 1.0;
    }
};

// The potential from the two matches' node products: Prow * Pcol for the same
// match, the conflict value for two matches sharing one node, else
// T * Prow * Pcol, left to right.
template <class Potential>
double cliqueFromProducts(const AffinityFeatures& x, int j1, int j2, int i1, int i2, double Prow,
                          double Pcol) {
    if (j1 == i1 && j2 == i2) return Prow * Pcol;
    if (j1 == i1 || j2 == i2) return Potential::conflict;
    return Potential::term(PairFeatures(x, j1, j2, i1, i2)) * Prow * Pcol;
}

template <class Potential>
double clique(const AffinityFeatures& x, int j1, int j2, int i1, int i2) {
    const double Pcol = nodeProduct(x, i1, i2);
    const double Prow = nodeProduct(x, j1, j2);
    return cliqueFromProducts<Potential>(x, j1, j2, i1, i2, Prow, Pcol);
}

// The potentials by the text of the option "cliqueModeString" and by code
// (GraphMatching's cliqueMode): the one table from which the option reader,
// the dispatcher computeClique and the value pass select.
template <class P>
struct PotentialRow {
    using potential = P;
    const char* name;
    int code;
};

inline constexpr std::tuple kPotentials{
    PotentialRow<L1Potential>{"L1", 0},
    PotentialRow<LogLinearPotential>{"log_linear", 1},
    PotentialRow<EdgesPotential>{"edges", 2},
    PotentialRow<BinaryPotential>{"binary", 3},
    PotentialRow<AdditivePotential>{"additive", 4},
};
inline constexpr int kPotentialCount = int(std::tuple_size_v<decltype(kPotentials)>);

// Calls f with the row of code and returns true; false, without a call, when
// no row has that code.
template <class F>
bool withPotential(int code, F&& f) {
    return std::apply([&](const auto&... row) { return ((row.code == code && (f(row), true)) || ...); },
                      kPotentials);
}

// The code of the potential named name (whole text, case included); -1 for
// any other text.
inline int potentialCode(std::string_view name) {
    int code = -1;
    std::apply([&](const auto&... row) { ((name == row.name && (code = row.code, true)) || ...); },
               kPotentials);
    return code;
}

#endif
