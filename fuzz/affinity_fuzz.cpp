// Fuzzes the affinity assembly and the marginal normalizations on random
// graphs (up to 6 nodes, any pattern, self-loops included) and candidate
// tables, with the guarantees the module's entry gives and no more: candidate
// nodes below both the graph's row count and the feature size (which the
// option "n1n2" may make differ), E12 sized by the graphs' row counts and
// feature arrays by the feature sizes, all exactly sized. The passes run as
// the module runs them (affinity_parallel.h): on the calling thread, or, one
// case in eight, split over 2 or 3 threads in chunks of a grain of 1 to 64.
// Input: a mode byte, the sizes, the two patterns, the candidate cells, the
// numbering faults, the features, the normalization and the split.
// - The counting pass must refuse exactly the numberings whose rows leave
//   0 .. n12-1 or fail to increase in a column, naming the first fault in
//   traversal order as the literal steps meet it; with the grid's
//   column-major numbering it must accept, and W is then in lower-triangle
//   storage.
// - An accepted W (pattern, values of each of the five potentials), its
//   normalization and the marginals equal the literal steps bit for bit
//   (any NaN matching any NaN); the entry tables agree with the pattern.
#include "affinity_literal.h"
#include "affinity_parallel.h"
#include "sparse_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// The first fault of the literal traversal: a row outside 0 .. n12-1, or a
// row not above the previous one of its column.
PatternCheck firstLiteralFault(const literal::GraphMatching<Index>& lit) {
    PatternCheck fault;
    int column = -1;
    double previous = -1;
    lit.traverse([&](int k, double row) {
        if (!fault.rowsInRange || !fault.rowsIncrease) return;
        if (k != column) {
            column = k;
            previous = -1;
        }
        if (!(row > -1.0 && row < double(lit.n12)))
            fault.rowsInRange = false;
        else if (std::trunc(row) <= previous)
            fault.rowsIncrease = false;
        else
            previous = std::trunc(row);
    });
    return fault;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t mode = in.byte();
    const bool raw = mode & 1;
    const int cliqueMode = (mode >> 1) % kPotentialCount;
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
    // A thread start costs more than these passes: most cases stay on one.
    const bool split = in.byte() >= 224;
    const std::size_t grain = in.below(64) + 1;
    setenv("GM_THREADS", split ? (in.byte() & 1 ? "3" : "2") : "1", 1);
    const std::size_t traversalGrain = split ? grain : kTraversalGrain;
    const std::size_t valueGrain = split ? grain : kValueGrain;
    const std::size_t entryGrain = split ? grain : kEntryGrain;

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
    std::vector<double> work(std::size_t(n12) + 1);
    traversalWork(graphs, work.data());
    std::vector<Index> Wjc(std::size_t(n12) + 1);
    countColumnsSplit(graphs, work.data(), Wjc.data() + 1, traversalGrain);
    const PatternCheck pattern = firstFault(Wjc.data() + 1, n12);
    const PatternCheck literalFault = firstLiteralFault(lit);
    check(pattern.rowsInRange == literalFault.rowsInRange &&
          pattern.rowsIncrease == literalFault.rowsIncrease);
    const bool accepted = pattern.rowsInRange && pattern.rowsIncrease;
    if (faults == 0) check(accepted);
    if (!accepted) return 0;

    // Assembly, as the module's compute_W runs it, against the literal steps.
    const std::size_t nnz = std::size_t(columnStartsFromCounts(Wjc.data(), n12));
    std::vector<Index> Wir(nnz);
    std::vector<double> Wpr(nnz);
    const AffinityFeatures x{F1.data(), F2.data(), F12.data(), fG.data(), n1, n2, nF, nF12};
    std::vector<double> P(static_cast<std::size_t>(n12));
    writePatternSplit(graphs, work.data(), Wjc.data(), Wir.data(), x, P.data(), traversalGrain);
    const ValuePass<Index> pass = valuePassFor<Index>(cliqueMode);
    check(pass != nullptr);
    fillValuesSplit(pass, x, I12.data(), n12, P.data(), Wjc.data(), Wir.data(), Wpr.data(), valueGrain);

    check(std::size_t(lit.countEntries()) == nnz);
    std::vector<Index> litJc(std::size_t(n12) + 1), litIr(nnz);
    std::vector<double> litPr(nnz);
    lit.assemble(litJc.data(), litIr.data(), litPr.data());
    check(Wjc == litJc && Wir == litIr && sameValues(Wpr, litPr));
    if (faults == 0)
        for (int k = 0; k < n12; ++k)
            for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) check(Wir[e] >= k);

    std::vector<std::int32_t> nodes(4 * nnz), positions(2 * nnz);
    writeEntryNodesSplit(I12.data(), n12, Wjc.data(), Wir.data(), nnz, nodes.data(), entryGrain);
    writeEntryPositionsSplit(n12, Wjc.data(), Wir.data(), nnz, positions.data(), entryGrain);
    for (int k = 0; k < n12; ++k)
        for (Index e = Wjc[k]; e < Wjc[k + 1]; ++e) {
            const std::size_t at = std::size_t(e), r = std::size_t(Wir[e]);
            check(positions[at] == std::int32_t(r) + 1 && positions[at + nnz] == k + 1);
            check(nodes[at] == I12[r] + 1 && nodes[at + nnz] == I12[n12 + r] + 1);
            check(nodes[at + 2 * nnz] == I12[k] + 1 && nodes[at + 3 * nnz] == I12[n12 + k] + 1);
        }

    // The normalization step, as GraphMatching::normalize runs it (the
    // marginals on the calling thread, the divisions split).
    const AffinityMatrix<Index> W{Wpr.data(), Wir.data(), Wjc.data(), I12.data(), n12};
    std::vector<double> D1(std::size_t(n1) * n1), D2(std::size_t(n2) * n2);
    const auto marginals1 = [&] { computeMarginals(W, 0, n1, 0, n1, D1.data()); };
    const auto marginals2 = [&] { computeMarginals(W, 1, n2, 0, n2, D2.data()); };
    if (normalization == "D1") {
        marginals1();
        divideByMarginalsSplit(W, 0, n1, D1.data(), entryGrain);
    } else if (normalization == "D2") {
        marginals2();
        divideByMarginalsSplit(W, 1, n2, D2.data(), entryGrain);
    } else if (normalization == "D1D2") {
        marginals1();
        marginals2();
        divideByJointMarginalsSplit(W, n1, D1.data(), n2, D2.data(), entryGrain);
    } else if (normalization == "iterative") {
        for (int round = 0; round < nbIter; ++round) {
            marginals1();
            divideByMarginalsSplit(W, 0, n1, D1.data(), entryGrain);
            marginals2();
            divideByMarginalsSplit(W, 1, n2, D2.data(), entryGrain);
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
