// t = mex_lower_check(A): 1 when no stored entry of the sparse matrix A lies
// above its diagonal (row < column), else 0. Only the pattern is read: an
// explicitly stored zero above the diagonal counts, and a non-square A is
// judged by row < column alone.
#include "index_utils.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_util.h"

enum { IN_A, N_IN };
enum { OUT_T };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    ASSERT(mxIsSparse(prhs[0]));
    const mxArray* A = prhs[IN_A];
    plhs[OUT_T] = mxCreateDoubleScalar(aux(mxGetIr(A), mxGetJc(A), mwIndex(mxGetN(A))));
}

MEX_ENTRY(entry)
