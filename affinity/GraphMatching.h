// GraphMatching: one graph-matching problem for the length of one module call:
// two graphs, their edge features, node-pair features and candidate matches,
// the sparse affinity matrix W between the candidates, its marginal tables
// and the options. The entry points the fields at the host's inputs; the
// arithmetic runs in the host-free cores (clique_potentials.h,
// affinity_assembly.h, marginal_normalization.h), so the object only adds
// reading options, checking inputs and creating W.
#ifndef GRAPH_MATCHING_H
#define GRAPH_MATCHING_H

#include "mex.h"
#include "clique_potentials.h"
#include "marginal_normalization.h"
#include "mex_interrupt.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

class GraphMatching {
public:
    mxArray* W = nullptr;         // n12 x n12 sparse double; passes to the host as output 1
    const mxArray* G1 = nullptr;  // n1 x n1 sparse: only its pattern is read
    const mxArray* G2 = nullptr;  // n2 x n2 sparse
    const double* F1 = nullptr;   // n1 x n1 x nF
    const double* F2 = nullptr;   // n2 x n2 x nF
    const double* E12 = nullptr;  // candidate numbers, rows(G1) x rows(G2), 0 for no candidate
    std::vector<int> I12;         // n12 x 2 candidate nodes, 0-based
    const double* F12 = nullptr;  // n1 x n2 x nF12
    const double* fG = nullptr;   // nF weights
    double* Wpr = nullptr;
    int n1 = 0;
    int n2 = 0;
    int n12 = 0;
    int nnz = 0;
    int nF = 0;
    int nF12 = 0;
    mwIndex* Wir = nullptr;
    mwIndex* Wjc = nullptr;
    std::vector<double> D1;       // n1 x n1 marginals
    std::vector<double> D2;       // n2 x n2 marginals
    std::string normalization;
    int nbIter = 0;
    std::string cliqueModeString;
    int cliqueMode = 1;
    // Ctrl-C: every pass of compute_W and normalize asks it, and the host's
    // interrupt is raised after the pass it stopped.
    HostInterrupt interrupt;

    // Potentials, all (j1, j2, i1, i2): the row match's nodes, then the column
    // match's. computeClique calls the one cliqueMode selects.
    virtual double computeClique(int j1, int j2, int i1, int i2);
    virtual double computeClique_log_linear(int j1, int j2, int i1, int i2);
    virtual double computeClique_additive(int j1, int j2, int i1, int i2);
    virtual double computeClique_L1(int j1, int j2, int i1, int i2);
    virtual double computeClique_edges(int j1, int j2, int i1, int i2);
    virtual double computeClique_binary(int j1, int j2, int i1, int i2);

    // Reads "n1n2", "normalization", "nbIter" and "cliqueModeString".
    void deserializeOptions(const mxArray* options);
    // Candidate list A (n12 x 2, 1-based, double or int32) into I12 and n12.
    void readCandidates(const mxArray* A);
    // No candidate node above the graph sizes n1, n2.
    void checkCandidateBounds() const;
    // Every candidate node within [0, n1) and [0, n2), both columns present.
    void checkCandidates() const;

    // Builds W from the graphs, E12 and the selected potential.
    void compute_W();
    // Divides W by its marginals as normalization selects.
    void normalize();
    void computeD1();
    void computeD2();
    void normalize_D1();
    void normalize_D2();
    // W divided by the product of both marginals.
    void normalize_D1D2();

private:
    AffinityFeatures features() const;
    AffinityMatrix<mwIndex> matrix() const;
};

// The size of A's third dimension (1 for fewer than 3), as the host holds it.
std::size_t hostSize3(const mxArray* A);
// Whether A is a full double array holding at least the product of the
// sizes (a product beyond size_t exceeds every array).
bool fullDoubleOf(const mxArray* A, std::initializer_list<std::size_t> sizes);

#endif
