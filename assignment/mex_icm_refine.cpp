// [X, h] = mex_icm_refine(X0, mask, W, unary): ICM refinement of the one-to-one
// assignment X0 (n x k, n <= k, one 1 per row, no two in a column) of n nodes
// to the labels that mask (n x k, nonzero where allowed) allows, under the
// score x'Wx + unary'x over the allowed pairs, numbered in increasing linear
// position i + a*n. W (double, full or sparse, nbPairs x nbPairs, symmetric)
// and unary (at least nbPairs values) are indexed by pair number. Sweeps over
// the nodes, each taking its best improving relabel or swap, until a sweep
// makes no move. X: the refined assignment, shaped as X0; h: each sweep's
// summed gain (the last is 0). The 1000th sweep shows h as a row and fails.
#include "icm_refine.h"
#include "Matrix.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"

#include <climits>

enum { IN_X0, IN_MASK, IN_W, IN_UNARY, N_IN };
enum { OUT_X, OUT_H };

// True when every value of A truncated toward zero is a one-byte integer (false
// for NaN), as the mask reader converts it. Sparse arrays and classes the
// reader does not convert pass: the reader refuses them.
static bool fitsChar(const mxArray* A) {
    if (mxIsSparse(A)) return true;
    const size_t count = mxGetNumberOfElements(A);
    bool fits = true;
    Matrix<char>::Readable::with(A, [&](auto x) {
        for (size_t e = 0; e < count && fits; ++e)
            fits = double(x.data[e]) > -129.0 && double(x.data[e]) < 128.0;
    });
    return fits;
}

// Raises the assertion error of the node check that stopped the sweeps,
// evaluated again on the values it failed on.
static void raiseNodeFailure(const Class1<mwIndex>& icm) {
    const NodeFailure& f = icm.failure;
    const double* X = icm.X;
    const size_t n = size_t(icm.n);
    const int i = f.node, a = f.label, j = f.node, b = f.label;
    const bool isValid = f.check != NodeCheck::isValid;
    const double score_change = f.gain, score_best = f.gain;
    switch (f.check) {
        case NodeCheck::ownEntry: ASSERT(X[i+a*n]==1); break;
        case NodeCheck::otherEntry: ASSERT(X[j+b*n]==1); break;
        case NodeCheck::isValid: ASSERT(isValid); break;
        case NodeCheck::scoreChange: ASSERT(score_change>0); break;
        case NodeCheck::scoreBest: ASSERT(score_best>0); break;
        case NodeCheck::passed: break;
    }
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    const mxArray *X0 = prhs[IN_X0], *mask = prhs[IN_MASK], *W = prhs[IN_W];
    // Positions i + a*n of the mask are int in the core.
    ASSERT(mxGetNumberOfElements(mask)<=INT_MAX);
    Class1<mwIndex> icm;
    // X0 is read once the sizes are checked, straight into output 1, which
    // the sweeps refine in place.
    Matrix<double>::checkReadable(X0, 0.0);
    // NaN and values outside the char range have no defined conversion.
    ASSERT(fitsChar(mask));
    Matrix<char>::readmxArray(mask, icm.mask, char(0));
    Matrix<double>::readmxArray(prhs[IN_UNARY], icm.unary, 0.0);

    const size_t n = mxGetM(mask), k = mxGetN(mask);
    ASSERT(n<=k);
    icm.n = mxGetM2(mask);
    icm.k = mxGetN2(mask);
    icm.buildPairTables();
    const size_t nbPairs = size_t(icm.nbPairs);
    // The tables are read at X's positions, W by pair numbers, unary up to nbPairs.
    ASSERT(mxGetM(X0)==n&&mxGetN(X0)==k);
    ASSERT(mxIsDouble(W)&&mxGetM(W)==nbPairs&&mxGetN(W)==nbPairs);
    ASSERT(icm.unary.size()>=nbPairs);
    icm.W.pr = mxGetPr(W);
    if (mxIsSparse(W)) {
        icm.W.sparse = true;
        icm.W.ir = mxGetIr(W);
        icm.W.jc = mxGetJc(W);
    }

    mxArray* X = mxCreateUninitNumericMatrix(n, k, mxDOUBLE_CLASS, mxREAL);
    icm.X = mxGetPr(X);
    Matrix<double>::readmxArray(X0, icm.X, 0.0);
    icm.buildLabels();
    const std::vector<int>& labels_free = icm.labels_free;
    ASSERT(labels_free.size()==k-n);

    const int maxSweeps = 1000;
    HostInterrupt interrupt;
    const RefineOutcome outcome = icm.refine(maxSweeps, interrupt);
    interrupt.raiseIfRequested();
    if (outcome == RefineOutcome::checkFailed) raiseNodeFailure(icm);
    if (outcome == RefineOutcome::sweepCap) {
        Matrix<double> history(1, maxSweeps);
        history.data = icm.score_history;
        history.disp();
        const int nbIter = int(icm.score_history.size());
        ASSERT(nbIter<1000);
    }

    plhs[OUT_X] = X;
    if (nlhs >= 2) plhs[OUT_H] = Matrix<double>(icm.score_history).tomxArray();
}

MEX_ENTRY(entry)
