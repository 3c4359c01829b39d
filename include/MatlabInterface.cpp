/*
 * Calls MATLAB functions by name, writes single variables to MAT-files and sends raw buffers to
 * MATLAB for display. The display functions wrap their buffer in a new host array and pass it to
 * show, which owns it from then on and destroys it. callFunction and saveVariable leave their
 * array with the caller and raise an assertion when the call or the write fails, while show
 * ignores the result.
 */
#include "MatlabInterface.h"
#include "mex_matfile.h"
#include "mex_util.h"

mxClassID MatlabInterface::getClassID(const std::type_info& type) {
    if (type == typeid(double)) return mxDOUBLE_CLASS;
    if (type == typeid(float)) return mxSINGLE_CLASS;
    if (type == typeid(int)) return mxINT32_CLASS;
    if (type == typeid(char)) return mxINT8_CLASS;
    return mxUNKNOWN_CLASS;
}

void MatlabInterface::callFunction(const std::string& name, mxArray* A) {
    mxArray* inputs[1] = {A};
    const int res = mexCallMATLAB(0, nullptr, 1, inputs, name.c_str());
    ASSERT(res==0);
}

void MatlabInterface::saveVariable(const std::string& path, const std::string& name, const mxArray* A) {
    MATFile* file = matOpen(path.c_str(), "w");
    if (!file) ASSERT(0);
    if (matPutVariable(file, name.c_str(), A) != 0) {
        // The error ends the call: the file is released first.
        matClose(file);
        ASSERT(0);
    }
    // matClose also ends the life of file, so neither branch may touch it again.
    if (matClose(file) == 0) mexPrintf("saved file %s\n", path.c_str());
    else mexPrintf("Error closing file %s\n", path.c_str());
}

// Calls prelude (when given) without arguments, then name with A, ignoring
// their results, and releases A.
static void show(const char* prelude, const char* name, mxArray* A) {
    // The prelude has to run first, so that what name draws comes after it.
    if (prelude) mexCallMATLAB(0, nullptr, 0, nullptr, prelude);
    mxArray* inputs[1] = {A};
    mexCallMATLAB(0, nullptr, 1, inputs, name);
    mxDestroyArray(A);
}

void displayMatrix(const double* x, int m, int n) { show(nullptr, "disp", array2mxArray(x, m, n)); }

void displayMatrix(const int* x, int m, int n) {
    show(nullptr, "disp", array2mxArray(x, m, n, mxDOUBLE_CLASS));
}

void imagescMatrix(const double* x, int m, int n) {
    show("figure2", "imagesc", array2mxArray(x, m, n));
}

void showImages(const double* x, int m, int n, int k) {
    show("figure2", "showImages", array2mxArray(x, m, n, k, mxDOUBLE_CLASS));
}
