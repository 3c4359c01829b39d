// [B1, B2, ...] = bench_output_floor(A): as many new real arrays of A's class
// and dimensions as are asked for (at least one), every byte written. The
// least that any module returning such outputs costs in this host: creating,
// filling and handing back the arrays.
#include "mex.h"

#include <cstring>

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 1) mexErrMsgTxt("bench_output_floor(A)");
    const mxArray* A = prhs[0];
    const size_t bytes = mxGetNumberOfElements(A) * mxGetElementSize(A);
    for (int k = 0; k < (nlhs > 1 ? nlhs : 1); ++k) {
        plhs[k] = mxCreateNumericArray(mxGetNumberOfDimensions(A), mxGetDimensions(A),
                                       mxGetClassID(A), mxREAL);
        std::memset(mxGetData(plhs[k]), 1, bytes);
    }
}
