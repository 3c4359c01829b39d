// Bench-only: the literal steps of the normalization kernels as a module, the
// baseline of bench_normalization. Expects valid input:
//   [B, h] = mex_literal_normalization('bistochastic', A, tol, max_iter)   A full double
//   s = mex_literal_normalization('row_sums', L)                           L sparse double, square
//   B = mex_literal_normalization('unit_columns', A)                       A full double;
//       with no output, A's columns are scaled in place
//   B = mex_literal_normalization('output_only', A)   a new array of A's size,
//       not filled: the host's own cost of returning an output
#include "mex.h"
#include "normalization_literal.h"

#include <algorithm>
#include <cstring>
#include <vector>

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char command[16] = "";
    if (nrhs < 2 || mxGetString(prhs[0], command, sizeof command) != 0)
        mexErrMsgTxt("Usage: mex_literal_normalization(command, A, ...)");
    const mxArray* A = prhs[1];
    const size_t m = mxGetM(A), n = mxGetN(A);
    if (!std::strcmp(command, "bistochastic") && nrhs >= 4) {
        std::vector<double> X(mxGetPr(A), mxGetPr(A) + m * n), history;
        literal::normalize_bistochastic(X, int(m), int(n), mxGetScalar(prhs[2]),
                                        int(mxGetScalar(prhs[3])), history);
        plhs[0] = mxCreateDoubleMatrix(m, n, mxREAL);
        std::copy(X.begin(), X.end(), mxGetPr(plhs[0]));
        if (nlhs >= 2) {
            plhs[1] = mxCreateDoubleMatrix(history.size(), 1, mxREAL);
            std::copy(history.begin(), history.end(), mxGetPr(plhs[1]));
        }
    } else if (!std::strcmp(command, "row_sums")) {
        plhs[0] = mxCreateDoubleMatrix(m, 1, mxREAL);
        literal::computeRowSum_tril(mxGetPr(plhs[0]), mxGetIr(A), mxGetJc(A), mxGetPr(A), int(m));
    } else if (!std::strcmp(command, "unit_columns")) {
        if (nlhs == 0) {
            literal::unitColumns(mxGetPr(A), mxGetPr(A), m, n);
            return;
        }
        plhs[0] = mxCreateDoubleMatrix(m, n, mxREAL);
        literal::unitColumns(mxGetPr(A), mxGetPr(plhs[0]), m, n);
    } else if (!std::strcmp(command, "output_only")) {
        plhs[0] = mxCreateUninitNumericMatrix(m, n, mxDOUBLE_CLASS, mxREAL);
    } else {
        mexErrMsgTxt("Unknown command.");
    }
}
