// [rows, cols] = mex_linear_to_subs(pq, ind): the 1-based row and column
// subscripts of the 1-based linear indices ind into a matrix of p = pq(1)
// rows (truncated toward zero), in ind's class (double, single or int32) and
// shape. pq holds exactly two elements; the second is not used, so indices
// beyond p*q give columns beyond q. Indices below 1 are converted by the same
// rule: t = ind - 1 truncated toward zero, rows = t mod p + 1, cols = t div p + 1
// (both truncated toward zero). p must be at least 1, and t and t div p + 1
// must be ints.
#include "Matrix.h"
#include "index_utils.h"
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "mex_util.h"

#include <typeinfo>

enum { IN_PQ, IN_IND, N_IN };
enum { OUT_ROWS, OUT_COLS };

// A new array of T's class with the dimensions of ind, not zero-filled: the
// pass writes every element of an output it returns (filling first took
// 0.4 s of a 1.2 s call at 1.5e8 indices, none of it interruptible).
template <class T>
static mxArray* createLike(const mxArray* ind, size_t n) {
    mxArray* A = mxCreateUninitNumericMatrix(n, 1, MatlabInterface::getClassID(typeid(T)), mxREAL);
    mxSetDimensions(A, mxGetDimensions(ind), mxGetNumberOfDimensions(ind));
    return A;
}

template <class T>
static void toSubs(int nlhs, mxArray* plhs[], const mxArray* prhs[]) {
    // Read as doubles, so that p is checked before it is converted to int.
    const Matrix<double> pq(prhs[IN_PQ]);
    ASSERT(pq.n==2);
    ASSERT(fitsInt(pq.data[0]));
    const int p = int(pq.data[0]);
    ASSERT(p>=1);
    const mxArray* ind = prhs[IN_IND];
    const T* v = Matrix<T>::getData(ind);
    const size_t n = mxGetNumberOfElements(ind);

    plhs[OUT_ROWS] = createLike<T>(ind, n);
    T* cols = nullptr;
    if (nlhs >= 2) {
        plhs[OUT_COLS] = createLike<T>(ind, n);
        cols = static_cast<T*>(mxGetData(plhs[OUT_COLS]));
    }
    HostInterrupt interrupt;
    T* rows = static_cast<T*>(mxGetData(plhs[OUT_ROWS]));
    const size_t converted =
        linearToSubsParallel(v, n, p, rows, cols, kLinearToSubsGrain, interrupt);
    interrupt.raiseIfRequested();
    ASSERT(converted==n);
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ASSERT(nrhs>=N_IN);
    switch (mxGetClassID(prhs[IN_IND])) {
        case mxDOUBLE_CLASS: toSubs<double>(nlhs, plhs, prhs); break;
        case mxSINGLE_CLASS: toSubs<float>(nlhs, plhs, prhs); break;
        case mxINT32_CLASS: toSubs<int>(nlhs, plhs, prhs); break;
        default: ASSERT(0);
    }
}

MEX_ENTRY(entry)
