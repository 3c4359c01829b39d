#include "gateway.h"

#include <map>
#include <string>

static std::map<std::string, GatewayHandler>& registry() {
    static std::map<std::string, GatewayHandler> commands;
    return commands;
}

GatewayRegistration::GatewayRegistration(const char* name, GatewayHandler handler) {
    registry()[name] = handler;
}

int gatewayInt(const mxArray* a) { return int(mxGetScalar(a)); }
double gatewayDouble(const mxArray* a) { return mxGetScalar(a); }

std::string gatewayString(const mxArray* a) {
    if (!mxIsChar(a)) mexErrMsgIdAndTxt("gateway:usage", "expected a char argument");
    char* s = mxArrayToString(a);
    std::string out(s);
    mxFree(s);
    return out;
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs < 1 || !mxIsChar(prhs[0]))
        mexErrMsgIdAndTxt("gateway:usage", "usage: mex_test_gateway(command, args...)");
    const std::string name = gatewayString(prhs[0]);
    const auto it = registry().find(name);
    if (it == registry().end())
        mexErrMsgIdAndTxt("gateway:usage", "unknown command '%s'", name.c_str());
    it->second(nlhs, plhs, nrhs - 1, prhs + 1);
}
