// Bench-only: W = mex_literal_build_affinity(F1, G1, F2, G2, F12, I12, E12, params, options)
// builds and normalizes W with the literal steps of the literal reference
// (every entry through the dispatcher, node products recomputed per entry),
// as the baseline of the benchmark. Expects valid input: double candidates
// in the grid's column-major order, "normalization" given.
#include "mex.h"
#include "affinity_inputs.h"
#include "affinity_literal.h"

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    const AffinityInputs in = readAffinityInputs(nrhs, prhs);
    literal::GraphMatching<mwIndex> lit;
    lit.G1ir = in.G1ir;
    lit.G1jc = in.G1jc;
    lit.G2ir = in.G2ir;
    lit.G2jc = in.G2jc;
    lit.m1 = in.m1;
    lit.F1 = in.F1;
    lit.F2 = in.F2;
    lit.F12 = in.F12;
    lit.E12 = in.E12;
    lit.fG = in.fG;
    lit.I12 = in.I12.data();
    lit.n1 = in.n1;
    lit.n2 = in.n2;
    lit.n12 = in.n12;
    lit.nF = in.nF;
    lit.nF12 = in.nF12;
    lit.cliqueMode = in.cliqueMode;

    const long long nnz = lit.countEntries();
    plhs[0] = mxCreateSparse(lit.n12, lit.n12, mwSize(nnz), mxREAL);
    lit.assemble(mxGetJc(plhs[0]), mxGetIr(plhs[0]), mxGetPr(plhs[0]));
    if (!lit.normalize(in.normalization, in.nbIter)) mexErrMsgTxt("Unknown normalization.");
}
