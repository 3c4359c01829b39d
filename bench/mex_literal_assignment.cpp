// Bench-only: [assignment, cost] = mex_literal_assignment(C) runs the literal
// full-matrix steps of the literal reference, as the baseline of the benchmark.
// Expects valid input (full double, no negative or NaN entries).
#include "mex.h"
#include "hungarian_literal.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 1 || !mxIsDouble(prhs[0]) || mxIsSparse(prhs[0]))
        mexErrMsgTxt("Input must be a full double matrix.");
    const mwSize nRows = mxGetM(prhs[0]), nCols = mxGetN(prhs[0]);
    plhs[0] = mxCreateDoubleMatrix(nRows, 1, mxREAL);
    mxArray* cost = mxCreateDoubleScalar(0);
    if (!literal::assignmentoptimal(mxGetPr(plhs[0]), mxGetPr(cost), mxGetPr(prhs[0]),
                                    std::size_t(nRows), std::size_t(nCols)))
        mexErrMsgTxt("All matrix elements have to be non-negative.");
    if (nlhs >= 2)
        plhs[1] = cost;
    else
        mxDestroyArray(cost);
}
