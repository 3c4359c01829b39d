// s = mex_symmetric_row_sums(A): row sums of a symmetric matrix. A sparse
// double A (n x n, at least n columns; complex: real parts) counts as its
// lower triangle, diagonal included, standing for L + L' - diag(L), so the
// upper triangle is ignored and never needs to be built; s is a full n x 1
// column. Any other A gives what the host's sum(A, 2) gives.
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"
#include "row_sums.h"

#include <climits>

enum { IN_A, N_IN };
enum { OUT_S };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    const mxArray* A = prhs[IN_A];
    if (!mxIsSparse(A)) {
        mxArray* args[2] = {const_cast<mxArray*>(A), mxCreateDoubleScalar(2)};
        mexCallMATLAB(1, &plhs[OUT_S], 2, args, "sum");
        mxDestroyArray(args[1]);
        return;
    }
    ASSERT(mxIsDouble(A));
    const size_t n = mxGetM(A);
    ASSERT(mxGetN(A)>=n);
    ASSERT(n<=size_t(INT_MAX));
    plhs[OUT_S] = mxCreateDoubleMatrix(n, 1, mxREAL);
    HostInterrupt interrupt;
    computeRowSum_tril(mxGetPr(plhs[OUT_S]), mxGetIr(A), mxGetJc(A), mxGetPr(A), int(n), interrupt);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
