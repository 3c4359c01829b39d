// Test-only gateway: out = mex_test_gateway(command, args...) runs one
// support-library operation on host arrays. Each gateway_*.cpp file registers
// its commands with GATEWAY_COMMAND; a handler sees the arguments after the
// command name.
#ifndef GATEWAY_H
#define GATEWAY_H

#include "mex.h"

#include <cstddef>
#include <string>
#include <vector>

using GatewayHandler = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

struct GatewayRegistration {
    GatewayRegistration(const char* name, GatewayHandler handler);
};

#define GATEWAY_COMMAND(name)                                                      \
    static void gateway_##name(int nlhs, mxArray* plhs[], int nrhs,                \
                               const mxArray* prhs[]);                             \
    static const GatewayRegistration gateway_registration_##name(#name,            \
                                                                 gateway_##name); \
    static void gateway_##name([[maybe_unused]] int nlhs, [[maybe_unused]] mxArray* plhs[], \
                               [[maybe_unused]] int nrhs, [[maybe_unused]] const mxArray* prhs[])

// Small readers for gateway arguments, independent of the library under test.
int gatewayInt(const mxArray* a);
double gatewayDouble(const mxArray* a);
std::string gatewayString(const mxArray* a);
// Raises the gateway's usage error "unknown <what> '<name>'".
void gatewayUnknown(const char* what, const std::string& name);
// The class named by a char argument: 'double', 'int32', 'cell', 'function', ...
mxClassID gatewayClass(const mxArray* a);
std::string gatewayClassName(mxClassID c);
// The elements of a double argument converted to T.
template <class T>
std::vector<T> gatewayVector(const mxArray* a) {
    if (!mxIsDouble(a) || mxIsSparse(a)) mexErrMsgIdAndTxt("gateway:usage", "expected a full double argument");
    const double* x = mxGetPr(a);
    std::vector<T> v;
    for (size_t i = 0; i < mxGetNumberOfElements(a); ++i) v.push_back(static_cast<T>(x[i]));
    return v;
}
// A double column holding x[0], ..., x[n-1].
template <class Source>
mxArray* gatewayColumn(const Source& x, size_t n) {
    mxArray* out = mxCreateDoubleMatrix(n, 1, mxREAL);
    for (size_t i = 0; i < n; ++i) mxGetPr(out)[i] = double(x[i]);
    return out;
}
mxArray* gatewayLogical(bool b);
// A copy of a in which every cell, and every field of a struct, that holds the
// text '<unset>' is left unset (null), as arrays made inside a module can be.
mxArray* gatewayWithUnset(const mxArray* a);

#endif
