// y = mex_symmetric_lower_product(x, L): S*x for the symmetric S whose lower
// triangle (diagonal included) is the sparse matrix L.
#include "mex.h"
#include "mex_assert.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "sparse_kernels.h"

#include <climits>

enum { IN_X, IN_L, N_IN };
enum { OUT_Y };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    const mxArray* x = prhs[IN_X];
    const mxArray* L = prhs[IN_L];
    ASSERT(mxIsSparse(L)&&mxIsDouble(L));
    const size_t n = mxGetM(L);
    ASSERT(mxGetN(L)>=n);
    ASSERT(n<=size_t(INT_MAX));
    ASSERT(!mxIsSparse(x)&&mxIsDouble(x));
    ASSERT(mxGetNumberOfElements(x)>=n);

    plhs[OUT_Y] = mxCreateDoubleMatrix(n, 1, mxREAL);
    HostInterrupt interrupt;
    CSRsymm_VecMult_CAB_double_tril(int(n), mxGetPr(L), mxGetIr(L), mxGetJc(L),
                                    mxGetPr(x), mxGetPr(plhs[OUT_Y]), interrupt);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
