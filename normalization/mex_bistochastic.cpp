// [B, h] = mex_bistochastic(A, tol, max_iter): alternate row and column
// scaling (Sinkhorn) of the m x n matrix A (full; logical, double, single,
// uint8, uint16, int32 or uint32; dimensions after the first count as
// columns), at most max_iter iterations (truncated toward zero, saturated to
// the int range, NaN as 0), stopping after the first one that changes the
// matrix by less than tol in Frobenius norm. h: the change of each iteration.
#include "Matrix.h"
#include "bistochastic.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"

#include <algorithm>
#include <climits>

enum { IN_A, IN_TOL, IN_MAX_ITER, N_IN };
enum { OUT_B, OUT_H };

class Class1 {
public:
    double* X = nullptr;       // m x n, scaled in place: the data of output 1
    Matrix<double> row_scale;  // m x 1
    Matrix<double> row_sums;   // m x 1, the next iteration's row sums
    Matrix<double> col_scale;  // n x 1
    Matrix<double> history;    // k x 1, the change of each iteration
    double tol = 0;
    int max_iter = 0;
    int m = 0, n = 0;

    void normalize_bistochastic(const Interrupt& interrupt) {
        row_scale.resize(m, 1);
        row_sums.resize(m, 1);
        col_scale.resize(n, 1);
        std::vector<double> changes;
        normalizeBistochastic(X, m, n, tol, max_iter, row_scale.data.data(), row_sums.data.data(),
                              col_scale.data.data(), changes, interrupt);
        history = Matrix<double>(changes);
    }
};

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    const mxArray* A = prhs[IN_A];
    Matrix<double>::checkReadable(A, 0.0);
    // m, n and the element count are kept as ints; tested in size_t, before
    // anything is allocated.
    ASSERT(mxGetM(A)<=size_t(INT_MAX)&&mxGetN(A)<=size_t(INT_MAX));
    ASSERT(mxGetNumberOfElements(A)<=size_t(INT_MAX));
    Class1 c;
    c.m = int(mxGetM(A));
    c.n = int(mxGetN(A));
    c.tol = mxGetScalar(prhs[IN_TOL]);
    c.max_iter = saturateInt(mxGetScalar(prhs[IN_MAX_ITER]));
    // A is converted straight into output 1, which the scaling works on.
    plhs[OUT_B] = mxCreateUninitNumericMatrix(mxGetM(A), mxGetN(A), mxDOUBLE_CLASS, mxREAL);
    c.X = mxGetPr(plhs[OUT_B]);
    Matrix<double>::readmxArray(A, c.X, 0.0);
    HostInterrupt interrupt;
    c.normalize_bistochastic(interrupt);
    interrupt.raiseIfRequested();

    if (nlhs >= 2) {
        plhs[OUT_H] = mxCreateDoubleMatrix(c.history.data.size(), 1, mxREAL);
        std::copy(c.history.data.begin(), c.history.data.end(), mxGetPr(plhs[OUT_H]));
    }
}

MEX_ENTRY(entry)
