// p = mex_next_selected(flags, order, s): the first position p >= s (1-based,
// s truncated toward zero) of order such that flags(order(p)) is set. flags:
// full logical, int8 or uint8 (set when non-zero); order: int32, 1-based
// indices into flags. Refused: s below 1, no set flag from s to the end of
// order, and an order value outside 1..numel(flags) that the scan reaches
// (values before s or after the hit are not read).
#include "index_utils.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_util.h"

enum { IN_FLAGS, IN_ORDER, IN_S, N_IN };
enum { OUT_P };

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    ASSERT(nrhs>=N_IN);
    const double s = mxGetScalar(prhs[IN_S]);
    ASSERT(fitsInt(s));
    const int start = int(s);
    ASSERT(start>=1);
    const mxArray* flags = prhs[IN_FLAGS];
    const mxArray* order = prhs[IN_ORDER];
    ASSERT(!mxIsSparse(flags)&&(mxIsLogical(flags)||mxIsInt8(flags)||mxIsUint8(flags)));
    ASSERT(mxIsInt32(order));
    const size_t nFlags = mxGetNumberOfElements(flags);
    const size_t nOrder = mxGetNumberOfElements(order);
    const int* o = static_cast<const int*>(mxGetData(order));

    const size_t hit = find_next_nonzero(static_cast<const unsigned char*>(mxGetData(flags)),
                                         nFlags, o, nOrder, size_t(start - 1));
    ASSERT(hit<nOrder);
    ASSERT(selectsFlag(o[hit],nFlags));
    plhs[OUT_P] = mxCreateDoubleScalar(double(hit) + 1);
}

MEX_ENTRY(entry)
