// Fuzzes the affinity assembly and the marginal normalizations on random
// graphs (up to 6 nodes, any pattern, self-loops included) and candidate
// tables, with the guarantees the module's entry gives and no more: candidate
// nodes below both the graph's row count and the feature size (which the
// option "n1n2" may make differ), E12 sized by the graphs' row counts and
// feature arrays by the feature sizes, all exactly sized. Input: a mode byte,
// the sizes, the two patterns, the candidate cells, the numbering faults, the
// features and the normalization.
// - The counting pass must refuse exactly the numberings whose rows leave
//   0 .. n12-1 or fail to increase in a column (traversal order, as the
//   literal steps give them); with the grid's column-major numbering it must
//   accept, and W is then in lower-triangle storage.
// - An accepted W (pattern, values of each of the five potentials), its
//   normalization and the marginals equal the literal steps bit for bit
//   (any NaN matching any NaN); the entry tables agree with the pattern.
#include "affinity_assembly.h"
#include "affinity_literal.h"
#include "marginal_normalization.h"
#include "sparse_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Index = std::int64_t;

bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(std::memcmp(&a[i], &b[i], sizeof(double)) == 0 || (a[i] != a[i] && b[i] != b[i])))
            return false;
    return true;
}

// Feature values: small ones with ties (so "additive" and "binary" decide
// both ways), now and then NaN, infinities and large values; or any double.
double feature(FuzzInput& in, bool raw) {
    if (raw) return in.rawDouble();
    const std::uint8_t code = in.byte();
    switch (code) {
        case 250: return std::numeric_limits<double>::quiet_NaN();
        case 251: return std::numeric_limits<double>::infinity();
        case 252: return -std::numeric_limits<double>::infinity();
        case 253: return 1e300;
        case 254: return -0.0;
        case 255: return 1e-310;
    }
    return double(code % 9) / 2 - 2;
}

std::vector<double> features(FuzzInput& in, std::size_t n, bool raw) {
    std::vector<double> v(n);
    for (double& e : v) e = feature(in, raw);
    return v;
}

// Whether the literal traversal gives rows in 0 .. n12-1, increasing in
// every column.
bool numberingValid(const literal::GraphMatching<Index>& lit) {
    bool valid = true;
    int column = -1;
    double previous = -1;
    lit.traverse([&](int k, double row) {
        if (k != column) {
            column = k;
            previous = -1;
        }
        if (!(row > -1.0 && row < double(lit.n12))) valid = false;
        else if (std::trunc(row) <= previous) valid = false;
        else previous = std::trunc(row);
    });
    return valid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    const bool raw = mode & 1;
    const int cliqueMode = (mode >> 1) % 5;
    const int m1 = in.byte() % 7, m2 = in.byte() % 7;          // graph row counts
    const int n1 = std::max(0, m1 + int(in.byte() % 5) - 2);  // feature sizes ("n1n2")
    const int n2 = std::max(0, m2 + int(in.byte() % 5) - 2);
    const int nF = in.byte() % 4, nF12 = in.byte() % 3;
    const auto any = [](int, int) { return Entry::maybe; };
    const SparseInput G1 = readPattern(in, m1, m1, any), G2 = readPattern(in, m2, m2, any);

    // Candidates: cells of the grid of nodes valid in both sizes, numbered in
    // column-major order; then up to three numbering faults.
    const int c1 = std::min(m1, n1), c2 = std::min(m2, n2);
    const unsigned density = in.byte();
    std::vector<double> E12(std::size_t(m1) * std::size_t(m2), 0.0);
    std::vector<int> nodes1, nodes2;
    for (int b = 0; b < c2; ++b)
        for (int a = 0; a < c1; ++a)
            if (in.byte() < density) {
                nodes1.push_back(a);
                nodes2.push_back(b);
                E12[std::size_t(a) + std::size_t(m1) * b] = double(nodes1.size());
            }
    const int n12 = int(nodes1.size());
    std::vector<int> I12(nodes1);
    I12.insert(I12.end(), nodes2.begin(), nodes2.end());
    const int faults = (mode >> 4) & 3;
    for (int f = 0; f < faults && !E12.empty(); ++f) {
        const std::size_t cell = in.below(E12.size());
        const double choices[] = {0.0, double(n12) + 1, std::numeric_limits<double>::quiet_NaN(), -1.0,
                                  0.5, 1.0, double(n12), double(in.below(std::size_t(n12) + 1)),
                                  std::numeric_limits<double>::infinity(), 1e300};
        E12[cell] = choices[in.byte() % 10];
    }

    const std::vector<double> F1 = features(in, std::size_t(n1) * n1 * nF, raw);
    const std::vector<double> F2 = features(in, std::size_t(n2) * n2 * nF, raw);
    const std::vector<double> F12 = features(in, std::size_t(n1) * n2 * nF12, raw);
    const std::vector<double> fG = features(in, std::size_t(nF), raw);
    const char* normalizations[] = {"none", "D1", "D2", "D1D2", "iterative"};
    const std::string normalization = normalizations[in.byte() % 5];
    const int nbIter = in.byte() % 4;

    literal::GraphMatching<Index> lit;
    lit.G1ir = G1.ir.data();
    lit.G1jc = G1.jc.data();
    lit.G2ir = G2.ir.data();
    lit.G2jc = G2.jc.data();
    lit.m1 = std::size_t(m1);
    lit.F1 = F1.data();
    lit.F2 = F2.data();
    lit.F12 = F12.data();
    lit.E12 = E12.data();
    lit.fG = fG.data();
    lit.I12 = I12.data();
    lit.n1 = n1;
    lit.n2 = n2;
    lit.n12 = n12;
    lit.nF = nF;
    lit.nF12 = nF12;
    lit.cliqueMode = cliqueMode;
    const AffinityGraphs<Index> graphs{G1.ir.data(), G1.jc.data(), G2.ir.data(), G2.jc.data(),
                                       std::size_t(m1), E12.data(), I12.data(), n12};
    std::vector<Index> Wjc(std::size_t(n12) + 1);
    const PatternCheck pattern = countColumns(graphs, 0, n12, Wjc.data() + 1);
    const bool accepted = pattern.rowsInRange && pattern.rowsIncrease;
    check(accepted == numberingValid(lit));
    if (faults == 0) check(accepted);
    if (!accepted) return 0;

    // Assembly, as the module's compute_W runs it, against the literal steps.
    const std::size_t nnz = std::size_t(columnStartsFromCounts(Wjc.data(), n12));
    std::vector<Index> Wir(nnz);
    std::vector<double> Wpr(nnz);
    writePattern(graphs, 0, n12, Wjc.data(), Wir.data());
    const AffinityFeatures x{F1.data(), F2.data(), F12.data(), fG.data(), n1, n2, nF, nF12};
    std::vector<double> P(static_cast<std::size_t>(n12));
    candidateProducts(x, I12.data(), n12, 0, n12, P.data());
    check(fillValuesFor(cliqueMode, x, I12.data(), n12, P.data(), 0, n12, Wjc.data(), Wir.data(),
                        Wpr.data()));

    check(std::size_t(lit.countEntries()) == nnz);
    std::vector<Index> litJc(std::size_t(n12) + 1), litIr(nnz);
    std::vector<double> litPr(nnz);
    lit.assemble(litJc.data(), litIr.data(), litPr.data());
    check(Wjc == litJc && Wir == litIr && sameValues(Wpr, litPr));
    if (faults == 0)
        for (int k = 0; k < n12; ++k)
            for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) check(Wir[e] >= k);

    std::vector<std::int32_t> nodes(4 * nnz), positions(2 * nnz);
    writeEntryNodes(I12.data(), n12, 0, n12, Wjc.data(), Wir.data(), nnz, nodes.data());
    writeEntryPositions(0, n12, Wjc.data(), Wir.data(), nnz, positions.data());
    for (int k = 0; k < n12; ++k)
        for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) {
            const std::size_t at = std::size_t(e), r = std::size_t(Wir[e]);
            check(positions[at] == std::int32_t(r) + 1 && positions[at + nnz] == k + 1);
            check(nodes[at] == I12[r] + 1 && nodes[at + nnz] == I12[n12 + r] + 1);
            check(nodes[at + 2 * nnz] == I12[k] + 1 && nodes[at + 3 * nnz] == I12[n12 + k] + 1);
        }

    // The normalization step, as GraphMatching::normalize runs it.
    const AffinityMatrix<Index> W{Wpr.data(), Wir.data(), Wjc.data(), I12.data(), n12};
    std::vector<double> D1(std::size_t(n1) * n1), D2(std::size_t(n2) * n2);
    const auto marginals1 = [&] { computeMarginals(W, 0, n1, 0, n1, D1.data()); };
    const auto marginals2 = [&] { computeMarginals(W, 1, n2, 0, n2, D2.data()); };
    if (normalization == "D1") {
        marginals1();
        divideByMarginals(W, 0, n1, D1.data(), 0, n12);
    } else if (normalization == "D2") {
        marginals2();
        divideByMarginals(W, 1, n2, D2.data(), 0, n12);
    } else if (normalization == "D1D2") {
        marginals1();
        marginals2();
        divideByJointMarginals(W, n1, D1.data(), n2, D2.data(), 0, n12);
    } else if (normalization == "iterative") {
        for (int round = 0; round < nbIter; ++round) {
            marginals1();
            divideByMarginals(W, 0, n1, D1.data(), 0, n12);
            marginals2();
            divideByMarginals(W, 1, n2, D2.data(), 0, n12);
        }
    }
    check(lit.normalize(normalization, nbIter));
    check(sameValues(Wpr, litPr));
    // The marginals of the result, as mex_normalize_affinity returns them.
    marginals1();
    marginals2();
    lit.computeD1();
    lit.computeD2();
    check(sameValues(D1, lit.D1) && sameValues(D2, lit.D2));
    return 0;
}
