// Bench-only: [X, h] = mex_literal_icm_refine(X0, mask, W, unary) runs the
// literal ICM steps of the literal reference (every gain scans all pairs), as
// the baseline of the benchmark. Expects valid input: X0, mask (double or
// logical) and unary full, W double, full or sparse, of the right sizes.
#include "mex.h"
#include "icm_literal.h"

#include <algorithm>

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 4 || !mxIsDouble(prhs[0]) || mxIsSparse(prhs[0]) || mxIsSparse(prhs[1]) ||
        !(mxIsDouble(prhs[1]) || mxIsLogical(prhs[1])) || !mxIsDouble(prhs[2]) ||
        !mxIsDouble(prhs[3]) || mxIsSparse(prhs[3]))
        mexErrMsgTxt("Expects X0, mask, W and unary as documented.");
    const mxArray *X0 = prhs[0], *mask = prhs[1], *W = prhs[2];
    literal::Class1<mwIndex> icm;
    icm.n = int(mxGetM(mask));
    icm.k = int(mxGetN(mask));
    const size_t count = mxGetNumberOfElements(mask);
    if (mxGetNumberOfElements(X0) != count) mexErrMsgTxt("X0 and mask differ in size.");
    icm.X.assign(mxGetPr(X0), mxGetPr(X0) + count);
    icm.mask.resize(count);
    for (size_t e = 0; e < count; ++e)
        icm.mask[e] = mxIsLogical(mask) ? mxGetLogicals(mask)[e] : char(mxGetPr(mask)[e]);
    icm.unary.assign(mxGetPr(prhs[3]), mxGetPr(prhs[3]) + mxGetNumberOfElements(prhs[3]));
    icm.sparse = mxIsSparse(W);
    icm.pr = mxGetPr(W);
    if (icm.sparse) {
        icm.ir = mxGetIr(W);
        icm.jc = mxGetJc(W);
    }
    if (const char* failed = icm.refine()) mexErrMsgTxt(failed);
    plhs[0] = mxCreateDoubleMatrix(mxGetM(X0), mxGetN(X0), mxREAL);
    std::copy(icm.X.begin(), icm.X.end(), mxGetPr(plhs[0]));
    if (nlhs >= 2) {
        plhs[1] = mxCreateDoubleMatrix(icm.score_history.size(), 1, mxREAL);
        std::copy(icm.score_history.begin(), icm.score_history.end(), mxGetPr(plhs[1]));
    }
}
