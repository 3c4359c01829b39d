// Element types mapped to host classes, and MATLAB functions called by name.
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
};

#endif
