// y = mex_constrained_product(x, W, P): K*W*K*x for the symmetric W stored as
// its lower triangle and K = I - L1*L2' - B'*Ainv*B, where B (b x c, sparse),
// Ainv (b x b, sparse, lower triangle of a symmetric matrix), L1 and L2
// (c x 2, full) are the fields of P(1). Only the first c values of x are read.
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_sparse_arrays.h"
#include "mex_util.h"
#include "operator_products.h"

#include <climits>

enum { IN_X, IN_W, IN_P, N_IN };
enum { OUT_Y };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    const mxArray* x = prhs[IN_X];
    const mxArray* W = prhs[IN_W];
    const mxArray* P = prhs[IN_P];
    const mxArray* B = getFieldByName(P, 0, "B");
    const mxArray* Ainv = getFieldByName(P, 0, "Ainv");
    const mxArray* L1 = getFieldByName(P, 0, "L1");
    const mxArray* L2 = getFieldByName(P, 0, "L2");
    ASSERT(isSparseDouble(B));
    const size_t b = mxGetM(B), c = mxGetN(B);
    ASSERT(b<=size_t(INT_MAX)&&c<=size_t(INT_MAX));
    ASSERT(isFullDouble(x));
    ASSERT(mxGetNumberOfElements(x)>=c);
    ASSERT(isSparseDouble(W));
    ASSERT(mxGetM(W)==c&&mxGetN(W)>=c);
    ASSERT(isSparseDouble(Ainv));
    ASSERT(mxGetM(Ainv)==b&&mxGetN(Ainv)>=b);
    ASSERT(isFullDouble(L1)&&mxGetNumberOfElements(L1)>=2*c);
    ASSERT(isFullDouble(L2)&&mxGetNumberOfElements(L2)>=2*c);

    // The private copy of x holds only the values K reads.
    double* xc = copyArray(mxGetPr(x), int(c));
    plhs[OUT_Y] = mxCreateDoubleMatrix(c, 1, mxREAL);
    double* t = allocDoubles(c);
    double* u = allocDoubles(c);
    double* v = allocDoubles(b);
    double* w = allocDoubles(b);
    HostInterrupt interrupt;
    compute_KWKx(xc, mxGetPr(plhs[OUT_Y]), t, u, v, w, sparseArrays(W), sparseArrays(B),
                 sparseArrays(Ainv), mxGetPr(L1), mxGetPr(L2), int(b), int(c), NoProbe(),
                 interrupt);
    for (double* buffer : {t, u, v, w, xc}) mxFree(buffer);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
