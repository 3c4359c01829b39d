// [W, entryNodes, entryPositions] = mex_build_affinity(F1, G1, F2, G2, F12, I12, E12, params, options)
// The affinity matrix W (n12 x n12 sparse, lower-triangle storage when the
// candidates are numbered in the grid's column-major order) of the graphs G1
// and G2 (sparse n1 x n1 and n2 x n2: their patterns are the neighbour
// relations) for the candidates I12 (n12 x 2, 1-based), numbered by E12 (n1 x
// n2), with edge features F1, F2 (n x n x nF), node-pair features F12 (n1 x
// n2 x nF12), weights params.fG and the potential and normalization the
// options select. entryNodes (nnz x 4) and entryPositions (nnz x 2), int32:
// the nodes behind every stored entry and its row and column, 1-based.
#include "GraphMatching.h"
#include "affinity_parallel.h"
#include "mex_entry.h"
#include "mex_util.h"

enum { IN_F1, IN_G1, IN_F2, IN_G2, IN_F12, IN_I12, IN_E12, IN_PARAMS, IN_OPTIONS, N_IN };
enum { OUT_W, OUT_ENTRY_NODES, OUT_ENTRY_POSITIONS };

static mxArray* createInt32(std::size_t m, std::size_t n) {
    const mwSize dims[2] = {mwSize(m), mwSize(n)};
    return mxCreateNumericArray(2, dims, mxINT32_CLASS, mxREAL);
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    const mxArray *F1 = prhs[IN_F1], *G1 = prhs[IN_G1], *F2 = prhs[IN_F2], *G2 = prhs[IN_G2];
    const mxArray *F12 = prhs[IN_F12], *E12 = prhs[IN_E12];
    GraphMatching gm;  // on the stack: a failed check unwinds and frees it
    gm.G1 = G1;
    gm.G2 = G2;
    const mxArray* fG = getFieldByName(prhs[IN_PARAMS], 0, "fG");
    ASSERT(mxGetM(G1)<=INT_MAX&&mxGetM(G2)<=INT_MAX);
    gm.n1 = mxGetM2(G1);
    gm.n2 = mxGetM2(G2);
    ASSERT(hostSize3(F1)<=INT_MAX&&hostSize3(F12)<=INT_MAX);
    gm.nF = getSize3(F1);
    gm.nF12 = getSize3(F12);
    gm.readCandidates(prhs[IN_I12]);
    gm.checkCandidateBounds();
    gm.deserializeOptions(prhs[IN_OPTIONS]);

    gm.checkCandidates();
    ASSERT(mxIsSparse(G1)&&mxGetN(G1)==mxGetM(G1));
    ASSERT(mxIsSparse(G2)&&mxGetN(G2)==mxGetM(G2));
    const std::size_t n1 = gm.n1, n2 = gm.n2, nF = gm.nF, nF12 = gm.nF12;
    ASSERT(fullDoubleOf(F1,{n1,n1,nF}));
    ASSERT(fullDoubleOf(F2,{n2,n2,nF}));
    ASSERT(fullDoubleOf(F12,{n1,n2,nF12}));
    ASSERT(fullDoubleOf(fG,{nF}));
    ASSERT(fullDoubleOf(E12,{mxGetM(G1),mxGetM(G2)}));
    // The data only now: the host cannot hand out that of every class (a
    // function handle's ends the session).
    gm.F1 = mxGetPr(F1);
    gm.F2 = mxGetPr(F2);
    gm.F12 = mxGetPr(F12);
    gm.E12 = mxGetPr(E12);
    gm.fG = mxGetPr(fG);
    gm.compute_W();
    gm.normalize();

    plhs[OUT_W] = gm.W;
    const std::size_t nnz = std::size_t(gm.nnz);
    if (nlhs > OUT_ENTRY_NODES) {
        plhs[OUT_ENTRY_NODES] = createInt32(nnz, 4);
        writeEntryNodesSplit(gm.I12.data(), gm.n12, gm.Wjc, gm.Wir, nnz,
                             static_cast<std::int32_t*>(mxGetData(plhs[OUT_ENTRY_NODES])),
                             kEntryGrain, gm.interrupt);
        gm.interrupt.raiseIfRequested();
    }
    if (nlhs > OUT_ENTRY_POSITIONS) {
        plhs[OUT_ENTRY_POSITIONS] = createInt32(nnz, 2);
        writeEntryPositionsSplit(gm.n12, gm.Wjc, gm.Wir, nnz,
                                 static_cast<std::int32_t*>(mxGetData(plhs[OUT_ENTRY_POSITIONS])),
                                 kEntryGrain, gm.interrupt);
        gm.interrupt.raiseIfRequested();
    }
}

MEX_ENTRY(entry)
