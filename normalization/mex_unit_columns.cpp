// B = mex_unit_columns(A): every column of the full double A (m rows,
// dimensions after the first count as columns) scaled to unit Euclidean norm,
// as B(:, j) = (1 / sqrt(sum(A(:, j).^2))) * A(:, j); B is m x N. Called with
// no output, the columns of A are scaled in A's own data instead, allocating
// nothing. Only the real part is read and written.
#include "Matrix.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"
#include "unit_columns.h"

enum { IN_A, N_IN };
enum { OUT_B };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    const mxArray* A = prhs[IN_A];
    double* a = Matrix<double>::getData(A);
    const size_t m = mxGetM(A), N = mxGetN(A);
    // Columns without rows hold nothing to scale, however many there are (0 x 2^40).
    const size_t scaled = m > 0 ? N : 0;
    // Ctrl-C ends the call with the host's interrupt; in place, A is then
    // partly scaled.
    HostInterrupt interrupt;
    if (nlhs == 0) {
        unitColumnsParallel(a, a, m, scaled, kUnitColumnsGrain, interrupt);
        interrupt.raiseIfRequested();
        return;
    }
    // Every element is written below.
    plhs[OUT_B] = mxCreateUninitNumericMatrix(m, N, mxDOUBLE_CLASS, mxREAL);
    unitColumnsParallel(a, mxGetPr(plhs[OUT_B]), m, scaled, kUnitColumnsGrain, interrupt);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
