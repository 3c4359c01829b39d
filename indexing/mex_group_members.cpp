// [groups, counts] = mex_group_members(labels) or (labels, K): for every label
// k = 1..K, the positions of the elements of labels that hold k (1-based,
// column-major, increasing) as cell k of the K x 1 cell array groups (a real
// double column, 0 x 1 when there are none), and their number as counts(k)
// (K x 1 double). labels: full, any class Matrix reads, truncated toward
// zero; labels of 0 and below belong to no group. K (truncated toward zero)
// defaults to the largest label; given, it must be at least every label.
#include "Matrix.h"
#include "index_utils.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"

#include <climits>

enum { IN_LABELS, IN_K };
enum { OUT_GROUPS, OUT_COUNTS };

// True unless A, full and of a class Matrix reads, holds an element that,
// truncated toward zero, is no int or gives no int when 1 is subtracted
// (only double, single, int32 and uint32 elements can).
static bool labelsFitInt(const mxArray* A) {
    bool fit = true;
    if (!mxIsSparse(A))
        withHostElements<mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT32_CLASS, mxUINT32_CLASS>(
            A, [&](auto x) {
                const size_t n = mxGetNumberOfElements(A);
                for (size_t i = 0; i < n && fit; ++i) {
                    const double v = double(x.data[i]);
                    fit = fitsInt(v) && fitsInt(v - 1);
                }
            });
    return fit;
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=1);
    const mxArray* L = prhs[IN_LABELS];
    // Ctrl-C: asked after each pass over the labels, and in the grouping's.
    HostInterrupt interrupt;
    // Positions are ints, and so is the element count the reader computes.
    ASSERT(mxGetNumberOfElements(L)<=size_t(INT_MAX));
    ASSERT(labelsFitInt(L));
    interrupt.raiseIfRequested();
    Matrix<int> labels(L);
    interrupt.raiseIfRequested();
    int k;
    if (nrhs >= 2) {
        const double kValue = mxGetScalar(prhs[IN_K]);
        ASSERT(fitsInt(kValue));
        k = int(kValue);
    } else {
        k = labels.max();
    }
    ASSERT(k>=0);
    // Every label selects one of the k counts.
    if (nrhs >= 2) ASSERT(labels.n==0||labels.max()<=k);
    for (int& c : labels.data) --c;
    interrupt.raiseIfRequested();
    Matrix<int> counts(k, 1);
    mxArray* groups = mxCreateCellMatrix(k, 1);
    classes2indexes(labels.data.data(), labels.data.size(), counts.data.data(), k,
                    [&](int g, int count) {
                        mxArray* group = mxCreateDoubleMatrix(count, 1, mxREAL);
                        mxSetCell(groups, g, group);
                        return mxGetPr(group);
                    },
                    1.0, interrupt);
    interrupt.raiseIfRequested();
    plhs[OUT_GROUPS] = groups;
    if (nlhs >= 2) plhs[OUT_COUNTS] = counts.tomxArray(mxDOUBLE_CLASS);
}

MEX_ENTRY(entry)
