// [W, D1, D2] = mex_normalize_affinity(W0, I12, options)
// W0 (n12 x n12 sparse double, lower-triangle storage) divided by its
// marginals as options.normalization selects; I12 (n12 x 2, 1-based) holds
// the candidates that number W0's rows and columns, options.n1n2 the graph
// sizes. D1 (n1 x n1) and D2 (n2 x n2): the marginals of the returned W.
#include "GraphMatching.h"
#include "mex_entry.h"
#include "mex_util.h"

enum { IN_W0, IN_I12, IN_OPTIONS, N_IN };
enum { OUT_W, OUT_D1, OUT_D2 };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    const mxArray *W0 = prhs[IN_W0], *options = prhs[IN_OPTIONS];
    GraphMatching gm;  // on the stack: a failed check unwinds and frees it
    gm.deserializeOptions(options);
    gm.readCandidates(prhs[IN_I12]);
    // Nothing else gives the graph sizes.
    ASSERT(isField(options,"n1n2"));
    gm.checkCandidateBounds();
    const std::size_t n12 = gm.n12;
    ASSERT(mxGetM(W0)==n12);
    // A sparse double W0 is copied before its column count is asked for:
    // Octave never frees the dimension list that a copy of an input already
    // asked for it takes along. Any other W0 is refused without a copy.
    if (mxIsSparse(W0) && mxIsDouble(W0)) gm.W = mxDuplicateArray(W0);
    ASSERT(mxIsSparse(W0)&&mxIsDouble(W0)&&mxGetN(W0)>=n12);
    gm.checkCandidates();

    gm.Wpr = mxGetPr(gm.W);
    gm.Wir = mxGetIr(gm.W);
    gm.Wjc = mxGetJc(gm.W);
    gm.normalize();

    plhs[OUT_W] = gm.W;
    if (nlhs > OUT_D1) {
        gm.computeD1();
        plhs[OUT_D1] = array2mxArray(gm.D1);
        setDimensions(plhs[OUT_D1], gm.n1, gm.n1);
    }
    if (nlhs > OUT_D2) {
        gm.computeD2();
        plhs[OUT_D2] = array2mxArray(gm.D2);
        setDimensions(plhs[OUT_D2], gm.n2, gm.n2);
    }
}

MEX_ENTRY(entry)
