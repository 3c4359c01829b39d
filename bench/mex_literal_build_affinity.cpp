// Bench-only: W = mex_literal_build_affinity(F1, G1, F2, G2, F12, I12, E12, params, options)
// builds and normalizes W with the literal steps of the literal reference
// (every entry through the dispatcher, node products recomputed per entry),
// as the baseline of the benchmark. Expects valid input: double candidates
// in the grid's column-major order, "normalization" given.
#include "mex.h"
#include "affinity_literal.h"

#include <string>
#include <vector>

static std::string text(const mxArray* options, const char* name, const char* absent) {
    const mxArray* v = mxGetField(options, 0, name);
    if (!v) return absent;
    char* s = mxArrayToString(v);
    const std::string t = s ? s : "";
    mxFree(s);
    return t;
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    if (nrhs < 9) mexErrMsgTxt("Nine inputs required.");
    const mxArray *G1 = prhs[1], *G2 = prhs[3], *I = prhs[5], *options = prhs[8];
    literal::GraphMatching<mwIndex> lit;
    lit.G1ir = mxGetIr(G1);
    lit.G1jc = mxGetJc(G1);
    lit.G2ir = mxGetIr(G2);
    lit.G2jc = mxGetJc(G2);
    lit.m1 = mxGetM(G1);
    lit.F1 = mxGetPr(prhs[0]);
    lit.F2 = mxGetPr(prhs[2]);
    lit.F12 = mxGetPr(prhs[4]);
    lit.E12 = mxGetPr(prhs[6]);
    lit.fG = mxGetPr(mxGetField(prhs[7], 0, "fG"));
    lit.n1 = int(mxGetM(G1));
    lit.n2 = int(mxGetM(G2));
    lit.n12 = int(mxGetM(I));
    lit.nF = mxGetNumberOfDimensions(prhs[0]) < 3 ? 1 : int(mxGetDimensions(prhs[0])[2]);
    lit.nF12 = mxGetNumberOfDimensions(prhs[4]) < 3 ? 1 : int(mxGetDimensions(prhs[4])[2]);
    std::vector<int> I12(mxGetNumberOfElements(I));
    for (std::size_t i = 0; i < I12.size(); ++i) I12[i] = int(mxGetPr(I)[i] - 1);
    lit.I12 = I12.data();
    if (const mxArray* n1n2 = mxGetField(options, 0, "n1n2")) {
        lit.n1 = int(mxGetPr(n1n2)[0]);
        lit.n2 = int(mxGetPr(n1n2)[1]);
    }
    const mxArray* rounds = mxGetField(options, 0, "nbIter");
    const int nbIter = rounds ? int(mxGetScalar(rounds)) : 0;
    const std::string clique = text(options, "cliqueModeString", "log_linear");
    const char* const codes[] = {"L1", "log_linear", "edges", "binary", "additive"};
    lit.cliqueMode = -1;
    for (int c = 0; c < 5; ++c)
        if (clique == codes[c]) lit.cliqueMode = c;

    const long long nnz = lit.countEntries();
    plhs[0] = mxCreateSparse(lit.n12, lit.n12, mwSize(nnz), mxREAL);
    lit.assemble(mxGetJc(plhs[0]), mxGetIr(plhs[0]), mxGetPr(plhs[0]));
    if (!lit.normalize(text(options, "normalization", ""), nbIter))
        mexErrMsgTxt("Unknown normalization.");
}
