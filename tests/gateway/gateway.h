// Test-only gateway: out = mex_test_gateway(command, args...) runs one
// support-library operation on host arrays. Each gateway_*.cpp file registers
// its commands with GATEWAY_COMMAND; a handler sees the arguments after the
// command name.
#ifndef GATEWAY_H
#define GATEWAY_H

#include "mex.h"

#include <string>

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

#endif
