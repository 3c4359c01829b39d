// [assignment, cost] = mex_optimal_assignment(C): the Hungarian method on the
// n_rows x n_cols cost matrix C (full double; a complex C is read for its real
// part; dimensions after the first count as columns). Finite costs must be
// non-negative; +Inf and -Inf forbid a pair. assignment (n_rows x 1) gives
// each row its column, 1-based, or 0 for a row left unassigned; cost is the
// total of C over the assigned pairs. Errors, plain messages:
//   no input                  "One input required."
//   C not a full double array "Input must be a full double matrix."
//   a negative finite entry   "All matrix elements have to be non-negative."
//   a NaN entry               "Matrix elements must not be NaN."
// (of a negative and a NaN entry, the first in storage order is reported).
// Ctrl-C ends the call with the host's interrupt.
#include "mex.h"
#include "hungarian.h"
#include "mex_entry.h"
#include "mex_interrupt.h"

enum { IN_C, N_IN };
enum { OUT_ASSIGNMENT, OUT_COST };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < N_IN) mexErrMsgTxt("One input required.");
    const mxArray* C = prhs[IN_C];
    // Any other class would be read out of bounds as n_rows*n_cols doubles.
    if (!mxIsDouble(C) || mxIsSparse(C)) mexErrMsgTxt("Input must be a full double matrix.");
    const size_t nRows = mxGetM(C), nCols = mxGetN(C);

    plhs[OUT_ASSIGNMENT] = mxCreateDoubleMatrix(nRows, 1, mxREAL);
    mxArray* cost = mxCreateDoubleScalar(0);
    HostInterrupt interrupt;
    const AssignmentStatus status = assignmentoptimal(mxGetPr(plhs[OUT_ASSIGNMENT]), mxGetPr(cost),
                                                      mxGetPr(C), nRows, nCols, interrupt);
    interrupt.raiseIfRequested();
    switch (status) {
        case AssignmentStatus::ok: break;
        case AssignmentStatus::interrupted: break;  // raised above
        case AssignmentStatus::negativeEntry:
            mexErrMsgTxt("All matrix elements have to be non-negative.");
            break;
        case AssignmentStatus::nanEntry: mexErrMsgTxt("Matrix elements must not be NaN."); break;
    }
    // The host provides an output slot beyond the first only when it is asked for.
    if (nlhs >= 2)
        plhs[OUT_COST] = cost;
    else
        mxDestroyArray(cost);
}

MEX_ENTRY(entry)
