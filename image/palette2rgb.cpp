// RGB = palette2rgb(X, CMAP): the M x N x 3 uint8 image whose pixel (i, j)
// has the red, green and blue bytes of the colour of CMAP that X(i, j)
// selects. X: full, two-dimensional, double (1-based: rounded to the nearest
// integer with halves up, NaN and values below 1 select colour 1, values
// above P colour P) or uint8/uint16 (0-based, values from P on select colour
// P). CMAP: full double P x 3, P >= 1; a component becomes the byte nearest
// to 255 times it (halves up), 0 for NaN and values below 0, 255 above 1.
// Only real parts are read. Errors (identifier, message), the first that
// applies, in this order:
//   Images:palette2rgb:wrongNumInputs    PALETTE2RGB expected two input arguments.
//   Images:palette2rgb:invalidInputType  X must be uint8, uint16, or double.
//   Images:palette2rgb:inputNot2D        X must be two-dimensional.
//   Images:palette2rgb:sparseInput       X must not be sparse.
//   Images:palette2rgb:invalidMapSize    CMAP must be a P-by-3 matrix.
//   Images:palette2rgb:invalidMapType    CMAP must be double.
//   Images:palette2rgb:sparseMap         CMAP must not be sparse.
//   Images:palette2rgb:emptyMap          CMAP must have at least one row.
// Ctrl-C ends the call with the host's interrupt.
#include "mex.h"
#include "mex_entry.h"
#include "mex_interrupt.h"
#include "palette.h"

#include <cstdint>

enum { IN_X, IN_CMAP, N_IN };
enum { OUT_RGB };

static void validateInputs(int nrhs, const mxArray* prhs[]) {
    if (nrhs != N_IN)
        mexErrMsgIdAndTxt("Images:palette2rgb:wrongNumInputs",
                          "PALETTE2RGB expected two input arguments.");
    const mxArray* X = prhs[IN_X];
    if (!mxIsDouble(X) && !mxIsUint8(X) && !mxIsUint16(X))
        mexErrMsgIdAndTxt("Images:palette2rgb:invalidInputType",
                          "X must be uint8, uint16, or double.");
    if (mxGetNumberOfDimensions(X) != 2)
        mexErrMsgIdAndTxt("Images:palette2rgb:inputNot2D", "X must be two-dimensional.");
    if (mxIsSparse(X))
        mexErrMsgIdAndTxt("Images:palette2rgb:sparseInput", "X must not be sparse.");
    const mxArray* map = prhs[IN_CMAP];
    if (mxGetNumberOfDimensions(map) != 2 || mxGetN(map) != 3)
        mexErrMsgIdAndTxt("Images:palette2rgb:invalidMapSize", "CMAP must be a P-by-3 matrix.");
    if (!mxIsDouble(map))
        mexErrMsgIdAndTxt("Images:palette2rgb:invalidMapType", "CMAP must be double.");
    if (mxIsSparse(map))
        mexErrMsgIdAndTxt("Images:palette2rgb:sparseMap", "CMAP must not be sparse.");
    if (mxGetM(map) == 0)
        mexErrMsgIdAndTxt("Images:palette2rgb:emptyMap", "CMAP must have at least one row.");
}

static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    (void)nlhs;
    validateInputs(nrhs, prhs);
    const mxArray* X = prhs[IN_X];
    const size_t count = mxGetNumberOfElements(X);
    const mwSize dims[3] = {mwSize(mxGetM(X)), mwSize(mxGetN(X)), 3};
    plhs[OUT_RGB] = mxCreateNumericArray(3, dims, mxUINT8_CLASS, mxREAL);

    const size_t P = mxGetM(prhs[IN_CMAP]);
    const double* map = mxGetPr(prhs[IN_CMAP]);
    PaletteImage out{count, P, {}, static_cast<std::uint8_t*>(mxGetData(plhs[OUT_RGB]))};
    std::uint8_t* tables[3];
    for (int c = 0; c < 3; ++c) {
        tables[c] = static_cast<std::uint8_t*>(mxMalloc(P));
        computeColorTable(map + c * P, P, tables[c]);
        out.table[c] = tables[c];
    }
    HostInterrupt interrupt;
    if (mxIsUint8(X))
        convertAll(convertUint8, static_cast<const std::uint8_t*>(mxGetData(X)), out, kPaletteGrain,
                   interrupt);
    else if (mxIsUint16(X))
        convertAll(convertUint16, static_cast<const std::uint16_t*>(mxGetData(X)), out,
                   kPaletteGrain, interrupt);
    else
        convertAll(convertDouble, mxGetPr(X), out, kPaletteGrain, interrupt);
    for (std::uint8_t* table : tables) mxFree(table);
    interrupt.raiseIfRequested();
}

MEX_ENTRY(entry)
