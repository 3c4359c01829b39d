// Assertions, forced stops and console printers.
#include "gateway.h"
#include "mex_util.h"

#include <vector>

static const int assertLine = __LINE__ + 3;
GATEWAY_COMMAND(assert_le) {
    const int n = gatewayInt(prhs[0]), k = gatewayInt(prhs[1]);
    ASSERT(n<=k);
}

static const int errorHereLine = __LINE__ + 1;
GATEWAY_COMMAND(error_here) { ERROR_HERE; }

// [assertLine, errorHereLine]: where the two checks above stand.
GATEWAY_COMMAND(check_lines) {
    plhs[0] = mxCreateDoubleMatrix(1, 2, mxREAL);
    mxGetPr(plhs[0])[0] = assertLine;
    mxGetPr(plhs[0])[1] = errorHereLine;
}

GATEWAY_COMMAND(stop) {
    if (nrhs == 0) stop();
    else stop(gatewayString(prhs[0]).c_str());
}

GATEWAY_COMMAND(checkBounds) { checkBounds(gatewayInt(prhs[0]), gatewayInt(prhs[1])); }

// disp(kind, value[, name]) for the overload named by kind.
GATEWAY_COMMAND(disp) {
    const std::string kind = gatewayString(prhs[0]);
    if (kind == "int" && nrhs == 2) disp(gatewayInt(prhs[1]));
    else if (kind == "int") disp(gatewayInt(prhs[1]), gatewayString(prhs[2]).c_str());
    else if (kind == "double" && nrhs == 2) disp(gatewayDouble(prhs[1]));
    else if (kind == "double") disp(gatewayDouble(prhs[1]), gatewayString(prhs[2]).c_str());
    else if (kind == "string" && nrhs == 2) disp(gatewayString(prhs[1]));
    else if (kind == "string") disp(gatewayString(prhs[1]), gatewayString(prhs[2]));
    else if (kind == "string2") disp2(gatewayString(prhs[1]), gatewayString(prhs[2]));
    else if (kind == "vector_double") disp(gatewayVector<double>(prhs[1]));
    else if (kind == "vector_int") disp(gatewayVector<int>(prhs[1]));
    else if (kind == "vector_vector_int") {
        std::vector<std::vector<int>> v;
        for (size_t i = 0; i < mxGetNumberOfElements(prhs[1]); ++i)
            v.push_back(gatewayVector<int>(mxGetCell(prhs[1], i)));
        disp(v);
    } else gatewayUnknown("disp kind", kind);
}

// dispTime(us): a scalar gives the single form; 'array' with a vector gives
// the numbered form; a struct of scalars gives the keyed form.
GATEWAY_COMMAND(dispTime) {
    if (mxIsStruct(prhs[0])) {
        std::map<std::string, long> t;
        for (int f = 0; f < mxGetNumberOfFields(prhs[0]); ++f)
            t[mxGetFieldNameByNumber(prhs[0], f)] =
                long(mxGetScalar(mxGetFieldByNumber(prhs[0], 0, f)));
        dispTime(t);
    } else if (nrhs == 2) {
        const std::vector<long> us = gatewayVector<long>(prhs[1]);
        dispTime(us.data(), int(us.size()));
    } else {
        dispTime(long(gatewayDouble(prhs[0])));
    }
}

// debug(on, value[, name]): an int value unless kind 'double' comes first.
GATEWAY_COMMAND(debug) {
    const bool on = mxGetScalar(prhs[0]) != 0;
    if (mxIsChar(prhs[1])) debug(on, gatewayDouble(prhs[2]));
    else if (nrhs == 2) debug(on, gatewayInt(prhs[1]));
    else debug(on, gatewayInt(prhs[1]), gatewayString(prhs[2]).c_str());
}

// [fitsInt(v), saturateInt(v)] for each element v of a double argument.
GATEWAY_COMMAND(int_conversions) {
    const std::vector<double> v = gatewayVector<double>(prhs[0]);
    plhs[0] = mxCreateDoubleMatrix(v.size(), 2, mxREAL);
    double* out = mxGetPr(plhs[0]);
    for (size_t i = 0; i < v.size(); ++i) {
        out[i] = fitsInt(v[i]);
        out[i + v.size()] = saturateInt(v[i]);
    }
}
