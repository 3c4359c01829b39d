// Element types mapped to host classes, MATLAB functions called by name,
// snapshots written to MAT-files, and buffers handed to MATLAB for display.
#ifndef MATLAB_INTERFACE_H
#define MATLAB_INTERFACE_H

#include "mex.h"

#include <string>
#include <typeinfo>

class MatlabInterface {
public:
    // double, float and int give the double, single and int32 classes; char
    // gives int8, the host class of one-byte integers (the host's char class
    // holds mxChar, two bytes wide in MATLAB). Any other type: unknown class.
    static mxClassID getClassID(const std::type_info& type);

    // Runs the MATLAB function name with A as its only input and no outputs.
    static void callFunction(const std::string& name, mxArray* A);

    // Writes A as variable name into a new MAT-file at path, then prints
    // "saved file <path>", or "Error closing file <path>" when closing failed.
    // A file that cannot be made or written raises the assertion error "0".
    static void saveVariable(const std::string& path, const std::string& name, const mxArray* A);
};

// Each shows a copy of x as a double array through MATLAB, ignoring MATLAB's
// answer: "disp" of the m x n array; "figure2", then "imagesc" of the m x n
// array; "figure2", then "showImages" of the m x n x k array.
void displayMatrix(const double* x, int m, int n);
void displayMatrix(const int* x, int m, int n);
void imagescMatrix(const double* x, int m, int n);
void showImages(const double* x, int m, int n, int k);

#endif
