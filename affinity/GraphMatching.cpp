#include "GraphMatching.h"
#include "affinity_parallel.h"
#include "mex_util.h"
#include "sparse_output.h"

#include <algorithm>
#include <cstdint>

AffinityFeatures GraphMatching::features() const {
    return {F1, F2, F12, fG, n1, n2, nF, nF12};
}

AffinityMatrix<mwIndex> GraphMatching::matrix() const {
    return {Wpr, Wir, Wjc, I12.data(), n12};
}

// The virtual operation of each potential of kPotentials.
using CliqueOperation = double (GraphMatching::*)(int, int, int, int);
static CliqueOperation operationOf(PotentialRow<L1Potential>) { return &GraphMatching::computeClique_L1; }
static CliqueOperation operationOf(PotentialRow<LogLinearPotential>) {
    return &GraphMatching::computeClique_log_linear;
}
static CliqueOperation operationOf(PotentialRow<EdgesPotential>) { return &GraphMatching::computeClique_edges; }
static CliqueOperation operationOf(PotentialRow<BinaryPotential>) {
    return &GraphMatching::computeClique_binary;
}
static CliqueOperation operationOf(PotentialRow<AdditivePotential>) {
    return &GraphMatching::computeClique_additive;
}

// Through the virtual operation, so that an override of it is the one called.
double GraphMatching::computeClique(int j1, int j2, int i1, int i2) {
    double value = 0;
    if (!withPotential(cliqueMode, [&](const auto& row) { value = (this->*operationOf(row))(j1, j2, i1, i2); }))
        ERROR_HERE;
    return value;
}

double GraphMatching::computeClique_log_linear(int j1, int j2, int i1, int i2) {
    return clique<LogLinearPotential>(features(), j1, j2, i1, i2);
}

double GraphMatching::computeClique_additive(int j1, int j2, int i1, int i2) {
    return clique<AdditivePotential>(features(), j1, j2, i1, i2);
}

double GraphMatching::computeClique_L1(int j1, int j2, int i1, int i2) {
    return clique<L1Potential>(features(), j1, j2, i1, i2);
}

double GraphMatching::computeClique_edges(int j1, int j2, int i1, int i2) {
    return clique<EdgesPotential>(features(), j1, j2, i1, i2);
}

double GraphMatching::computeClique_binary(int j1, int j2, int i1, int i2) {
    return clique<BinaryPotential>(features(), j1, j2, i1, i2);
}

void GraphMatching::deserializeOptions(const mxArray* options) {
    if (isField(options, "n1n2")) {
        std::vector<double> n1n2;
        mxArray2array(getFieldByName(options, 0, "n1n2"), n1n2, 0);
        ASSERT(n1n2.size()==2);
        ASSERT(fitsInt(n1n2[0])&&fitsInt(n1n2[1]));
        n1 = int(n1n2[0]);
        n2 = int(n1n2[1]);
    }
    if (isField(options, "normalization"))
        mxArray2array(getFieldByName(options, 0, "normalization"), normalization);
    if (normalization == "iterative") ASSERT(isField(options,"nbIter"));
    // A round count: a huge value is as good as the largest int, NaN as none.
    if (isField(options, "nbIter"))
        nbIter = saturateInt(mxGetScalar(getFieldByName(options, 0, "nbIter")));
    cliqueModeString = "log_linear";
    if (isField(options, "cliqueModeString"))
        mxArray2array(getFieldByName(options, 0, "cliqueModeString"), cliqueModeString);
    cliqueMode = potentialCode(cliqueModeString);
    if (cliqueMode < 0) ERROR_HERE;
}

// Whether the reader converts every element of the candidate list A, minus 1,
// to int without overflow. Storage the reader refuses (another class, sparse)
// counts as converting, so that the reader raises its own error.
static bool candidatesConvert(const mxArray* A) {
    if (mxIsSparse(A)) return true;
    const std::size_t n = mxGetNumberOfElements(A);
    if (mxIsDouble(A)) {
        const double* v = mxGetPr(A);
        return std::all_of(v, v + n, [](double x) { return fitsInt(x - 1); });
    }
    if (mxGetClassID(A) == mxINT32_CLASS) {
        const std::int32_t* v = static_cast<const std::int32_t*>(mxGetData(A));
        return std::none_of(v, v + n, [](std::int32_t x) { return x == INT32_MIN; });
    }
    return true;
}

void GraphMatching::readCandidates(const mxArray* A) {
    // The reader holds the list in an int-sized vector.
    ASSERT(mxGetM(A)<=INT_MAX&&mxGetNumberOfElements(A)<=INT_MAX);
    ASSERT(candidatesConvert(A));
    mxArray2array(A, I12, -1);
    n12 = mxGetM2(A);
}

void GraphMatching::checkCandidateBounds() const {
    // 1 + the largest node of the first n12 entries and of the rest; 0 where
    // there is none (an empty list, or a list without a second column, which
    // checkCandidates refuses).
    const auto secondColumn = I12.begin() + std::min(I12.size(), std::size_t(n12));
    long long n1_max = 0, n2_max = 0;
    if (I12.begin() != secondColumn) n1_max = 1LL + *std::max_element(I12.begin(), secondColumn);
    if (secondColumn != I12.end()) n2_max = 1LL + *std::max_element(secondColumn, I12.end());
    ASSERT(n1_max<=n1 && n2_max<=n2);
}

void GraphMatching::checkCandidates() const {
    ASSERT(n1>=0&&n2>=0);
    ASSERT(I12.size()>=2*std::size_t(n12));
    for (int m = 0; m < n12; ++m)
        ASSERT(0<=I12[m]&&I12[m]<n1&&0<=I12[n12+m]&&I12[n12+m]<n2);
}

void GraphMatching::compute_W() {
    const AffinityGraphs<mwIndex> graphs{mxGetIr(G1), mxGetJc(G1), mxGetIr(G2), mxGetJc(G2),
                                         mxGetM(G1), E12, I12.data(), n12};
    // Counting pass into W's column starts (count of column k at k + 1), on
    // threads by ranges of columns that visit about as many pairs each,
    // checked before W's entries are allocated.
    std::vector<double> work(std::size_t(n12) + 1);
    traversalWork(graphs, work.data());
    W = mxCreateSparse(mwSize(n12), mwSize(n12), 0, mxREAL);
    Wjc = mxGetJc(W);
    countColumnsSplit(graphs, work.data(), Wjc + 1, kTraversalGrain, interrupt);
    interrupt.raiseIfRequested();
    const PatternCheck check = firstFault(Wjc + 1, n12);
    ASSERT(check.rowsInRange);
    ASSERT(check.rowsIncrease);
    const mwIndex entries = columnStartsFromCounts(Wjc, n12);
    ASSERT(entries<=INT_MAX);
    nnz = int(entries);
    // One potential for the whole call.
    const ValuePass<mwIndex> pass = valuePassFor<mwIndex>(cliqueMode);
    if (!pass) ERROR_HERE;

    // The pages of a buffer are faulted in beforehand only for a pass on one thread.
    const bool patternSplit = columnThreads(n12, work.data(), kTraversalGrain) > 1;
    const bool valuesSplit = columnThreads(n12, Wjc, kValueGrain) > 1;
    reserveEntries(W, nnz, !patternSplit, !valuesSplit);
    Wpr = mxGetPr(W);
    Wir = mxGetIr(W);
    // Node products once per candidate, beside the pattern.
    std::vector<double> P(static_cast<std::size_t>(n12));
    writePatternSplit(graphs, work.data(), Wjc, Wir, features(), P.data(), kTraversalGrain,
                      interrupt);
    interrupt.raiseIfRequested();
    fillValuesSplit(pass, features(), I12.data(), n12, P.data(), Wjc, Wir, Wpr, kValueGrain,
                    interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::computeD1() {
    // The table's n1*n1 cells are an int count.
    ASSERT((long long)n1*n1<=INT_MAX);
    D1.resize(std::size_t(n1) * std::size_t(n1));
    computeMarginals(matrix(), 0, n1, 0, n1, D1.data(), interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::computeD2() {
    ASSERT((long long)n2*n2<=INT_MAX);
    D2.resize(std::size_t(n2) * std::size_t(n2));
    computeMarginals(matrix(), 1, n2, 0, n2, D2.data(), interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::normalize_D1() {
    divideByMarginalsSplit(matrix(), 0, n1, D1.data(), kEntryGrain, interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::normalize_D2() {
    divideByMarginalsSplit(matrix(), 1, n2, D2.data(), kEntryGrain, interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::normalize_D1D2() {
    divideByJointMarginalsSplit(matrix(), n1, D1.data(), n2, D2.data(), kEntryGrain, interrupt);
    interrupt.raiseIfRequested();
}

void GraphMatching::normalize() {
    if (normalization == "none") {
    } else if (normalization == "D1") {
        computeD1();
        normalize_D1();
    } else if (normalization == "D2") {
        computeD2();
        normalize_D2();
    } else if (normalization == "D1D2") {
        computeD1();
        computeD2();
        normalize_D1D2();
    } else if (normalization == "iterative") {
        for (int round = 0; round < nbIter; ++round) {
            computeD1();
            normalize_D1();
            computeD2();
            normalize_D2();
        }
    } else {
        ERROR_HERE;
    }
}

// ---- Input checks of the entries --------------------------------------------------

std::size_t hostSize3(const mxArray* A) {
    return mxGetNumberOfDimensions(A) < 3 ? 1 : std::size_t(mxGetDimensions(A)[2]);
}

bool fullDoubleOf(const mxArray* A, std::initializer_list<std::size_t> sizes) {
    if (!mxIsDouble(A) || mxIsSparse(A)) return false;
    std::size_t count = 1;
    for (const std::size_t size : sizes)
        if (__builtin_mul_overflow(count, size, &count)) return false;
    return mxGetNumberOfElements(A) >= count;
}
