// y = mex_projected_product(x, W, C, R): P*W*P*x for the symmetric W stored
// as its lower triangle and P = I - C*inv(R'*R)*C', where C is sparse n x m
// and R sparse m x m upper triangular with its diagonal stored (the Cholesky
// factor of C'*C makes P the projector onto the null space of C'). Only the
// first n values of x are read.
#include "mex.h"
#include "mex_assert.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_sparse_arrays.h"
#include "operator_products.h"

#include <climits>
#include <initializer_list>

enum { IN_X, IN_W, IN_C, IN_R, N_IN };
enum { OUT_Y };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    const mxArray* x = prhs[IN_X];
    const mxArray* W = prhs[IN_W];
    const mxArray* C = prhs[IN_C];
    const mxArray* R = prhs[IN_R];
    ASSERT(isFullDouble(x));
    ASSERT(isSparseDouble(W));
    ASSERT(isSparseDouble(C));
    ASSERT(isSparseDouble(R));
    const size_t n = mxGetM(W), m = mxGetN(C);
    ASSERT(n<=size_t(INT_MAX)&&m<=size_t(INT_MAX));
    ASSERT(mxGetNumberOfElements(x)>=n);
    ASSERT(mxGetN(W)>=n);
    ASSERT(mxGetM(C)==n);
    ASSERT(mxGetM(R)==m&&mxGetN(R)>=m);
    // Both solves divide by the diagonal: the forward one finds it by its row,
    // the back one takes each column's last entry.
    for (size_t i = 0; i < m; ++i) ASSERT(diagonalStoredLast(R,i));

    plhs[OUT_Y] = mxCreateDoubleMatrix(n, 1, mxREAL);
    double* g = allocDoubles(m);
    double* w1 = allocDoubles(m);
    double* z1 = allocDoubles(m);
    double* p = allocDoubles(n);
    double* q = allocDoubles(n);
    double* h = allocDoubles(m);
    double* z2 = allocDoubles(m);
    double* w2 = allocDoubles(m);
    HostInterrupt interrupt;
    compute_PWPx(mxGetPr(x), mxGetPr(plhs[OUT_Y]), g, z1, w1, p, q, h, z2, w2, sparseArrays(W),
                 sparseArrays(C), sparseArrays(R), int(n), int(m), NoProbe(), interrupt);
    for (double* buffer : {g, w1, z1, p, q, h, z2, w2}) mxFree(buffer);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
