// The nine inputs of mex_build_affinity as the bench helpers read them, with
// no checks: the benchmark passes valid input (double candidates in the
// grid's column-major order, "normalization" given).
#ifndef AFFINITY_INPUTS_H
#define AFFINITY_INPUTS_H

#include "clique_potentials.h"
#include "mex.h"

#include <cstddef>
#include <string>
#include <vector>

struct AffinityInputs {
    const mwIndex *G1ir, *G1jc, *G2ir, *G2jc;
    std::size_t m1;  // rows of G1, the column stride of E12
    const double *F1, *F2, *F12, *E12, *fG;
    std::vector<int> I12;  // n12 x 2, 0-based
    int n1, n2, n12, nF, nF12;
    int cliqueMode;  // the code of kPotentials; -1 for another text
    std::string normalization;
    int nbIter;
};

inline std::string optionText(const mxArray* options, const char* name, const char* absent) {
    const mxArray* v = mxGetField(options, 0, name);
    if (!v) return absent;
    char* s = mxArrayToString(v);
    const std::string t = s ? s : "";
    mxFree(s);
    return t;
}

inline int size3(const mxArray* A) {
    return mxGetNumberOfDimensions(A) < 3 ? 1 : int(mxGetDimensions(A)[2]);
}

inline AffinityInputs readAffinityInputs(int nrhs, const mxArray* prhs[]) {
    if (nrhs < 9) mexErrMsgTxt("Nine inputs required.");
    const mxArray *G1 = prhs[1], *G2 = prhs[3], *I = prhs[5], *options = prhs[8];
    AffinityInputs in;
    in.G1ir = mxGetIr(G1);
    in.G1jc = mxGetJc(G1);
    in.G2ir = mxGetIr(G2);
    in.G2jc = mxGetJc(G2);
    in.m1 = mxGetM(G1);
    in.F1 = mxGetPr(prhs[0]);
    in.F2 = mxGetPr(prhs[2]);
    in.F12 = mxGetPr(prhs[4]);
    in.E12 = mxGetPr(prhs[6]);
    in.fG = mxGetPr(mxGetField(prhs[7], 0, "fG"));
    in.n1 = int(mxGetM(G1));
    in.n2 = int(mxGetM(G2));
    in.n12 = int(mxGetM(I));
    in.nF = size3(prhs[0]);
    in.nF12 = size3(prhs[4]);
    in.I12.resize(mxGetNumberOfElements(I));
    for (std::size_t i = 0; i < in.I12.size(); ++i) in.I12[i] = int(mxGetPr(I)[i] - 1);
    if (const mxArray* n1n2 = mxGetField(options, 0, "n1n2")) {
        in.n1 = int(mxGetPr(n1n2)[0]);
        in.n2 = int(mxGetPr(n1n2)[1]);
    }
    const mxArray* rounds = mxGetField(options, 0, "nbIter");
    in.nbIter = rounds ? int(mxGetScalar(rounds)) : 0;
    const std::string clique = optionText(options, "cliqueModeString", "log_linear");
    in.cliqueMode = potentialCode(clique);
    in.normalization = optionText(options, "normalization", "");
    return in;
}

#endif
